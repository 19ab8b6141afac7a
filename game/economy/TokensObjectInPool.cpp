/*
 * Reads one token pool entry from content and rejects it at load when its template is missing.
 */
#include "game/economy/TokensObjectInPool.h"

#include "game/economy/Token.h"
#include "game/units/Pool.h"

namespace game {

void TokensObjectInPool::Reflect(engine::TypeBuilder<TokensObjectInPool>& t) {
    // The upper bound on the start count limits how many idle copies one entry can make a waking
    // pool create.
    t.Field("_type", &TokensObjectInPool::_type)
        .Field("_template", &TokensObjectInPool::_template)
        .Field("_startCount", &TokensObjectInPool::_startCount,
               engine::Between(0, pool_detail::MaxStartCount))
        .OnLoaded(&TokensObjectInPool::ValidateLoaded);
}

void TokensObjectInPool::ValidateLoaded() {
    if (!_template)
        pool_detail::FailEntryCheck("_template", "every pool entry needs a template with a Token");
}

} // namespace game
