#pragma once
#include <deque>

#include "engine/loop/Task.h"
#include "game/core/ILoadingOperation.h"

namespace game {

// The loading queue and its progress, as the loading screen's presenter drives them.
class ILoadingScreenModel {
public:
    virtual ~ILoadingScreenModel() = default;
    // Whether an operation is still queued; fails with "Setup loading operations" before setup.
    virtual bool HasNextOperation() const = 0;
    virtual float ProgressValue() const = 0;
    virtual bool IsLoading() const = 0;
    virtual void SetupOperations(std::deque<ILoadingOperation*> loadingOperations) = 0;
    // Adds one step to the progress, then runs the next operation to its end; fails with
    // "No more operations" when none is queued.
    virtual engine::Task<> LoadNextOperationAsync() = 0;
    virtual void OnLoadingFinished() = 0;
};

} // namespace game
