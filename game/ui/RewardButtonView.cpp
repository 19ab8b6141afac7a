/*
 * Switches a rewarded-ad button between its looks by changing the icon, the base view's state and
 * the loading mark together. The load check runs first, so the later methods use the references
 * without testing them. OnWake records where the not-ready label rests, and each pop starts from
 * that record, not from where the last pop left the label.
 */
#include "game/ui/RewardButtonView.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiTweens.h"
#include "game/world/LoadChecks.h"

namespace game {

void RewardButtonView::Reflect(engine::TypeBuilder<RewardButtonView>& t) {
    t.Base<ButtonView>()
        .Field("_loadingPopLabel", &RewardButtonView::_loadingPopLabel)
        .Field("_iconImage", &RewardButtonView::_iconImage)
        .Field("_defaultIconSprite", &RewardButtonView::_defaultIconSprite)
        .Field("_freeIconSprite", &RewardButtonView::_freeIconSprite)
        .Field("_loading", &RewardButtonView::_loading)
        .OnLoaded(&RewardButtonView::ValidateLoaded);
}

void RewardButtonView::ValidateLoaded() {
    // The button is looked up on this object and not read from content, which is why Reflect has
    // no field for it.
    _button = GetComponent<engine::Button>();
    if (!_button) FailLoadCheck(*this, "(object)", "a watch button needs a Button on its own object");
    RequireButton();
    RequireSet(*this, bool(_loadingPopLabel), "_loadingPopLabel");
    RequireSet(*this, bool(_iconImage), "_iconImage");
    RequireSet(*this, bool(_loading), "_loading");
    engine::SpriteLibrary::CheckLoaded(_defaultIconSprite, "_defaultIconSprite");
    engine::SpriteLibrary::CheckLoaded(_freeIconSprite, "_freeIconSprite");
}

void RewardButtonView::OnWake() {
    _iconImage->Sprite = _defaultIconSprite;
    _button->GetComponent<engine::Image>()->Color = _enableColor;
    ShowLoading(false);
    // Read before a pop has moved the label. A pop uses only x and y, so z stays 0.
    const engine::Vector2 at = _loadingPopLabel->Rect()->AnchoredPosition;
    _loadingPopLabelStartPosition = {at.x, at.y, 0.0f};
}

void RewardButtonView::Enable(bool isFree) {
    _iconImage->Sprite = isFree ? _freeIconSprite : _defaultIconSprite;
    SetState(true);
    ShowLoading(false);
}

void RewardButtonView::Disable() {
    SetState(false);
    _iconImage->Sprite = _defaultIconSprite;
    ShowLoading(true);
}

void RewardButtonView::OnDisabledClick() {
    engine::SceneObject& label = _loadingPopLabel->GetSceneObject();
    engine::UiRect& rect = *_loadingPopLabel->Rect();
    // An earlier pop ends first, hiding its label.
    engine::tween::CompleteAll(label.GetTransform());
    engine::tween::CompleteAll(&rect);
    // Must come after the two completions: finishing an earlier move runs its callback, which
    // would hide the label again.
    label.SetActive(true);
    rect.AnchoredPosition = {_loadingPopLabelStartPosition.x, _loadingPopLabelStartPosition.y};
    label.GetTransform().SetLocalScale(engine::Vector3(0.0f));
    engine::tween::Scale(label.GetTransform(), 1.0f, 0.5f);
    engine::SceneObject* popped = &label;
    // Only y changes: a label resting at y 20 climbs 80 units. The growth ends halfway through the
    // climb, so the label is full size for the last half second.
    engine::tween::AnchorPos(rect, {_loadingPopLabelStartPosition.x, 100.0f}, 1.0f).OnComplete([popped] {
        popped->SetActive(false);
    });
}

} // namespace game
