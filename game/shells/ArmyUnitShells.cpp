/*
 * Registers the token drop count as a content field limited to 10000.
 */
#include "game/shells/ArmyUnitShells.h"

namespace game {

void TokensHolder::Reflect(engine::TypeBuilder<TokensHolder>& t) {
    t.Field("_tokensDropCount", &TokensHolder::_tokensDropCount, engine::AtMost(10000));
}

} // namespace game
