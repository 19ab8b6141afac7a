#pragma once
// LoadingScreenPresenter: runs the loading queue behind the loading screen. StartLoadingAsync runs
// the operations strictly one after another, the first at once (up to its first wait, inside the
// call), and after each moves the bar one equal step; the next starts only when the step is done.
// An operation that fails is logged with its place in the queue and the queue goes on (the bar
// still steps), so a broken step never leaves the screen up for good. Hide fails with "Can't close
// screen while loading" while the queue runs; otherwise the screen fades out and removes itself.
// The view is held by a Ref: once the screen is gone, Show, Hide and ShowError do nothing.
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "game/ui/ILoadingScreenModel.h"
#include "game/ui/ILoadingScreenPresenter.h"
#include "game/ui/LoadingScreenView.h"

namespace game {

class LoadingScreenPresenter : public ILoadingScreenPresenter {
public:
    using Contracts = engine::di::Contracts<ILoadingScreenPresenter>;
    using Inject = engine::di::Inject<LoadingScreenView*, ILoadingScreenModel*>;
    LoadingScreenPresenter(LoadingScreenView* view, ILoadingScreenModel* model);

    void Show() override;
    engine::Task<> StartLoadingAsync(std::deque<ILoadingOperation*> operations) override;
    void Hide() override;
    void ShowError(const std::string& text) override;

private:
    engine::Ref<LoadingScreenView> _view;
    ILoadingScreenModel* _model;
};

} // namespace game
