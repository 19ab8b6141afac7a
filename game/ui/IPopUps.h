#pragma once
#include "engine/core/Event.h"
#include "game/ui/IWindow.h"

namespace game {

class AirStrikeOfferConfig;
class RewardPopUpContent;

// The shared reward pop-up (see RewardPopUpPresenter): callers Show it, then subscribe Watched
// and Declined, and remove both handlers on either answer; each Show gets exactly one of them.
class IRewardPopUpPresenter : public virtual IHidable {
public:
    virtual engine::Event<>& Watched() = 0;
    virtual engine::Event<>& Declined() = 0;
    virtual void Show(RewardPopUpContent& content, bool isFirst) = 0;
};
// The air-strike pop-up (see AirStrikePopUpPresenter): Show it with the offer's configuration;
// Bought is raised once per purchase (tokens paid or its own ad watched), Declined when the watch
// press found no ad ready.
class IAirStrikePopUpPresenter : public virtual IHidable {
public:
    virtual engine::Event<>& Bought() = 0;
    virtual engine::Event<>& Declined() = 0;
    virtual void Show(AirStrikeOfferConfig& config) = 0;
};

// The rate-us pop-up, opened through IWindow::Open.
class IRateUsPopUp : public virtual IHidable, public virtual IWindow {
public:
    using IWindow::Hide;
};

// The consent pop-up: Show it, then subscribe Accepted; Hide scales it out and removes it.
class IGDPRPopUp {
public:
    virtual ~IGDPRPopUp() = default;
    // Raised by the accept button (each tap, also during the scale-out).
    virtual engine::Event<>& Accepted() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The pop-up locator: the one shared reward pop-up, and a new rate-us or consent pop-up on every
// request.
class IPopUps {
public:
    virtual ~IPopUps() = default;
    virtual IRewardPopUpPresenter* GetReward() = 0;
    virtual IRateUsPopUp* GetRateUs() = 0;
    virtual IGDPRPopUp* GetGDPR() = 0;
};

// Makes the pop-ups from their templates, under the UI root.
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
