#pragma once
// Bootstrap: the game's entry point. Construct registers the seven level-flow states in flow
// order; waking sets 60 frames per second and no vertical sync; its start step, which runs
// before every other component's, starts the game analytics and enters the loading state.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "game/core/IStateMachine.h"
#include "game/core/InitializeState.h"
#include "game/core/LoadingGameState.h"
#include "game/core/WaitStartGameState.h"
#include "game/core/ChangeLevelState.h"
#include "game/core/PlayGameState.h"
#include "game/core/StartLevelState.h"
#include "game/core/WaitCheckpointState.h"

namespace game {

class Bootstrap : public engine::Component {
public:
    // Lower than anything else in the scene, so the records are loaded before any other start step.
    static constexpr int Order = -100000;
    static void Reflect(engine::TypeBuilder<Bootstrap>&) {}
    int ExecutionOrder() const override { return Order; }

    void Construct(IGameStateMachine* gameStateMachine, LoadingGameState* loading, InitializeState* initialize,
                   WaitStartGameState* waitStart, StartLevelState* startLevel, PlayGameState* play,
                   ChangeLevelState* changeLevel, WaitCheckpointState* waitCheckpoint);

protected:
    void OnWake() override;
    void OnStart() override;

private:
    IGameStateMachine* _gameStateMachine = nullptr;
};

} // namespace game
