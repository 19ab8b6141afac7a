#pragma once
// LoadingScreenModel: the loading queue and the bar's progress. Setup keeps the queue and the step
// (1 / its length); each LoadNextOperationAsync adds the step to the progress first, then takes the
// next operation off the queue and runs it, so the progress already holds the new value while the
// operation runs. OnLoadingFinished returns the model to idle: no queue, not loading, progress 0.
#include <deque>
#include <optional>

#include "engine/di/Contracts.h"
#include "game/ui/ILoadingScreenModel.h"

namespace game {

class LoadingScreenModel : public ILoadingScreenModel {
public:
    using Contracts = engine::di::Contracts<ILoadingScreenModel>;

    bool HasNextOperation() const override;
    float ProgressValue() const override { return _progressValue; }
    bool IsLoading() const override { return _isLoading; }
    void SetupOperations(std::deque<ILoadingOperation*> loadingOperations) override;
    engine::Task<> LoadNextOperationAsync() override;
    void OnLoadingFinished() override;

private:
    std::optional<std::deque<ILoadingOperation*>> _loadingOperations;
    float _progressAddValue = 0;
    float _progressValue = 0;
    bool _isLoading = false;
};

} // namespace game
