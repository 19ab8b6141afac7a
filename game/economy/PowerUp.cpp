/*
 * Ties a trigger zone to the shared reward pop-up: an entry shows the offer and hooks the two
 * answer handlers, and an answer or a disable unhooks them. _isOffering records whether those
 * handlers are hooked, and both ShowOffer and StopListening keep it in step. Construct has to run
 * before OnEnable, which refuses to start without a pop-up.
 */
#include "game/economy/PowerUp.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/IPopUps.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/ICommander.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"
#include "game/world/PowerUpTrigger.h"

namespace game {

void PowerUp::Reflect(engine::TypeBuilder<PowerUp>& t) {
    t.Field("_popUpContent", &PowerUp::_popUpContent)
        .Field("_zoneVFX", &PowerUp::_zoneVFX)
        .Field("_trigger", &PowerUp::_trigger)
        .OnLoaded(&PowerUp::CheckLoaded);
}

void PowerUp::CheckLoaded() {
    RequireSet(*this, bool(_popUpContent), "_popUpContent");
    RequireSet(*this, bool(_zoneVFX), "_zoneVFX");
    RequireSet(*this, bool(_trigger), "_trigger");
}

void PowerUp::Construct(IRewardPopUpPresenter* rewardPopUp, BlueArmyTank* tank) {
    _rewardPopUp = rewardPopUp;
    _tank = tank;
}

BlueArmyTank& PowerUp::Tank() const {
    return RequiredPart(_tank, *this, TypeName().c_str(), "tank (injected)");
}

BlueArmyTank* PowerUp::TankIfAlive() const {
    return _tank.Get();
}

PowerUpTrigger& PowerUp::Trigger() const {
    return RequiredPart(_trigger, *this, TypeName().c_str(), "_trigger");
}

void PowerUp::OnEnable() {
    // Tested once here because ShowOffer and StopListening use the pointer without a test.
    if (!_rewardPopUp)
        throw engine::NullReferenceError(TypeName() + " on '" + GetSceneObject().Path() +
                                         "' has no reward pop-up: make it with InstantiateWithInjection");
    Trigger().Entered().Add(this, &PowerUp::OnCommanderEntered);
    Trigger().Exit().Add(this, &PowerUp::OnCommanderExit);
}

void PowerUp::OnDisable() {
    // Read through Get rather than Trigger(), so a trigger that is already gone is skipped; the
    // offer below is closed either way.
    if (PowerUpTrigger* trigger = _trigger.Get()) {
        trigger->Entered().Remove(this, &PowerUp::OnCommanderEntered);
        trigger->Exit().Remove(this, &PowerUp::OnCommanderExit);
    }
    StopListening();
}

void PowerUp::EnableZone() {
    RequiredPart(_zoneVFX, *this, TypeName().c_str(), "_zoneVFX").Play();
    Trigger().Enable();
}

void PowerUp::DisableZone() {
    RequiredPart(_zoneVFX, *this, TypeName().c_str(), "_zoneVFX").Stop();
    Trigger().Disable();
}

void PowerUp::OnCommanderEntered(ICommander*) {
    // Listeners of Entered hear every entry, even one that brings no new offer.
    if (!_isOffering) ShowOffer();
    _entered.Raise();
}

void PowerUp::ShowOffer() {
    _rewardPopUp->Show(RequiredPart(_popUpContent, *this, TypeName().c_str(), "_popUpContent"), false);
    _isOffering = true;
    _rewardPopUp->Watched().Add(this, &PowerUp::OnRewardWatched);
    _rewardPopUp->Declined().Add(this, &PowerUp::OnRewardDeclined);
}

void PowerUp::StopListening() {
    // Makes a second call harmless: after an answer, a later OnDisable finds nothing to unhook.
    if (!_isOffering) return;
    _isOffering = false;
    _rewardPopUp->Watched().Remove(this, &PowerUp::OnRewardWatched);
    _rewardPopUp->Declined().Remove(this, &PowerUp::OnRewardDeclined);
}

void PowerUp::OnRewardWatched() {
    // Unhooked before the boost, so another Watched raised while it is applied cannot grant it
    // again.
    StopListening();
    // The type's own name, without its namespace: "offer granted: DamagePowerUp".
    const std::string type = TypeName();
    // In "game::DamagePowerUp" the last colon is at 5, so the name starts at 6; with no colon,
    // npos + 1 wraps to 0 and the whole name is logged.
    engine::Log::Info("offer granted: {0}", type.substr(type.rfind(':') + 1));
    OnWatchedReward();
    DisableZone();
}

void PowerUp::OnRewardDeclined() {
    StopListening();
}

} // namespace game
