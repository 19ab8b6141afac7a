/*
 * Lets the commander call a helicopter by staying in a trigger zone, then keeps it flying for as
 * long as its fuel lasts. The zone drives _callTimer, whose completion spawns the helicopter,
 * gives it a camera shot and puts up the fuel indicator. Each time-out of the indicator comes to
 * OnFuelEnded, which either offers a refuel for an ad or ends the flight. OnStart must have run
 * before any of this, as it finds the reward pop-up that the fuel steps use.
 */
#include "game/ui/offers/HelicopterPhone.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/core/Required.h"
#include "game/core/Yielder.h"
#include "game/ui/IPopUps.h"
#include "game/ui/PopUps.h"
#include "game/ui/RadianTimer.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/ui/offers/HelicopterPhoneSkin.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/ui/offers/OffersNotificationManager.h"
#include "game/units/BlueArmyHelicopter.h"
#include "game/units/ICommander.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/LoadChecks.h"
#include "game/world/MainCamera.h"
#include "game/world/Waypath.h"

namespace game {

void HelicopterPhone::Reflect(engine::TypeBuilder<HelicopterPhone>& t) {
    t.Field("_popUpContent", &HelicopterPhone::_popUpContent)
        .Field("_skin", &HelicopterPhone::_skin)
        .Field("_callTimer", &HelicopterPhone::_callTimer)
        .Field("_collider", &HelicopterPhone::_collider)
        .Field("_waitToCall", &HelicopterPhone::_waitToCall)
        .Field("_actionTime", &HelicopterPhone::_actionTime)
        .Field("_maxRefuelingCount", &HelicopterPhone::_maxRefuelingCount)
        .Field("_spawnPoint", &HelicopterPhone::_spawnPoint)
        .Field("_waypath", &HelicopterPhone::_waypath)
        .Field("_helicopterTemplate", &HelicopterPhone::_helicopterTemplate)
        .Field("_helicopterGasProgressTemplate", &HelicopterPhone::_helicopterGasProgressTemplate)
        .Field("_caretakerInCamera", &HelicopterPhone::_caretakerInCamera)
        .OnLoaded(&HelicopterPhone::CheckLoaded);
}

void HelicopterPhone::CheckLoaded() {
    RequireSet(*this, bool(_popUpContent), "_popUpContent");
    RequireSet(*this, bool(_skin), "_skin");
    RequireSet(*this, bool(_callTimer), "_callTimer");
    RequireSet(*this, bool(_collider), "_collider");
    RequireSet(*this, bool(_spawnPoint), "_spawnPoint");
    RequireSet(*this, bool(_waypath), "_waypath");
    RequireSet(*this, bool(_helicopterTemplate), "_helicopterTemplate");
    RequireSet(*this, bool(_helicopterGasProgressTemplate), "_helicopterGasProgressTemplate");
    RequireSet(*this, bool(_caretakerInCamera), "_caretakerInCamera");
    // The call timer is started only from OnTriggerBegin, so without trigger events the phone
    // could never be used.
    if (!_collider->IsTrigger) FailLoadCheck(*this, "_collider", "the call zone must be a trigger collider");
}

void HelicopterPhone::Construct(IAdvertisingService* advertising) {
    _advertising = advertising;
}

void HelicopterPhone::OnEnable() {
    _callTimer->Completed.Add(this, &HelicopterPhone::OnCalledHalicopter);
}

void HelicopterPhone::OnDisable() {
    // The timer may be destroyed before the phone is disabled, so it is tested here though
    // OnEnable relies on it.
    if (RadianTimer* timer = _callTimer.Get())
        timer->Completed.Remove(this, &HelicopterPhone::OnCalledHalicopter);
}

void HelicopterPhone::OnStart() {
    // Every scene component has woken by now: the pop-up locator has registered itself.
    const std::string who = "HelicopterPhone on '" + GetSceneObject().Path() + "'";
    // Construct only stores the service; checking it here brings a missing one to light at the
    // start instead of when the first fuel runs out.
    Required(_advertising, who, "_advertising");
    // Looked up once and kept. RewardPopUp() follows the pointer without a test, so it must not be
    // called before this line has run.
    _rewardPopUp = &Required(Required(PopUps::Instance(), who, "PopUps.Instance").GetReward(), who,
                             "PopUps.Instance.GetReward()");
}

void HelicopterPhone::OnUpdate() {
    // The phone passes its own update on to the helicopter. The Ref is empty before the call and
    // once the helicopter is gone, and nothing is ticked then.
    if (BlueArmyHelicopter* helicopter = _helicopter.Get()) helicopter->Tick();
}

// --- The call zone --------------------------------------------------------------------------------

void HelicopterPhone::OnTriggerBegin(engine::Collider& other) {
    // Other bodies that enter the zone are ignored; only an object carrying an ICommander can make
    // the call.
    ICommander* commander = other.GetSceneObject().GetComponent<ICommander>();
    if (!commander) return;
    // Remembered for the end of HelicopterShot, which gives the camera back to this commander.
    _commander = commander;
    // Each entry passes the whole _waitToCall, and leaving stops the timer, so short visits do not
    // add up to a call.
    _callTimer->Begin(_waitToCall);
}

void HelicopterPhone::OnTriggerEnd(engine::Collider& other) {
    if (other.GetSceneObject().GetComponent<ICommander>()) _callTimer->Stop();
}

// --- The call -------------------------------------------------------------------------------------

void HelicopterPhone::OnCalledHalicopter() {
    // Looked up ahead of the changes below, so a missing camera is noticed before the zone is
    // switched off and a helicopter made.
    engine::Ref<MainCamera> camera =
        &Required(GetScene().FindObjectOfType<MainCamera>(),
                  "HelicopterPhone on '" + GetSceneObject().Path() + "'", "the scene's MainCamera");
    // Nothing in this class enables the zone again, so a phone gives one helicopter.
    _collider->SetEnabled(false);
    _skin->Hide();
    // In the phone's own segment, so that it goes with the segment and its route.
    engine::SceneObject& copy =
        engine::Instantiate(_helicopterTemplate->GetSceneObject(), _spawnPoint->GetTransform().Position(),
                            engine::Quaternion(1, 0, 0, 0), GetTransform().Parent());
    _helicopter = copy.GetComponent<BlueArmyHelicopter>();
    // The helicopter gets its route before it is told to move along it.
    _helicopter->Init(*_waypath);
    _helicopter->StartMovement();
    StartRoutine(HelicopterShot(camera));
    ShowFuelIndicator();
}

// The Ref is taken by value, so the routine holds its own copy across the wait and can ask
// afterwards whether the camera still exists.
engine::Routine HelicopterPhone::HelicopterShot(engine::Ref<MainCamera> camera) {
    camera->SetTarget(_helicopter.Get());
    co_await Yielder::WaitForSeconds(HelicopterShotDuration);
    if (MainCamera* c = camera.Get()) c->SetTarget(_commander.Get());
}

void HelicopterPhone::ShowFuelIndicator() {
    OffersNotificationManager& manager = Required(OffersNotificationManager::Instance(),
                                                  "HelicopterPhone on '" + GetSceneObject().Path() + "'",
                                                  "OffersNotificationManager.Instance");
    engine::SceneObject& copy =
        engine::Instantiate(_helicopterGasProgressTemplate->GetSceneObject(), &manager.Container());
    _helicopterGasProgress = copy.GetComponent<OfferNotification>();
    // This timer is the fuel: no other amount is counted, and running out means its TimeOut.
    _helicopterGasProgress->StartTimer(_actionTime);
    manager.Add(*_helicopterGasProgress);
    // The handler stays on through refuels, because OnRewardWatched restarts this same indicator
    // and the next time-out must come here again.
    _helicopterGasProgress->TimeOut.Add(this, &HelicopterPhone::OnFuelEnded);
}

// --- Fuel -----------------------------------------------------------------------------------------

void HelicopterPhone::OnFuelEnded() {
    // A helicopter whose route is over would only idle where it hangs: no advertisement for it.
    if (_waypath->HasNextPath() && _advertising->Rewarded().CanShow()) {
        // Counted when a refuel is offered. With _maxRefuelingCount at 2, the first two time-outs
        // open the pop-up at counts 1 and 2; the third makes the count 3 and ends the flight.
        ++_refuelingCount;
        if (_refuelingCount <= _maxRefuelingCount) {
            // The helicopter holds still while the player decides; OnRewardWatched sets it moving
            // again.
            _helicopter->StopMovement();
            RewardPopUp().Show(*_popUpContent, false);
            // The pop-up is shared with other offers, so the handlers are on for this one question
            // only, and either answer takes both off.
            RewardPopUp().Watched().Add(this, &HelicopterPhone::OnRewardWatched);
            RewardPopUp().Declined().Add(this, &HelicopterPhone::OnRewardDeclined);
            return;
        }
    }
    // A finished route, no ad ready and used-up refuels all end just like a declined ad.
    // UnsubscribeRewardPopUp then runs with no handlers added, so Remove has to accept that.
    OnRewardDeclined();
}

void HelicopterPhone::OnRewardDeclined() {
    UnsubscribeRewardPopUp();
    if (OfferNotification* indicator = _helicopterGasProgress.Get()) {
        // This can run inside the indicator's own TimeOut, by way of OnFuelEnded. The handler is
        // taken off while the Ref still leads to the indicator.
        indicator->TimeOut.Remove(this, &HelicopterPhone::OnFuelEnded);
        // The indicator can outlast the manager when a scene is torn down, so the manager is
        // tested too.
        if (OffersNotificationManager* manager = OffersNotificationManager::Instance())
            manager->Remove(*indicator);
    }
    _helicopterGasProgress.Reset();
    _helicopter->EndFuel();
}

void HelicopterPhone::OnRewardWatched() {
    UnsubscribeRewardPopUp();
    engine::Log::Info("offer granted: HelicopterRefuel");
    _helicopter->StartMovement();
    // A refuel gives the full _actionTime again, as long as the first flight. If the indicator has
    // been withdrawn meanwhile, the helicopter still moves on, but no time-out is set here.
    if (OfferNotification* indicator = _helicopterGasProgress.Get()) indicator->StartTimer(_actionTime);
}

void HelicopterPhone::UnsubscribeRewardPopUp() {
    RewardPopUp().Watched().Remove(this, &HelicopterPhone::OnRewardWatched);
    RewardPopUp().Declined().Remove(this, &HelicopterPhone::OnRewardDeclined);
}

IRewardPopUpPresenter& HelicopterPhone::RewardPopUp() const {
    return *_rewardPopUp;
}

} // namespace game
