#pragma once
// RewardButtonView: the watch-an-ad button. Enabled it shows the ad icon (or the free icon for a
// free first use) in the enabled colour and raises Clicked on a click; disabled it shows the ad
// icon in the disabled colour with the spinning loading mark, and a click pops the not-ready label
// instead: the label appears at its authored place, grows in 0.5 s while it rises to y 100 in
// 1 s, then hides; a second pop first ends the first. The button stays interactable either way.
// The button is the one on the view's own object.
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ButtonView.h"
#include "game/world/Rotator.h"

namespace game {

class RewardButtonView : public ButtonView {
public:
    static void Reflect(engine::TypeBuilder<RewardButtonView>& t);
    RewardButtonView() { _disableColor = engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f); }

    void Enable(bool isFree);
    void Disable();
    // The paid look when an ad is ready to show, else the disabled one: what the pop-ups'
    // readiness polls set.
    void ShowReadiness(bool isReadyShow) {
        if (isReadyShow)
            Enable(false);
        else
            Disable();
    }

protected:
    void OnWake() override;
    void OnDisabledClick() override;

private:
    void ValidateLoaded();
    void ShowLoading(bool shown) { _loading->GetSceneObject().SetActive(shown); }

    engine::Ref<engine::Text> _loadingPopLabel;
    engine::Ref<engine::Image> _iconImage;
    std::string _defaultIconSprite;
    std::string _freeIconSprite;
    engine::Ref<Rotator> _loading;
    engine::Vector3 _loadingPopLabelStartPosition{0, 0, 0};
};

} // namespace game
