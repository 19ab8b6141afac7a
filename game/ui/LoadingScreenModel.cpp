/*
 * Keeps the loading operations in an optional queue and counts progress as they are started.
 * SetupOperations must come first: without a queue HasNextOperation throws instead of answering
 * false, and OnLoadingFinished brings that state back.
 */
#include "game/ui/LoadingScreenModel.h"

#include "engine/core/Errors.h"

namespace game {

bool LoadingScreenModel::HasNextOperation() const {
    if (!_loadingOperations) throw engine::NullReferenceError("Setup loading operations");
    return !_loadingOperations->empty();
}

void LoadingScreenModel::SetupOperations(std::deque<ILoadingOperation*> loadingOperations) {
    // An empty queue takes no step; 1 / 0 would be an infinite one.
    _progressAddValue = loadingOperations.empty() ? 0.0f : 1.0f / float(loadingOperations.size());
    _loadingOperations = std::move(loadingOperations);
    _isLoading = true;
}

engine::Task<> LoadingScreenModel::LoadNextOperationAsync() {
    if (!_loadingOperations || _loadingOperations->empty())
        throw engine::InvalidOperationError("No more operations");
    // With four operations the values run 0.25, 0.5, 0.75, 1. The sum starts at 0 because
    // OnLoadingFinished cleared it after the previous queue.
    _progressValue += _progressAddValue;
    ILoadingOperation* operation = _loadingOperations->front();
    // Removed before the wait, so an operation that throws is not run again.
    _loadingOperations->pop_front();
    co_await operation->LoadAsync();
}

void LoadingScreenModel::OnLoadingFinished() {
    _loadingOperations.reset();
    _isLoading = false;
    _progressAddValue = 0;
    _progressValue = 0;
}

} // namespace game
