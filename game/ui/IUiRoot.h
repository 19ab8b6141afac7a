#pragma once
#include "game/ui/ILoadingScreenPresenter.h"
#include "game/ui/IWindow.h"

namespace game {

class LevelProgressView;
class IPopUps;

// The screen layer's root, as the game states reach it.
class IUiRoot {
public:
    virtual ~IUiRoot() = default;
    virtual ILoadingScreenPresenter& LoadingScreen() = 0;
    virtual LevelProgressView& LevelProgress() = 0;
    virtual IStartWindow& StartWindow() = 0;
    virtual IPlayWindow& PlayWindow() = 0;
    virtual IUpgradeWindow& UpgradeWindow() = 0;
    virtual IPopUps* PopUps() = 0;
};

} // namespace game
