/*
 * Registers the air-strike offer's config as an asset and its scene classes as components; the
 * pop-up's model and presenter are not listed, as they declare their dependencies through Inject.
 */
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/ui/offers/AirStrikeOffer.h"
#include "game/ui/offers/AirStrikeOfferConfig.h"
#include "game/ui/offers/AirStrikePopUpView.h"
#include "game/ui/offers/NukeExplosion.h"
#include "game/ui/offers/NukeRocket.h"

namespace game {

void RegisterAirStrikeTypes(engine::TypeRegistry& r) {
    r.RegisterAsset<AirStrikeOfferConfig>();
    r.RegisterComponent<AirStrikePopUpView>();
    r.RegisterComponent<AirStrikeOffer>();
    r.RegisterComponent<NukeRocket>();
    r.RegisterComponent<NukeExplosion>();
}

} // namespace game
