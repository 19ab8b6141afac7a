/*
 * Plays the walk to the next segment as a chain of callbacks: Enter starts the tank's move, its
 * arrival lowers the wall, and the lowered wall starts the camera's turn, whose end enters the
 * next state. Between the steps only the camera rotation is kept; the segments are asked from the
 * spawner anew. Input stays off from Enter to Exit.
 */
#include "game/core/ChangeLevelState.h"

#include "engine/tween/Tweens.h"
#include "game/core/WaitCheckpointState.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/RobotAnimator.h"
#include "game/units/TankVFX.h"
#include "game/world/GameEnvironment.h"

namespace game {

ChangeLevelState::ChangeLevelState(IGameStateMachine* stateMachine, IEnvironmentSpawner* environmentSpawner,
                                   IInputService* inputDevice, ICamera* camera, BlueArmyTank* blueArmyTank)
    : _stateMachine(stateMachine), _environmentSpawner(environmentSpawner), _inputDevice(inputDevice), _camera(camera),
      _blueArmyTank(blueArmyTank) {}

void ChangeLevelState::Enter() {
    _inputDevice->Disable();
    // Saved before the camera starts looking at the tank, because OnWallLowered turns the camera
    // back to this rotation.
    _cameraDefaultRotation = _camera->GetTransform().Rotation();
    // Taken before SpawnNextEnvironment, after which CurrentEnvironment returns the new segment;
    // the barrier and the tank's target point belong to this one.
    GameEnvironment* won = _environmentSpawner->CurrentEnvironment();
    won->MilitaryBase().EnterBarrier().Open();
    won->CurrentLevelRockWall().Show();
    _blueArmyTank->StopMoveToWaypath(true);
    _environmentSpawner->SpawnNextEnvironment(); // the won segment becomes the last one
    _environmentSpawner->CurrentEnvironment()->RedArmy().Hide();
    _camera->StartLookAtTarget(_blueArmyTank->GetTransform());
    _blueArmyTank->Effects().ActivteTurbines(TurbineSeconds);
    _blueArmyTank->Animator().SetWalkState(TankSpeed);
    _blueArmyTank->MoveToTarget(won->MilitaryBase().TankTargetPoint(), TankSpeed, [this] { OnTankArrived(); });
}

void ChangeLevelState::OnTankArrived() {
    _blueArmyTank->Effects().DeactivateTurbines();
    _blueArmyTank->Animator().SetIdleState();
    _environmentSpawner->LastEnvironment()->NextLevelRockWall().Hide([this] { OnWallLowered(); });
}

void ChangeLevelState::OnWallLowered() {
    _camera->StopLookAtTarget();
    engine::tween::Rotate(_camera->GetTransform(), _cameraDefaultRotation, CameraTurnSeconds).OnComplete([this] {
        _environmentSpawner->CurrentEnvironment()->RedArmy().Show();
        _stateMachine->Enter<WaitCheckpointState>();
    });
}

void ChangeLevelState::Exit() { _inputDevice->Enable(); }

} // namespace game
