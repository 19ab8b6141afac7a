#include "game/economy/TokensObjectInPool.h"

#include "game/economy/Token.h"
#include "game/units/Pool.h"

namespace game {

void TokensObjectInPool::Reflect(engine::TypeBuilder<TokensObjectInPool>& t) {
    t.Field("_type", &TokensObjectInPool::_type)
        .Field("_template", &TokensObjectInPool::_template)
        .Field("_startCount", &TokensObjectInPool::_startCount)
        .OnLoaded(&TokensObjectInPool::ValidateLoaded);
}

void TokensObjectInPool::ValidateLoaded() {
    if (_startCount < 0) pool_detail::FailEntryCheck("_startCount", "a start count cannot be negative");
    if (!_template)
        pool_detail::FailEntryCheck("_template", "every pool entry needs a template with a Token");
}

} // namespace game
