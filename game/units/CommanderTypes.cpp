#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/shells/CommanderShells.h"
#include "game/units/Commander.h"
#include "game/shells/IndicatorShells.h"
#include "game/shells/ReviveOfferShell.h"

namespace game {

void RegisterCommanderTypes(engine::TypeRegistry& r) {
    r.RegisterComponent<Commander>();
    r.RegisterComponent<TokensStack>();
    r.RegisterComponent<Token>();
    r.RegisterComponent<CommanderSkin>();
    r.RegisterComponent<ReviveOffer>();
    r.RegisterComponent<TokensObjectPool>();
    r.RegisterEnum<TokenType>({{"Silver", TokenType::Silver}, {"Gold", TokenType::Gold}});
    r.RegisterComponent<AttackZoneView>();
}

} // namespace game
