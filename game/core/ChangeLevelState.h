#pragma once
// ChangeLevelState: the cut-scene after a won level. The next segment is built beyond the won
// one, the tank walks into the won base while the camera watches it, the rock wall to the new
// segment is lowered, the camera turns back and the new red army shows; then the checkpoint wait.
#include "engine/core/Math.h"
#include "engine/di/Contracts.h"
#include "game/core/IInputService.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/world/ICamera.h"
#include "game/world/IEnvironmentSpawner.h"

namespace game {

class BlueArmyTank;
class GameEnvironment;

class ChangeLevelState : public IState {
public:
    static constexpr float TankSpeed = 30.0f;
    static constexpr float TurbineSeconds = 20.0f;
    static constexpr float CameraTurnSeconds = 1.0f;
    using Inject = engine::di::Inject<IGameStateMachine*, IEnvironmentSpawner*, IInputService*, ICamera*, BlueArmyTank*>;
    ChangeLevelState(IGameStateMachine* stateMachine, IEnvironmentSpawner* environmentSpawner,
                     IInputService* inputDevice, ICamera* camera, BlueArmyTank* blueArmyTank);

    void Enter() override;
    void Exit() override;

private:
    void OnTankArrived();
    void OnWallLowered();

    IGameStateMachine* _stateMachine;
    IEnvironmentSpawner* _environmentSpawner;
    IInputService* _inputDevice;
    ICamera* _camera;
    BlueArmyTank* _blueArmyTank;
    engine::Quaternion _cameraDefaultRotation{1, 0, 0, 0};
};

} // namespace game
