#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/ui/BuyButtonView.h"
#include "game/ui/BuyOrRewardButtonView.h"
#include "game/ui/GDPRPopUp.h"
#include "game/ui/RadianTimer.h"
#include "game/ui/RateUsPopUp.h"
#include "game/ui/UIContent.h"

namespace game {

void RegisterScreenTypes(engine::TypeRegistry& r) {
    // Shared widgets.
    r.RegisterComponent<RadianTimer>();
    r.RegisterComponent<BuyButtonView>();
    r.RegisterComponent<BuyOrRewardButtonView>();
    r.RegisterComponent<UIContent>();
    // The pop-ups the view factory makes.
    r.RegisterComponent<GDPRPopUp>();
    r.RegisterComponent<RateUsPopUp>();
}

} // namespace game
