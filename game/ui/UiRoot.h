/*
 * Screens are returned as interface references, apart from the level progress view, which is a
 * concrete type, and the pop-ups, which come as a pointer that may be null.
 */
#pragma once
// UiRoot: the root of the screen layer; the game states reach every screen through it.
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "game/ui/IUiRoot.h"
#include "game/ui/LevelProgressView.h"
#include "game/ui/Windows.h"

namespace game {

// A declaration is enough for the reference below; the conversion to IPopUps* needs the full type
// and so sits in the source file.
class PopUps;

class UiRoot : public engine::Component, public IUiRoot {
public:
    using Contracts = engine::di::Contracts<IUiRoot>;
    static void Reflect(engine::TypeBuilder<UiRoot>& t);
    void Construct(ILoadingScreenPresenter* loadingScreenPresenter, LevelProgressView* levelProgressView);

    ILoadingScreenPresenter& LoadingScreen() override { return *_loadingScreen; }
    LevelProgressView& LevelProgress() override { return *_levelProgress; }
    IStartWindow& StartWindow() override;
    IPlayWindow& PlayWindow() override;
    IUpgradeWindow& UpgradeWindow() override;
    IPopUps* PopUps() override;

private:
    // The game:: prefix is needed because the getters of the same names hide the types inside this
    // class.
    engine::Ref<game::StartWindow> _startWindow;
    engine::Ref<game::PlayWindow> _playWindow;
    engine::Ref<game::UpgradeWindow> _upgradeWindow;
    engine::Ref<game::PopUps> _popUps;
    // Null until Construct; this class never deletes either object.
    ILoadingScreenPresenter* _loadingScreen = nullptr;
    LevelProgressView* _levelProgress = nullptr;
};

} // namespace game
