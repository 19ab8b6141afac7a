#pragma once
// HelicopterPhone: the zone in a level segment where the commander calls the support helicopter
// for free by standing in it for _waitToCall seconds (the call countdown restarts on every entry
// and stops when he leaves). The call switches the zone off for good, shrinks the phone's model,
// makes the helicopter at the spawn point on the phone's route, lets the camera follow it for
// 1.5 s and puts its fuel indicator among the offer buttons. The phone ticks the helicopter every
// frame from then on (its only ticker) and owns its fuel: at each fuel end a refuel is offered
// through the shared reward pop-up while a rewarded ad is ready and refuels are left, else the
// helicopter is sent home.
//
// Rules beyond the plain steps:
// - A fuel end with the route already over (no point after its cursor) sends the helicopter home
//   at once: no pop-up, no refuel counted, since a refuelled helicopter would only idle there.
// - The refuel counts only when an ad was ready; each offer is paid (never a free first use).
// - The indicator is held as a Ref: once a won level has withdrawn it, a late Watched starts the
//   helicopter with no countdown to restart, and a late Declined sends it home; neither touches
//   the destroyed indicator. Nothing destroys the helicopter; it lives in the phone's segment.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/ads_analytics/IAdvertisingService.h"

namespace game {

class BlueArmyHelicopter;
class CaretakerInCamera;
class HelicopterPhoneSkin;
class ICommander;
class IRewardPopUpPresenter;
class MainCamera;
class OfferNotification;
class RadianTimer;
class RewardPopUpContent;
class Waypath;

class HelicopterPhone : public engine::Behaviour {
public:
    static constexpr float HelicopterShotDuration = 1.5f;

    // Content fields (every reference required): "_popUpContent", "_skin", "_callTimer",
    // "_collider", "_spawnPoint", "_waypath", "_helicopterTemplate",
    // "_helicopterGasProgressTemplate", "_caretakerInCamera"; tunables "_waitToCall" (s),
    // "_actionTime" (s of fuel per period), "_maxRefuelingCount" (refuels per call).
    static void Reflect(engine::TypeBuilder<HelicopterPhone>& t);
    void Construct(IAdvertisingService* advertising);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

private:
    void CheckLoaded();
    void OnCalledHalicopter();
    engine::Routine HelicopterShot(engine::Ref<MainCamera> camera);
    void ShowFuelIndicator();
    void OnFuelEnded();
    void OnRewardDeclined();
    void OnRewardWatched();
    void UnsubscribeRewardPopUp();
    IRewardPopUpPresenter& RewardPopUp() const;

    engine::Ref<RewardPopUpContent> _popUpContent;
    engine::Ref<HelicopterPhoneSkin> _skin;
    engine::Ref<RadianTimer> _callTimer;
    engine::Ref<engine::Collider> _collider;
    float _waitToCall = 2;
    float _actionTime = 15;
    int _maxRefuelingCount = 1;
    engine::Ref<engine::SceneObject> _spawnPoint;
    engine::Ref<Waypath> _waypath;
    engine::Ref<BlueArmyHelicopter> _helicopterTemplate;
    engine::Ref<OfferNotification> _helicopterGasProgressTemplate;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;

    engine::Ref<OfferNotification> _helicopterGasProgress;
    engine::Ref<BlueArmyHelicopter> _helicopter;
    int _refuelingCount = 0;
    engine::Ref<ICommander> _commander;
    IAdvertisingService* _advertising = nullptr;
    IRewardPopUpPresenter* _rewardPopUp = nullptr;
};

} // namespace game
