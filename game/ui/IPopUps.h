#pragma once
#include "game/ui/IWindow.h"

namespace game {

class IRewardPopUpPresenter : public virtual IHidable {};
class IAirStrikePopUpPresenter : public virtual IHidable {};
class IRateUsPopUp : public virtual IHidable {
public:
    virtual void Open() = 0;
};
class IGDPRPopUp {
public:
    virtual ~IGDPRPopUp() = default;
};

// The pop-up locator.
class IPopUps {
public:
    virtual ~IPopUps() = default;
    virtual IRewardPopUpPresenter* GetReward() = 0;
    virtual IRateUsPopUp* GetRateUs() = 0;
    virtual IGDPRPopUp* GetGDPR() = 0;
};

class IUIViewFactory {
public:
    virtual ~IUIViewFactory() = default;
    virtual IRateUsPopUp* CreateRateUs() = 0;
    virtual IGDPRPopUp* CreateGDPRP() = 0;
};

// The shared screen interface of the settings screen's presenter.
class IScreen {
public:
    virtual ~IScreen() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
class ISettingsScreenPresenter : public virtual IScreen {};

} // namespace game
