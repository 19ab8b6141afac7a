#pragma once
// AirStrikeOffer: offers the air strike when the watched health has fallen low
// in a segment where the configuration allows it, and launches the rocket when
// the pop-up reports a purchase.
//
// Per segment the offer is unarmed (after a segment change until the checkpoint
// barrier between the two segments opens plus DelayBeforeShowAfterBarrierOpen,
// and after a launch), armed (its loop tests once a second), offered (a timed
// button on screen), open (the pop-up), launched and used up until the next
// segment change. The first segment is armed 6 s after the offer starts; a
// segment change arms the new one only when the barrier opens after the
// change's own 6 s wait. A time-out, a click, or the last squad's death while
// the button shows use the offer up.
//
// Rules:
// - A launch comes only from the pop-up's Bought, which the offer hears from
// its button's click
//   to the next Bought (armed once, however often the pop-up was opened), so
//   each purchase launches exactly one rocket. A launch with no live squad left
//   launches nothing, leaves input, camera and station alone, and logs it.
// - A launch disables input, hides the tank's station and points the camera at
// the rocket. Three
//   seconds of game time after the blast the station shows, the camera follows
//   the commander again and the camera target left at the blast goes; input
//   comes back then, unless the level was won meanwhile (the level flow owns
//   input from the flag on).
// - Every wait is a routine of the offer's own object, so a scene reload during
// one resumes
//   nothing.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IInputService.h"
#include "game/ui/IPopUps.h"
#include "game/world/ICamera.h"
#include "game/world/IEnvironmentSpawner.h"

namespace game {

class AirStrikeOfferConfig;
class Commander;
class GameEnvironment;
class Health;
class NukeRocket;
class OfferNotification;
class OffersNotificationManager;
class TankUpgrader;

class AirStrikeOffer : public engine::Behaviour {
public:
    static constexpr float StartDelaySeconds = 6.0f;
    static constexpr float EvaluateIntervalSeconds = 1.0f;
    static constexpr float RestoreDelaySeconds = 3.0f;
    static void Reflect(engine::TypeBuilder<AirStrikeOffer>& t);
    void Construct(IAirStrikePopUpPresenter* airStrikePopUp, ICamera* camera, IInputService* inputService,
                   IEnvironmentSpawner* environmentSpawner);

    // The current segment's red army has a live squad.
    bool CanLaunchRocket() const;
    bool CanCreateOffer() const;
    // The button on screen, the last rocket launched; none when there is none.
    OfferNotification* CreatedOfferNotification() const { return _createdOfferNotification.Get(); }
    NukeRocket* CreatedNukeRocket() const { return _createdNukeRocket.Get(); }

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void ValidateLoaded();
    engine::Routine StartStep();
    engine::Routine EnvironmentChanged();
    engine::Routine BarrierOpened();
    engine::Routine Evaluate();
    engine::Routine RestoreAfterStrike();
    void OnEnvironmentChanged();
    void OnBarrierOpened();
    void ListenToBarrier(GameEnvironment* environment);
    void StartEvaluate();
    void CreateOfferNotification();
    void UnsubsribeOfferNotificationsEvents();
    void DestroyOfferButton();
    void OnOfferButtonClicked();
    void ArmLaunch(bool armed);
    void LaunchRocket();
    void OnRocketDestroyed();

    engine::Ref<AirStrikeOfferConfig> _config;
    engine::Ref<Commander> _commander;
    engine::Ref<Health> _health;
    engine::Ref<OfferNotification> _offerNotificationTemplate;
    engine::Ref<OffersNotificationManager> _offerNotificationManager;
    engine::Ref<NukeRocket> _rocketTemplate;
    engine::Ref<TankUpgrader> _tankUpgrader;

    engine::Ref<OfferNotification> _createdOfferNotification;
    engine::Ref<NukeRocket> _createdNukeRocket;
    IInputService* _inputService = nullptr;
    ICamera* _camera = nullptr;
    IAirStrikePopUpPresenter* _airStrikePopUp = nullptr;
    IEnvironmentSpawner* _environmentSpawner = nullptr;
    bool _isShownOnCurrentEnvironment = false;
    bool _isExitFromMilitaryBaseAfterAttack = false;
    engine::RoutineHandle _evaluate;

    bool _listeningToSpawner = false;
    bool _isLaunchArmed = false;
    engine::Ref<GameEnvironment> _barrierEnvironment;
    engine::Ref<GameEnvironment> _strikeEnvironment;
    engine::Ref<engine::SceneObject> _rocketCameraTarget;
};

} // namespace game
