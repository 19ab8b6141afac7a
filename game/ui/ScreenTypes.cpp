#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/ui/BuyButtonView.h"
#include "game/ui/BuyOrRewardButtonView.h"
#include "game/ui/RadianTimer.h"

namespace game {

void RegisterScreenTypes(engine::TypeRegistry& r) {
    // Shared widgets.
    r.RegisterComponent<RadianTimer>();
    r.RegisterComponent<BuyButtonView>();
    r.RegisterComponent<BuyOrRewardButtonView>();
}

} // namespace game
