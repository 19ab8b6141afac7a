/*
 * Runs the golden tank offer from three pieces of state: the destruction count, whether
 * destructions are answered, and whether a period is active. A destruction asks through _offer,
 * whose answer comes back either to OnRewardWatched, which starts a period, or to
 * OnRewardPopUpDeclined, which may put up a button that asks again. A period lasts until its
 * indicator times out into OnOfferCompleted. Handlers on the two notifications go through the
 * Subscribe methods, which do nothing when the notification is gone.
 */
#include "game/ui/offers/GoldenTankOffer.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "game/core/Required.h"
#include "game/core/Yielder.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/ui/offers/OffersNotificationManager.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/world/LoadChecks.h"
#include "game/world/MainCamera.h"

namespace game {

// A threshold of 0 is accepted: the boss hook then makes a button with no destruction at all, and
// the first decline, at count 1, already sets it pulsing. The two times must be above 0.
void GoldenTankOffer::Reflect(engine::TypeBuilder<GoldenTankOffer>& t) {
    t.Field("_equipper", &GoldenTankOffer::_equipper)
        .Field("_popUpContent", &GoldenTankOffer::_popUpContent)
        .Field("_tankDestroyCountToShow", &GoldenTankOffer::_tankDestroyCountToShow, engine::AtLeast(0))
        .Field("_showButtonTime", &GoldenTankOffer::_showButtonTime, engine::Above(0))
        .Field("_actionTime", &GoldenTankOffer::_actionTime, engine::Above(0))
        .Field("_tankOfferNotification", &GoldenTankOffer::_tankOfferNotification)
        .Field("_progressNotification", &GoldenTankOffer::_progressNotification)
        .Field("_offerNotificationManager", &GoldenTankOffer::_offerNotificationManager)
        .Field("_tank", &GoldenTankOffer::_tank)
        .Field("_commander", &GoldenTankOffer::_commander)
        .Field("_camera", &GoldenTankOffer::_camera)
        .OnLoaded(&GoldenTankOffer::CheckLoaded);
}

void GoldenTankOffer::CheckLoaded() {
    // The equipper is a plain member, not a reference to test, so it checks itself under its field
    // name.
    _equipper.CheckLoaded("_equipper");
    RequireSet(*this, bool(_popUpContent), "_popUpContent");
    RequireSet(*this, bool(_tankOfferNotification), "_tankOfferNotification");
    RequireSet(*this, bool(_progressNotification), "_progressNotification");
    RequireSet(*this, bool(_offerNotificationManager), "_offerNotificationManager");
    RequireSet(*this, bool(_tank), "_tank");
    RequireSet(*this, bool(_commander), "_commander");
    RequireSet(*this, bool(_camera), "_camera");
}

void GoldenTankOffer::Construct(IAdvertisingService*) {
    // Taken as the other offers take it; the advertisement itself runs in the shared reward pop-up.
}

void GoldenTankOffer::OnEnable() {
    _tank->Destroyed.Add(this, &GoldenTankOffer::OnTankDestroyed);
    _offer.Watched.Add(this, &GoldenTankOffer::OnRewardWatched);
    _offer.Declined.Add(this, &GoldenTankOffer::OnRewardPopUpDeclined);
    // On the first enable neither notification exists and both calls return at once; on a later
    // one they hook up again whatever stayed on screen through the disable.
    SubscribeOfferButton(true);
    SubscribeProgress(true);
}

void GoldenTankOffer::OnDisable() {
    // Unlike in OnEnable, the tank is tested, since it may be gone before this object is disabled.
    if (BlueArmyTank* tank = _tank.Get()) tank->Destroyed.Remove(this, &GoldenTankOffer::OnTankDestroyed);
    _offer.Watched.Remove(this, &GoldenTankOffer::OnRewardWatched);
    _offer.Declined.Remove(this, &GoldenTankOffer::OnRewardPopUpDeclined);
    // Cancelled after its handlers are off, so nothing raised by the cancelling can reach this
    // object.
    _offer.Cancel();
    SubscribeOfferButton(false);
    SubscribeProgress(false);
}

// --- The offer ------------------------------------------------------------------------------------

void GoldenTankOffer::OnTankDestroyed() {
    // During a period won by an ad, destructions are neither counted nor answered.
    if (!_canShowOffer) return;
    // Counted before asking, so a decline judges the offer button with this destruction included.
    ++_tankDestroyedCount;
    _offer.Ask(*_popUpContent);
}

void GoldenTankOffer::OnRewardPopUpDeclined() {
    ApplyOfferButtonRule();
}

void GoldenTankOffer::CreateOfferBeginningOfTheBoss() {
    ApplyOfferButtonRule();
}

void GoldenTankOffer::ApplyOfferButtonRule() {
    // With the threshold at 1, a count of 0 stops here, 1 gives a still button, and 2 keeps the
    // button on screen, or makes one, and sets it pulsing.
    if (_tankDestroyedCount < _tankDestroyCountToShow) return;
    if (!_createdTankOfferNotification) CreateOfferNotification();
    if (_tankDestroyedCount > _tankDestroyCountToShow) _createdTankOfferNotification->StartScalingButton();
}

void GoldenTankOffer::OnRewardWatched() {
    engine::Log::Info("offer granted: GoldenTank");
    // The request has written "GoldenTankFirst" already: the next acceptance is paid.
    _tankDestroyedCount = 0;
    // This also holds when a developer-started period is already running; the end of that period
    // sets the flag back.
    _canShowOffer = false;
    if (!_isActive) StartPeriod();
}

// --- The offer button -----------------------------------------------------------------------------

void GoldenTankOffer::CreateOfferNotification() {
    OffersNotificationManager& manager = *_offerNotificationManager;
    OfferNotification& button = *engine::Instantiate(*_tankOfferNotification, &manager.Container());
    // Stored before SubscribeOfferButton is called, because that method reaches the button only
    // through this Ref.
    _createdTankOfferNotification = &button;
    button.StartTimer(_showButtonTime);
    manager.Add(button);
    SubscribeOfferButton(true);
}

void GoldenTankOffer::SubscribeOfferButton(bool subscribe) {
    OfferNotification* button = _createdTankOfferNotification.Get();
    if (!button) return;
    if (subscribe) {
        button->Clicked.Add(this, &GoldenTankOffer::OnOfferButtonClicked);
        button->TimeOut.Add(this, &GoldenTankOffer::DestroyOfferButton);
    } else {
        button->Clicked.Remove(this, &GoldenTankOffer::OnOfferButtonClicked);
        button->TimeOut.Remove(this, &GoldenTankOffer::DestroyOfferButton);
    }
}

void GoldenTankOffer::DestroyOfferButton() {
    // Must come before the Ref is cleared, or the handlers could no longer be found and removed.
    SubscribeOfferButton(false);
    if (OfferNotification* button = _createdTankOfferNotification.Get()) {
        button->StopScaling();
        _offerNotificationManager->Remove(*button);
    }
    _createdTankOfferNotification = nullptr;
}

void GoldenTankOffer::OnOfferButtonClicked() {
    // The old button goes before the question is asked, so a decline finds none and makes a new
    // one with the full _showButtonTime. The click leaves the count alone: at count 1 and
    // threshold 1 the new button is still again.
    DestroyOfferButton();
    _offer.Ask(*_popUpContent);
}

// --- The golden period ----------------------------------------------------------------------------

void GoldenTankOffer::CreateGoldenTank() {
    if (!_isActive) StartPeriod();
}

// Callers must test _isActive first. A second start would overwrite the Ref to the running
// indicator, and the end of the period could then no longer remove it.
void GoldenTankOffer::StartPeriod() {
    _equipper.Equip();
    _isActive = true;
    StartRoutine(TankShot());
    CreateProgressNotification();
}

engine::Routine GoldenTankOffer::TankShot() {
    // The tank is moved before the camera takes it as its target, so the shot is of the place
    // where it is put back.
    _tank->MoveToDeathPlace();
    _camera->SetTarget(_tank.Get());
    co_await Yielder::WaitForSeconds(TankShotDuration);
    // The level may have gone during the wait, so the camera is looked up again through its Ref.
    if (MainCamera* camera = _camera.Get()) camera->SetTarget(_commander.Get());
}

void GoldenTankOffer::CreateProgressNotification() {
    OffersNotificationManager& manager = *_offerNotificationManager;
    OfferNotification& indicator = *engine::Instantiate(*_progressNotification, &manager.Container());
    _createdProgressOfferNotification = &indicator;
    // The period has no other clock: this timer's TimeOut is what brings OnOfferCompleted when the
    // time is up.
    indicator.StartTimer(_actionTime);
    manager.Add(indicator);
    SubscribeProgress(true);
}

void GoldenTankOffer::SubscribeProgress(bool subscribe) {
    OfferNotification* indicator = _createdProgressOfferNotification.Get();
    if (!indicator) return;
    if (subscribe)
        indicator->TimeOut.Add(this, &GoldenTankOffer::OnOfferCompleted);
    else
        indicator->TimeOut.Remove(this, &GoldenTankOffer::OnOfferCompleted);
}

void GoldenTankOffer::OnOfferCompleted() {
    // The method is public as well as a TimeOut handler, so it can be called with no period
    // running, and must not take the outfit off then.
    if (!_isActive) return;
    SubscribeProgress(false);
    // The indicator may have been withdrawn already; the rest of the ending has to run all the
    // same.
    if (OfferNotification* indicator = _createdProgressOfferNotification.Get())
        _offerNotificationManager->Remove(*indicator);
    _createdProgressOfferNotification = nullptr;
    _canShowOffer = true;
    // Cleared before the outfit comes off, so code that asks GoldenTankOfferActive during
    // ReturnToDefault is told that the period is over.
    _isActive = false;
    _equipper.ReturnToDefault();
}

void GoldenTankOffer::SetGoldenTankAttributes() {
    _equipper.SetGoldenTankAttributes();
}

} // namespace game
