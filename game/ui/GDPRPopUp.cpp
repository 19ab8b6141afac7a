/*
 * Ties the consent pop-up's two buttons to its handlers and drives its appearance through the
 * canvas group and the scaled content. The load check covers all four parts, which lets the other
 * methods use them directly, and the object's life ends in the callback that Hide passes to the
 * content.
 */
#include "game/ui/GDPRPopUp.h"

#include "engine/platform/Device.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/core/Constants.h"
#include "game/world/LoadChecks.h"

namespace game {

void GDPRPopUp::Reflect(engine::TypeBuilder<GDPRPopUp>& t) {
    t.Field("_canvasGroup", &GDPRPopUp::_canvasGroup)
        .Field("_acceptButton", &GDPRPopUp::_acceptButton)
        .Field("_content", &GDPRPopUp::_content)
        .Field("_openPrivacyPolicyButton", &GDPRPopUp::_openPrivacyPolicyButton)
        .OnLoaded(&GDPRPopUp::ValidateLoaded);
}

void GDPRPopUp::ValidateLoaded() {
    // Without any of these the consent could never be given and the game never start.
    auto required = [this](bool set, const char* field) {
        if (!set) FailLoadCheck(*this, field, "the consent pop-up's part is not set");
    };
    required(bool(_canvasGroup), "_canvasGroup");
    required(bool(_acceptButton), "_acceptButton");
    required(bool(_content), "_content");
    required(bool(_openPrivacyPolicyButton), "_openPrivacyPolicyButton");
}

void GDPRPopUp::OnEnable() {
    _acceptButton->OnClick.AddListener(this, &GDPRPopUp::OnAcceptButtonClicked);
    _openPrivacyPolicyButton->OnClick.AddListener(this, &GDPRPopUp::OnPrivacyPolicyButtonClicked);
}

void GDPRPopUp::OnDisable() {
    // Get is tested here, unlike in OnEnable, so a button already gone when the pop-up is disabled
    // is skipped.
    if (auto* accept = _acceptButton.Get())
        accept->OnClick.RemoveListener(this, &GDPRPopUp::OnAcceptButtonClicked);
    if (auto* privacy = _openPrivacyPolicyButton.Get())
        privacy->OnClick.RemoveListener(this, &GDPRPopUp::OnPrivacyPolicyButtonClicked);
}

void GDPRPopUp::Show() {
    // The group is authored hidden, so without this step the content would scale in unseen.
    CanvasGroupExtensions::Show(*_canvasGroup);
    _content->Show();
}

void GDPRPopUp::Hide() {
    // Destroying the object waits for the callback, since doing it at once would cut the scale-out
    // short.
    _content->Hide([this] { engine::Destroy(GetSceneObject()); });
}

void GDPRPopUp::OnPrivacyPolicyButtonClicked() {
    engine::platform::Device::OpenUrl(Constants::Links::PrivacyPolicy);
}

} // namespace game
