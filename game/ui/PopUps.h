#pragma once
// PopUps: the pop-up locator of the scene. It hands out the one shared reward pop-up, and a new
// rate-us or consent pop-up from the view factory on every request (each lives until it hides
// itself).
//
// Instance: the registered PopUps, for callers the container does not reach. A PopUps that wakes
// becomes the instance unless a live one is registered (the previous scene's, destroyed by a
// reload, counts as absent); the registration is never cleared, and reads as none once its scene
// object is gone.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/IPopUps.h"

namespace game {

class PopUps : public engine::Component, public IPopUps {
public:
    static void Reflect(engine::TypeBuilder<PopUps>&) {}
    void Construct(IRewardPopUpPresenter* rewardPopUp, IUIViewFactory* uiViewFactory);

    // The registered PopUps, or null.
    static IPopUps* Instance() { return _instance.Get(); }

    IRewardPopUpPresenter* GetReward() override { return _rewardPopUp; }
    IRateUsPopUp* GetRateUs() override { return _uiViewFactory->CreateRateUs(); }
    IGDPRPopUp* GetGDPR() override { return _uiViewFactory->CreateGDPRP(); }

protected:
    void OnWake() override;

private:
    IRewardPopUpPresenter* _rewardPopUp = nullptr;
    IUIViewFactory* _uiViewFactory = nullptr;
    static inline engine::Ref<PopUps> _instance;
};

} // namespace game
