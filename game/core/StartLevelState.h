#pragma once
// StartLevelState: once per scene load, after the start button: the level-start event, the
// camera's flight to its start point, the drive-in of the tank and the commander, then play.
#include "engine/di/Contracts.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/ui/IUiRoot.h"
#include "game/units/ICommander.h"
#include "game/world/ICamera.h"

namespace game {

class StartLevelState : public IState {
public:
    using Inject = engine::di::Inject<IGameStateMachine*, ICamera*, IUiRoot*, IAnalyticsService*, IBlueArmyStarter*>;
    StartLevelState(IGameStateMachine* stateMachine, ICamera* camera, IUiRoot* viewport,
                    IAnalyticsService* analyticsService, IBlueArmyStarter* blueArmyStarter);

    void Enter() override;
    void Exit() override;

private:
    IGameStateMachine* _stateMachine;
    ICamera* _camera;
    IUiRoot* _viewport;
    IAnalyticsService* _analyticsService;
    IBlueArmyStarter* _blueArmyStarter;
};

} // namespace game
