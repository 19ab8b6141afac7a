#include "game/economy/TokensHolder.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "game/economy/TokenThrow.h"
#include "game/economy/TokensObjectPool.h"

namespace game {

namespace {
// Landing points of a many-token drop lie within this of the holder on x and z.
constexpr float Scatter = 5;
} // namespace

void TokensHolder::Reflect(engine::TypeBuilder<TokensHolder>& t) {
    t.Field("_jumpSettings", &TokensHolder::_jumpSettings)
        .Field("_animationDuration", &TokensHolder::_animationDuration, engine::AtLeast(0))
        .Field("_tokenType", &TokensHolder::_tokenType)
        .Field("_tokensDropCount", &TokensHolder::_tokensDropCount, engine::AtMost(10000))
        .Field("_dropStartRotation", &TokensHolder::_dropStartRotation);
}

int TokensHolder::DroppedTokens() const {
    return std::max(1, _tokensDropCount);
}

void TokensHolder::Drop() {
    // A holder that cannot drop must not cut its unit's death short: it says so and drops nothing.
    TokensObjectPool* pool = TokenPoolFor(*this, _tokenType);
    if (!pool) return;
    const engine::Vector3 position = GetTransform().Position();
    if (_tokensDropCount < 2) {
        DropOne(*pool, position);
        return;
    }
    for (int i = 0; i < _tokensDropCount; ++i) {
        const float x = engine::Random::Range(-Scatter, Scatter);
        const float z = engine::Random::Range(-Scatter, Scatter);
        DropOne(*pool, position + engine::Vector3(x, 0, z));
    }
}

void TokensHolder::DropOne(TokensObjectPool& pool, engine::Vector3 landing) {
    _dropPosition = landing;
    ThrowToken(pool, _tokenType, GetTransform().Position(), _dropStartRotation, _dropPosition,
               _jumpSettings.Value(), _animationDuration, engine::DefaultEase);
}

} // namespace game
