#pragma once
// GDPRPopUp: the consent pop-up, made by the view factory from its template (its canvas group
// authored hidden). Show shows the group and scales the body in; Hide scales it out and destroys
// the pop-up's object when that completes. The accept button raises Accepted (every tap, also
// during the scale-out); the privacy button opens the privacy-policy page through the device.
// Both button handlers are added while the component is enabled.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/IPopUps.h"
#include "game/ui/UIContent.h"

namespace game {

class GDPRPopUp : public engine::Component, public IGDPRPopUp {
public:
    static void Reflect(engine::TypeBuilder<GDPRPopUp>& t);

    engine::Event<>& Accepted() override { return _accepted; }
    void Show() override;
    void Hide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ValidateLoaded();
    void OnAcceptButtonClicked() { _accepted.Raise(); }
    void OnPrivacyPolicyButtonClicked();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<UIContent> _content;
    engine::Ref<engine::Button> _openPrivacyPolicyButton;
    engine::Event<> _accepted;
};

} // namespace game
