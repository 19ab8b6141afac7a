#include "game/economy/TokensHolder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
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
    TokensObjectPool* pool = TokensObjectPool::Container();
    if (!pool || !pool->HasEntryFor(_tokenType)) {
        engine::Log::Error(
            "TokensHolder on '{0}': {1} for {2} tokens; nothing is dropped", GetSceneObject().Path(),
            pool ? "the token pool has no entry" : "the scene has no token pool", ToString(_tokenType));
        return;
    }
    const engine::Vector3 position = GetTransform().Position();
    if (_tokensDropCount < 2) {
        DropOne(position);
        return;
    }
    for (int i = 0; i < _tokensDropCount; ++i) {
        const float x = engine::Random::Range(-Scatter, Scatter);
        const float z = engine::Random::Range(-Scatter, Scatter);
        DropOne(position + engine::Vector3(x, 0, z));
    }
}

void TokensHolder::DropOne(engine::Vector3 landing) {
    namespace tween = engine::tween;
    _dropPosition = landing;
    Token& token = TokensObjectPool::Container()->GetToken(_tokenType);
    engine::Transform& t = token.GetTransform();
    t.SetPosition(GetTransform().Position());
    t.SetEulerAngles(_dropStartRotation);
    tween::Rotate(t, engine::Vector3(0, 0, 0), _animationDuration, tween::RotateMode::Fast);
    tween::Jump(t, _dropPosition, _jumpSettings.Value(), 1, _animationDuration);
}

} // namespace game
