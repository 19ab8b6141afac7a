#pragma once
// WaitCheckpointState: the tank waits in the won segment's base while the commander shops. A
// 10 s hint timer, ticked each frame by a routine on the engine facade, shows "OPEN THE GATES!"
// and points the arrow at the checkpoint; it stops while the commander is inside any shop zone
// and counts 10 s afresh when he has left the last one. At level 2 the arrow first points at the
// commander's upgrade station. The barrier opening resumes play on the new segment. The tutorial
// window and arrow and the pop-ups are checked when the scene is composed.
#include "engine/di/Contracts.h"
#include "engine/loop/Routine.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/core/ICoroutineRunner.h"
#include "game/core/IInputService.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/core/Timer.h"
#include "game/ui/IUiRoot.h"
#include "game/units/ICommander.h"
#include "game/world/IEnvironmentSpawner.h"
#include "game/world/ITutorial.h"

namespace game {

class BlueArmyTank;
class GameEnvironment;
class IPopUps;
class TutorialArrow;
class TutorialWindow;

class WaitCheckpointState : public IState {
public:
    static constexpr float WaitingTimeToShowTutorial = 10.0f;
    static inline const std::string OpenGatesTutorialText = "OPEN THE GATES!";
    using Inject = engine::di::Inject<IGameStateMachine*, IUiRoot*, IEnvironmentSpawner*, IGameEngine*, ITutorial*,
                                      IAdvertisingService*, IAnalyticsService*, ICommander*, BlueArmyTank*,
                                      IInputService*>;
    WaitCheckpointState(IGameStateMachine* stateMachine, IUiRoot* viewport, IEnvironmentSpawner* environmentFactory,
                        IGameEngine* gameEngine, ITutorial* tutorial, IAdvertisingService* advertisingService,
                        IAnalyticsService* analyticsService, ICommander* commander, BlueArmyTank* blueArmyTank,
                        IInputService* inputService);

    void Enter() override;
    void Exit() override;

    const Timer& TutorialTimer() const { return _tutorialTimer; }

private:
    engine::Routine UpdateLoop();
    void RestartTimer();
    void HideHint();
    void OnTutorialTimerCompleted();
    void OnBarrierOpened();
    void OnCommanderEnteredZone();
    void OnCommanderExitZone();

    IGameStateMachine* _stateMachine;
    IUiRoot* _viewport;
    IEnvironmentSpawner* _environmentFactory;
    IGameEngine* _gameEngine;
    ITutorial* _tutorial;
    IAdvertisingService* _advertisingService;
    IAnalyticsService* _analyticsService;
    ICommander* _commander;
    BlueArmyTank* _blueArmyTank;
    IInputService* _inputService;
    engine::Ref<TutorialWindow> _tutorialWindow;
    engine::Ref<TutorialArrow> _tutorialArrow;
    engine::Ref<IPopUps> _popUps;
    Timer _tutorialTimer;
    engine::RoutineHandle _updateLoop;
    // The won segment (the spawner's last one) whose base events the handlers are attached to.
    engine::Ref<GameEnvironment> _wonEnvironment;
    // Shop zones the commander stands in now; the hint waits until he has left all of them.
    int _zonesInside = 0;
};

} // namespace game
