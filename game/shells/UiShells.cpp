#include "game/shells/UiShells.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/core/Required.h"

namespace game {

LoadingScreenPresenter::LoadingScreenPresenter(LoadingScreenView* view, ILoadingScreenModel*) : _view(view) {}

void LoadingScreenView::Reflect(engine::TypeBuilder<LoadingScreenView>& t) {
    t.Field("_errorText", &LoadingScreenView::_errorText);
}

void LoadingScreenView::ShowError(const std::string& text) {
    engine::Text& label = Required(_errorText, *this, "_errorText");
    label.SetText(text);
    label.GetSceneObject().SetActive(true);
}

void LoadingScreenView::Show() {
    if (auto* g = GetComponent<engine::CanvasGroup>()) CanvasGroupExtensions::Show(*g);
}

void LoadingScreenView::Hide() {
    if (auto* g = GetComponent<engine::CanvasGroup>()) CanvasGroupExtensions::Hide(*g);
}

bool LoadingScreenView::Visible() const {
    auto* g = GetComponent<engine::CanvasGroup>();
    return g && g->Alpha > 0;
}

void LoadingScreenPresenter::Show() { _view->Show(); }

engine::Task<> LoadingScreenPresenter::StartLoadingAsync(std::deque<ILoadingOperation*> operations) {
    _isLoading = true;
    const size_t total = operations.size();
    size_t done = 0;
    while (!operations.empty()) {
        ILoadingOperation* op = operations.front();
        operations.pop_front();
        try {
            co_await op->LoadAsync();
        } catch (const std::exception& e) {
            engine::Log::Error("loading step {0} of {1} failed: {2}", done + 1, total, e.what());
        }
        ++done;
        _view->Progress = float(done) / float(total);
    }
    _isLoading = false;
}

void LoadingScreenPresenter::Hide() {
    if (_isLoading) throw engine::InvalidOperationError("Can't close screen while loading");
    _view->Hide();
}

} // namespace game
