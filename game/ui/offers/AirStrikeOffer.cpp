/*
 * Watches for low health, puts up a timed button, and turns a purchase in the pop-up into a rocket
 * strike. StartStep and EnvironmentChanged start the Evaluate loop, which creates the button once
 * CanCreateOffer holds; a click opens the pop-up and arms LaunchRocket, and the rocket's Destroyed
 * event leads to RestoreAfterStrike. Two flags gate the loop: one records that the segment's offer
 * is used up, the other that the base has been left since the last attack. Construct has to run
 * before OnStart, because the routines use the services without null tests.
 */
#include "game/ui/offers/AirStrikeOffer.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "game/core/IInputService.h"
#include "game/core/Yielder.h"
#include "game/economy/MilitaryBase.h"
#include "game/economy/TankUpgrader.h"
#include "game/ui/IPopUps.h"
#include "game/ui/offers/AirStrikeOfferConfig.h"
#include "game/ui/offers/NukeRocket.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/ui/offers/OffersNotificationManager.h"
#include "game/units/Commander.h"
#include "game/units/Health.h"
#include "game/units/IRedArmy.h"
#include "game/units/RedArmySquad.h"
#include "game/world/GameEnvironment.h"
#include "game/world/ICamera.h"
#include "game/world/IEnvironmentSpawner.h"
#include "game/world/LoadChecks.h"

namespace game {

void AirStrikeOffer::Reflect(engine::TypeBuilder<AirStrikeOffer>& t) {
    t.Field("_config", &AirStrikeOffer::_config)
        .Field("_commander", &AirStrikeOffer::_commander)
        .Field("_health", &AirStrikeOffer::_health)
        .Field("_offerNotificationTemplate", &AirStrikeOffer::_offerNotificationTemplate)
        .Field("_offerNotificationManager", &AirStrikeOffer::_offerNotificationManager)
        .Field("_rocketTemplate", &AirStrikeOffer::_rocketTemplate)
        .Field("_tankUpgrader", &AirStrikeOffer::_tankUpgrader)
        .OnLoaded(&AirStrikeOffer::ValidateLoaded);
}

void AirStrikeOffer::ValidateLoaded() {
    RequireSet(*this, bool(_config), "_config");
    RequireSet(*this, bool(_commander), "_commander");
    RequireSet(*this, bool(_health), "_health");
    RequireSet(*this, bool(_offerNotificationTemplate), "_offerNotificationTemplate");
    RequireSet(*this, bool(_offerNotificationManager), "_offerNotificationManager");
    RequireSet(*this, bool(_rocketTemplate), "_rocketTemplate");
    RequireSet(*this, bool(_tankUpgrader), "_tankUpgrader");
}

void AirStrikeOffer::Construct(IAirStrikePopUpPresenter* airStrikePopUp, ICamera* camera,
                               IInputService* inputService, IEnvironmentSpawner* environmentSpawner) {
    _airStrikePopUp = airStrikePopUp;
    _camera = camera;
    _inputService = inputService;
    _environmentSpawner = environmentSpawner;
}

void AirStrikeOffer::OnStart() {
    StartRoutine(StartStep());
}

void AirStrikeOffer::OnDisable() {
    // The flag is still false during the first wait in StartStep, when there is no listener to
    // remove.
    if (_listeningToSpawner)
        _environmentSpawner->Changed().Remove(this, &AirStrikeOffer::OnEnvironmentChanged);
    _listeningToSpawner = false;
    ListenToBarrier(nullptr);
    ArmLaunch(false);
    if (NukeRocket* rocket = _createdNukeRocket.Get())
        rocket->Destroyed.Remove(this, &AirStrikeOffer::OnRocketDestroyed);
}

bool AirStrikeOffer::CanLaunchRocket() const {
    GameEnvironment* environment = _environmentSpawner->CurrentEnvironment();
    return environment && environment->RedArmy().HasAliveSquad();
}

bool AirStrikeOffer::CanCreateOffer() const {
    // The comparison includes the limit: with the default of 50, health of 50 passes and 51 does
    // not. CanLaunchRocket must stay ahead of the last operand, which uses the current segment
    // without a null test.
    return _health->CurrentHealthPoints() <= _config->MinHealthToShow && CanLaunchRocket() &&
           !_isShownOnCurrentEnvironment && _isExitFromMilitaryBaseAfterAttack &&
           _environmentSpawner->CurrentEnvironment()->RedArmy().GetAliveSquad() != nullptr;
}

// --- Arming
// -------------------------------------------------------------------------------------

engine::Routine AirStrikeOffer::StartStep() {
    _isShownOnCurrentEnvironment = false;
    // The first segment has no barrier to wait for, so it starts as already left.
    _isExitFromMilitaryBaseAfterAttack = true;
    co_await Yielder::WaitForSeconds(StartDelaySeconds);
    // Read after the wait, so a segment change during those seconds, which is not listened for
    // yet, is still taken into account.
    GameEnvironment* environment = _environmentSpawner->CurrentEnvironment();
    if (environment && _config->CanUseOnThisEnvironment(environment->Id())) StartEvaluate();
    // The segment built at loading is this step's; every later one is the
    // spawner's Changed.
    _environmentSpawner->Changed().Add(this, &AirStrikeOffer::OnEnvironmentChanged);
    _listeningToSpawner = true;
}

void AirStrikeOffer::OnEnvironmentChanged() {
    StartRoutine(EnvironmentChanged());
}

engine::Routine AirStrikeOffer::EnvironmentChanged() {
    _isShownOnCurrentEnvironment = false;
    // While this is false CanCreateOffer fails, so a loop still running from the previous segment
    // puts up no button.
    _isExitFromMilitaryBaseAfterAttack = false;
    // A barrier still awaited from an earlier change belongs to a segment left behind.
    ListenToBarrier(nullptr);
    co_await Yielder::WaitForSeconds(StartDelaySeconds);
    GameEnvironment* environment = _environmentSpawner->CurrentEnvironment();
    if (!environment || !_config->CanUseOnThisEnvironment(environment->Id())) co_return;
    StartEvaluate();
    // A barrier that opened during the wait is missed: the offer stays unarmed in
    // this segment.
    ListenToBarrier(_environmentSpawner->LastEnvironment());
}

// Keeps at most one barrier listened to: the old one is dropped before the new one is stored, and
// null just stops listening. The Ref covers a segment destroyed in the meantime.
void AirStrikeOffer::ListenToBarrier(GameEnvironment* environment) {
    if (GameEnvironment* listened = _barrierEnvironment.Get())
        listened->MilitaryBase().Checkpoint().BarrierOpened.Remove(this, &AirStrikeOffer::OnBarrierOpened);
    _barrierEnvironment = environment;
    if (environment)
        environment->MilitaryBase().Checkpoint().BarrierOpened.Add(this, &AirStrikeOffer::OnBarrierOpened);
}

void AirStrikeOffer::OnBarrierOpened() {
    // One opening is enough; leaving first keeps a repeated one from starting a second delay.
    ListenToBarrier(nullptr);
    StartRoutine(BarrierOpened());
}

engine::Routine AirStrikeOffer::BarrierOpened() {
    // With the defaults, a barrier that opens 8 s after the segment change lets the offer come up
    // from 18 s after it.
    co_await Yielder::WaitForSeconds(_config->DelayBeforeShowAfterBarrierOpen);
    _isExitFromMilitaryBaseAfterAttack = true;
    StartEvaluate();
}

// --- The loop and the button
// --------------------------------------------------------------------

void AirStrikeOffer::StartEvaluate() {
    // Only one loop may run. The new one begins with its test, so a restart does not sit out the
    // rest of the old interval.
    if (_evaluate) StopRoutine(_evaluate);
    _evaluate = StartRoutine(Evaluate());
}

engine::Routine AirStrikeOffer::Evaluate() {
    for (;;) {
        if (CanCreateOffer()) {
            CreateOfferNotification();
            // Makes CanCreateOffer fail on later passes, so the loop does not add a second button.
            _isShownOnCurrentEnvironment = true;
        }
        // Withdraws a button that has lost its target. Setting the flag again matters when the
        // button outlived a segment change, which had cleared it.
        if (!CanLaunchRocket() && _createdOfferNotification) {
            DestroyOfferButton();
            _isShownOnCurrentEnvironment = true;
        }
        co_await Yielder::WaitForSeconds(EvaluateIntervalSeconds);
    }
}

void AirStrikeOffer::CreateOfferNotification() {
    engine::SceneObject& button = engine::Instantiate(_offerNotificationTemplate->GetSceneObject(),
                                                      &_offerNotificationManager->Container());
    OfferNotification* notification = button.GetComponent<OfferNotification>();
    _createdOfferNotification = notification;
    notification->StartTimer(_config->ShowOfferButtonTime);
    _offerNotificationManager->Add(*notification);
    notification->Clicked.Add(this, &AirStrikeOffer::OnOfferButtonClicked);
    // A time-out goes straight to the same removal that a click and the loop use.
    notification->TimeOut.Add(this, &AirStrikeOffer::DestroyOfferButton);
}

void AirStrikeOffer::UnsubsribeOfferNotificationsEvents() {
    OfferNotification* notification = _createdOfferNotification.Get();
    if (!notification) return;
    notification->Clicked.Remove(this, &AirStrikeOffer::OnOfferButtonClicked);
    notification->TimeOut.Remove(this, &AirStrikeOffer::DestroyOfferButton);
}

void AirStrikeOffer::DestroyOfferButton() {
    // The Ref is cleared last because both steps before it still need the button.
    UnsubsribeOfferNotificationsEvents();
    if (OfferNotification* notification = _createdOfferNotification.Get())
        _offerNotificationManager->Remove(*notification);
    _createdOfferNotification = nullptr;
}

void AirStrikeOffer::OnOfferButtonClicked() {
    DestroyOfferButton();
    _airStrikePopUp->Show(*_config);
    ArmLaunch(true);
}

void AirStrikeOffer::ArmLaunch(bool armed) {
    // Without this test, two clicks with no purchase between them would add the listener twice,
    // and one purchase would call LaunchRocket twice.
    if (armed == _isLaunchArmed) return;
    _isLaunchArmed = armed;
    if (armed)
        _airStrikePopUp->Bought().Add(this, &AirStrikeOffer::LaunchRocket);
    else
        _airStrikePopUp->Bought().Remove(this, &AirStrikeOffer::LaunchRocket);
}

// --- The strike
// ---------------------------------------------------------------------------------

void AirStrikeOffer::LaunchRocket() {
    // Disarmed before anything else, so the path that launches nothing uses up the arming too.
    ArmLaunch(false);
    GameEnvironment* environment = _environmentSpawner->CurrentEnvironment();
    // Looked up afresh, since the squad that justified the offer may have died while the pop-up
    // was open.
    RedArmySquad* squad = environment ? environment->RedArmy().GetAliveSquad() : nullptr;
    if (!squad) {
        engine::Log::Info("air strike: no live squad left to strike, no rocket launched");
        return;
    }
    // Holds back further offers until BarrierOpened sets it again.
    _isExitFromMilitaryBaseAfterAttack = false;
    _inputService->Disable();
    // Taken once for both the start point and the flight, so units that move later do not shift
    // the target. With the default offset, an aim at (10, 0, 50) starts the rocket at (10, 120,
    // -70).
    const engine::Vector3 aim = squad->GetAliveUnitPosition();
    engine::SceneObject& rocketObject =
        engine::Instantiate(_rocketTemplate->GetSceneObject(), aim + _config->RocketStartOffset,
                            engine::math::Euler(_config->RocketStartRotation));
    NukeRocket* rocket = rocketObject.GetComponent<NukeRocket>();
    _createdNukeRocket = rocket;
    // Remembered because the current segment may be another one by the time RestoreAfterStrike
    // asks whether the level was won.
    _strikeEnvironment = environment;
    engine::Log::Info("offer granted: AirStrike");
    rocket->FlyToTarget(aim);
    _camera->SetTarget(&rocket->CameraTarget());
    // Kept apart from the rocket, since this object is still needed after the blast and is
    // destroyed only in RestoreAfterStrike.
    _rocketCameraTarget = &rocket->CameraTarget().CameraTargetTransform().GetSceneObject();
    _tankUpgrader->Hide();
    rocket->Destroyed.Add(this, &AirStrikeOffer::OnRocketDestroyed);
}

void AirStrikeOffer::OnRocketDestroyed() {
    if (NukeRocket* rocket = _createdNukeRocket.Get())
        rocket->Destroyed.Remove(this, &AirStrikeOffer::OnRocketDestroyed);
    StartRoutine(RestoreAfterStrike());
}

engine::Routine AirStrikeOffer::RestoreAfterStrike() {
    co_await Yielder::WaitForSeconds(RestoreDelaySeconds);
    _tankUpgrader->Show();
    GameEnvironment* struck = _strikeEnvironment.Get();
    // A struck segment that no longer exists counts as won, so input is left alone in that case
    // too.
    const bool levelWon = !struck || struck->MilitaryBase().Flagpole().IsRaised();
    if (!levelWon) _inputService->Enable();
    // The camera returns to the commander before its old target is destroyed, so it is not left
    // following a destroyed object.
    _camera->SetTarget(_commander.Get());
    if (engine::SceneObject* target = _rocketCameraTarget.Get()) engine::Destroy(*target);
    _rocketCameraTarget = nullptr;
}

} // namespace game
