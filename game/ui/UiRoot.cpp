/*
 * Hands out the screens from two sources: windows referenced in content, and the two objects
 * passed to Construct.
 */
#include "game/ui/UiRoot.h"

#include "game/ui/PopUps.h"

namespace game {

void UiRoot::Reflect(engine::TypeBuilder<UiRoot>& t) {
    t.Field("_startWindow", &UiRoot::_startWindow)
        .Field("_playWindow", &UiRoot::_playWindow)
        .Field("_upgradeWindow", &UiRoot::_upgradeWindow)
        .Field("_popUps", &UiRoot::_popUps);
}

// Has to run before LoadingScreen or LevelProgress is called, as both dereference these pointers
// unchecked.
void UiRoot::Construct(ILoadingScreenPresenter* loadingScreenPresenter, LevelProgressView* levelProgressView) {
    _loadingScreen = loadingScreenPresenter;
    _levelProgress = levelProgressView;
}

// The start window is referenced after it is destroyed only by mistake: `->` throws then.
IStartWindow& UiRoot::StartWindow() { return *_startWindow.operator->(); }
IPlayWindow& UiRoot::PlayWindow() { return *_playWindow.operator->(); }
IUpgradeWindow& UiRoot::UpgradeWindow() { return *_upgradeWindow.operator->(); }
// Unlike the window getters, this gives null when no pop-ups are referenced, so callers must test
// the result.
IPopUps* UiRoot::PopUps() { return _popUps.Get(); }

} // namespace game
