/*
 * Chains the opening moves through completion callbacks: the camera's arrival starts the army's
 * movement, and the end of that enters PlayGameState, whose transition runs Exit here and so opens
 * the play and upgrade windows.
 */
#include "game/core/StartLevelState.h"

#include "game/core/PlayGameState.h"

namespace game {

StartLevelState::StartLevelState(IGameStateMachine* stateMachine, ICamera* camera, IUiRoot* viewport,
                                 IAnalyticsService* analyticsService, IBlueArmyStarter* blueArmyStarter)
    : _stateMachine(stateMachine), _camera(camera), _viewport(viewport), _analyticsService(analyticsService),
      _blueArmyStarter(blueArmyStarter) {}

void StartLevelState::Enter() {
    _analyticsService->SendLevelStart();
    _camera->MoveToStartPoint([this] {
        _blueArmyStarter->StartMovement([this] { _stateMachine->Enter<PlayGameState>(); });
    });
}

void StartLevelState::Exit() {
    _viewport->PlayWindow().Open();
    _viewport->UpgradeWindow().Open();
}

} // namespace game
