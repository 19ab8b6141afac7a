#pragma once
// PowerUp: a zone in the level, marked by a particle effect, that offers a boost of the player's
// tank for a rewarded ad. When the commander steps in, the shared reward pop-up shows the power-up's
// content (never as a free first use), then Entered is raised; leaving raises Exit.
//
// One offer at a time: while one is waiting for its answer, entering again offers nothing, so one
// ad never grants twice. Declined leaves the zone on (entering again offers again). Watched logs
// "offer granted: <type>", applies the boost (OnWatchedReward) and switches the zone off for good:
// the effect stops and the trigger's collider goes off. Both answer handlers go on either answer,
// and when the power-up is disabled with an offer still open.
//
// Its content, effect and trigger are required (checked when content loads); the reward pop-up and
// the tank are injected.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Behaviour.h"
#include "game/economy/IMilitaryBaseConstruction.h"
#include "game/ui/IPopUps.h"
#include "game/units/BlueArmyTank.h"

namespace game {

class ICommander;
class PowerUpTrigger;
class RewardPopUpContent;

class PowerUp : public engine::Behaviour, public IMilitaryBaseConstruction {
public:
    // Content fields: "_popUpContent", "_zoneVFX", "_trigger".
    static void Reflect(engine::TypeBuilder<PowerUp>& t);
    void Construct(IRewardPopUpPresenter* rewardPopUp, BlueArmyTank* tank);

    engine::Event<>& Entered() override { return _entered; }
    engine::Event<>& Exit() override { return _exit; }

    // The effect playing and the trigger on; and both off.
    void EnableZone();
    void DisableZone();
    // An offer shown and not answered yet.
    bool IsOffering() const { return _isOffering; }

protected:
    PowerUp() = default;
    void OnEnable() override;
    void OnDisable() override;

    // Applies the boost, once per watched ad.
    virtual void OnWatchedReward() = 0;
    BlueArmyTank& Tank() const;
    // The tank, or null once it is gone (at scene teardown).
    BlueArmyTank* TankIfAlive() const;

private:
    void CheckLoaded();
    PowerUpTrigger& Trigger() const;
    void OnCommanderEntered(ICommander*);
    void OnCommanderExit(ICommander*) { _exit.Raise(); }
    void ShowOffer();
    void StopListening();
    void OnRewardWatched();
    void OnRewardDeclined();

    engine::Ref<RewardPopUpContent> _popUpContent;
    engine::Ref<engine::ParticleSystem> _zoneVFX;
    engine::Ref<PowerUpTrigger> _trigger;
    IRewardPopUpPresenter* _rewardPopUp = nullptr;
    engine::Ref<BlueArmyTank> _tank;
    bool _isOffering = false;
    engine::Event<> _entered;
    engine::Event<> _exit;
};

} // namespace game
