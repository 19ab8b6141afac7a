#pragma once
// LoadingGameState: runs the loading queue behind the loading screen (the saved records, the
// first level segment, the ad SDK), then enters the initialise state. Its asynchronous entry runs
// synchronously up to its first wait, which puts every record in memory before it returns.
// A failed loading operation is logged and the queue goes on (the loading screen's rule); when
// no level segment exists afterwards, the loading screen says so and the run ends as failed.
#include <string>

#include "engine/loop/Task.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "engine/di/Contracts.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/core/SaveLoadService.h"
#include "game/ui/ILoadingScreenPresenter.h"
#include "game/world/IEnvironmentSpawner.h"

namespace game {

class LoadingGameState : public IState {
public:
    using Inject = engine::di::Inject<IGameStateMachine*, ILoadingScreenPresenter*, ZorvikGames::Save::ISaveLoadService*, IEnvironmentSpawner*, IAdvertisingService*>;
    LoadingGameState(IGameStateMachine* stateMachine, ILoadingScreenPresenter* loadingScreen,
                     ZorvikGames::Save::ISaveLoadService* saveLoadService, IEnvironmentSpawner* environmentSpawner,
                     IAdvertisingService* advertisingService);

    void Enter() override;
    void Exit() override {}

    // What the loading screen says when no level segment could be built.
    static const std::string NoSegmentText;

private:
    engine::Task<> EnterAsync();

    IGameStateMachine* _stateMachine;
    ILoadingScreenPresenter* _loadingScreen;
    ZorvikGames::Save::ISaveLoadService* _saveLoadService;
    IEnvironmentSpawner* _environmentSpawner;
    IAdvertisingService* _advertisingService;
};

} // namespace game
