/*
 * Turns the commander's death into one of two revives. OnCommanderKilled either asks through
 * _offer and leaves the choice to OnWatched or OnDeclined, or revives him directly when no
 * question can be put. The subscriptions to the commander and to _offer last from OnEnable to
 * OnDisable.
 */
#include "game/ui/offers/ReviveOffer.h"

#include "engine/core/Log.h"
#include "game/units/Commander.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void ReviveOffer::Reflect(engine::TypeBuilder<ReviveOffer>& t) {
    t.Field("_popUpContent", &ReviveOffer::_popUpContent)
        .Field("_commander", &ReviveOffer::_commander)
        .Field("_canShowOffer", &ReviveOffer::_canShowOffer)
        .OnLoaded(&ReviveOffer::CheckLoaded);
}

void ReviveOffer::CheckLoaded() {
    RequireSet(*this, bool(_commander), "_commander");
    // The content is needed only for asking, so a scene with the offer switched off loads without
    // it.
    if (_canShowOffer) RequireSet(*this, bool(_popUpContent), "_popUpContent");
}

Commander& ReviveOffer::TheCommander() const {
    return RequiredPart(_commander, *this, "ReviveOffer", "commander");
}

void ReviveOffer::OnEnable() {
    TheCommander().Killed().Add(this, &ReviveOffer::OnCommanderKilled);
    _offer.Watched.Add(this, &ReviveOffer::OnWatched);
    _offer.Declined.Add(this, &ReviveOffer::OnDeclined);
}

void ReviveOffer::OnDisable() {
    // Uses the plain ref rather than TheCommander, because the commander may already be destroyed
    // when this component is disabled.
    if (Commander* commander = _commander.Get())
        commander->Killed().Remove(this, &ReviveOffer::OnCommanderKilled);
    _offer.Watched.Remove(this, &ReviveOffer::OnWatched);
    _offer.Declined.Remove(this, &ReviveOffer::OnDeclined);
    // Stops listening to the shared pop-up without raising Declined, so a question still open
    // brings no revive from here.
    _offer.Cancel();
}

void ReviveOffer::OnCommanderKilled() {
    // Without a pop-up to ask on he is never left lying: the plain revive.
    if (!_canShowOffer || !_offer.Ask(*_popUpContent)) TheCommander().NormalRevive();
}

void ReviveOffer::OnWatched() {
    engine::Log::Info("offer granted: Revive");
    TheCommander().BetterRevive();
}

void ReviveOffer::OnDeclined() {
    TheCommander().NormalRevive();
}

} // namespace game
