/*
 * Drives the model's queue to its end and shows the progress on the view after each operation. The
 * model decides whether loading is under way, and Hide obeys that.
 */
#include "game/ui/LoadingScreenPresenter.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace game {

LoadingScreenPresenter::LoadingScreenPresenter(LoadingScreenView* view, ILoadingScreenModel* model)
    : _view(view), _model(model) {
}

void LoadingScreenPresenter::Show() {
    if (LoadingScreenView* view = _view.Get()) view->Show();
}

engine::Task<> LoadingScreenPresenter::StartLoadingAsync(std::deque<ILoadingOperation*> operations) {
    // Taken before the move below empties the parameter; the error log needs the full count.
    const size_t total = operations.size();
    _model->SetupOperations(std::move(operations));
    for (size_t step = 1; _model->HasNextOperation(); ++step) {
        try {
            co_await _model->LoadNextOperationAsync();
        } catch (const std::exception& e) {
            engine::Log::Error("loading step {0} of {1} failed: {2}", step, total, e.what());
        }
        // Outside the try, so a failed step moves the bar too. The view is looked up on each pass
        // because it can be destroyed during a wait; the queue then runs on without a bar.
        if (LoadingScreenView* view = _view.Get()) co_await view->FillBar(_model->ProgressValue());
    }
    _model->OnLoadingFinished();
}

void LoadingScreenPresenter::Hide() {
    if (_model->IsLoading()) throw engine::InvalidOperationError("Can't close screen while loading");
    if (LoadingScreenView* view = _view.Get()) view->Hide();
}

void LoadingScreenPresenter::ShowError(const std::string& text) {
    if (LoadingScreenView* view = _view.Get()) view->ShowError(text);
}

} // namespace game
