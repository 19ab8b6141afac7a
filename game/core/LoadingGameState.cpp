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

// Short lines: the text is centred as one block and does not wrap.
const std::string LoadingGameState::NoSegmentText =
    "NO LEVEL SEGMENT COULD BE BUILT\n\nThe game cannot start.\nThe reasons are in log.txt\nin the game's "
    "data folder.";

void LoadingGameState::Enter() {
    // Nothing awaits the entry: an error ends it in the log and the flow stays here.
    EnterAsync().Forget();
}

engine::Task<> LoadingGameState::EnterAsync() {
    _loadingScreen->Show();
    std::deque<ILoadingOperation*> queue{_saveLoadService, _environmentSpawner, _advertisingService};
    co_await _loadingScreen->StartLoadingAsync(std::move(queue));
    if (!_environmentSpawner->CurrentEnvironment()) {
        // Nothing to play on: say so on screen rather than sit behind the loading screen for good.
        // Headless the run ends with an error; a window stays up, showing why, until it is closed.
        engine::Log::Error("no level segment could be built; the game cannot start (see the errors above)");
        _loadingScreen->ShowError(NoSegmentText);
        if (engine::Application* app = engine::Application::Current()) app->FailRun(1);
        co_return;
    }
    _stateMachine->Enter<InitializeState>();
}

} // namespace game
