#include "game/core/LoadingGameState.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/core/InitializeState.h"

namespace game {

LoadingGameState::LoadingGameState(IGameStateMachine* stateMachine, ILoadingScreenPresenter* loadingScreen,
                                   ZorvikGames::Save::ISaveLoadService* saveLoadService,
                                   IEnvironmentSpawner* environmentSpawner, IAdvertisingService* advertisingService)
    : _stateMachine(stateMachine), _loadingScreen(loadingScreen), _saveLoadService(saveLoadService),
      _environmentSpawner(environmentSpawner), _advertisingService(advertisingService) {}

void LoadingGameState::Enter() {
    // Nothing awaits the entry: an error ends it in the log and the flow stays here.
    EnterAsync().Forget();
}

engine::Task<> LoadingGameState::EnterAsync() {
    _loadingScreen->Show();
    std::deque<ILoadingOperation*> queue{_saveLoadService, _environmentSpawner, _advertisingService};
    co_await _loadingScreen->StartLoadingAsync(std::move(queue));
    if (!_environmentSpawner->CurrentEnvironment()) {
        // Nothing to play on: stop with a clear reason rather than sit behind the loading screen.
        engine::Log::Error("no level segment could be built; the game cannot start (see the errors above)");
        if (engine::Application* app = engine::Application::Current()) app->RequestQuit(1);
        co_return;
    }
    _stateMachine->Enter<InitializeState>();
}

} // namespace game
