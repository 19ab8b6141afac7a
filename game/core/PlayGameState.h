#pragma once
// PlayGameState: active play on the current segment. It registers both armies' targets, starts
// the music, the progress bar and the joystick, and reacts to four events: the flagpole raised
// (won), the red army defeated, the tank destroyed (lost: the tank comes back at once) and the
// commander's plain revive. Each handler is attached exactly while play is the current state.
//
// The tutorial window and arrow, the tank's upgrade station and the offer buttons' holder are
// checked when the scene is composed; the background music alone may be missing.
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/scene/Transform.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/core/IInputService.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/ui/IUiRoot.h"
#include "game/units/ICommander.h"
#include "game/units/ITargetFinderService.h"
#include "game/world/IEnvironmentSpawner.h"
#include "game/world/ITutorial.h"

namespace game {

class BlueArmyTank;
class AudioPlayer;
class GameEnvironment;
class OffersNotificationManager;
class TankUpgrader;
class TutorialArrow;
class TutorialWindow;

class PlayGameState : public IState {
public:
    static inline const std::string CaptureFlagTutorialText = "CAPTURE THE FLAG!";
    using Inject = engine::di::Inject<IGameStateMachine*, IUiRoot*, IEnvironmentSpawner*, ITutorial*, IAnalyticsService*,
                                      ITargetFinderService*, BlueArmyTank*, ICommander*, IInputService*, AudioPlayer*>;
    PlayGameState(IGameStateMachine* stateMachine, IUiRoot* viewport, IEnvironmentSpawner* environmentSpawner,
                  ITutorial* tutorial, IAnalyticsService* analyticsService, ITargetFinderService* targetFinderService,
                  BlueArmyTank* blueArmyTank, ICommander* commander, IInputService* inputService,
                  AudioPlayer* bgPlayer);

    void Enter() override;
    void Exit() override;

    // Where a lost tank and a plainly revived commander come back: the segment's respawn point
    // when there is no previous segment, else the previous base's tank target point.
    engine::Transform& RevivePoint() const;

private:
    void FillTargets();
    void OnFlagpoleRaised();
    void OnRedArmyDefeated();
    void OnTankDestroyed();
    // Places the exploded tank at the revive point, shows it and sends it along the route anew.
    void ReviveTank();
    void OnCommanderNormalRevive();

    IGameStateMachine* _stateMachine;
    IUiRoot* _viewport;
    IEnvironmentSpawner* _environmentSpawner;
    ITutorial* _tutorial;
    IAnalyticsService* _analyticsService;
    ITargetFinderService* _targetFinderService;
    BlueArmyTank* _blueArmyTank;
    ICommander* _commander;
    IInputService* _inputService;
    AudioPlayer* _bgPlayer;
    engine::Ref<TutorialWindow> _tutorialWindow;
    engine::Ref<TutorialArrow> _tutorialArrow;
    engine::Ref<TankUpgrader> _tankUpgrader;
    engine::Ref<OffersNotificationManager> _offers;
    // The segment whose events the handlers are attached to (the current one at entry).
    engine::Ref<GameEnvironment> _subscribed;
};

} // namespace game
