/*
 * Turns the event system's pointer calls into button clicks and slider values, working out
 * interactability afresh at each query from the flag, the enabled state and the canvas groups
 * above.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractableNow() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetSceneObject());
}

void Button::OnPointerUp(const Vector2&, bool overPressed) {
    bool wasPressed = _pressed;
    // Cleared before the listeners run, so they see the button as released.
    _pressed = false;
    if (wasPressed && overPressed && IsInteractableNow()) OnClick.Invoke();
}

bool Slider::IsInteractableNow() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetSceneObject());
}

void Slider::SetValue(float value) {
    float v = math::Clamp(std::isnan(value) ? MinValue : value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    // Set before the unchanged-value return, so the fill also follows a new range or image. In a
    // range of 10 to 20, 15 fills 0.5.
    if (Image* fill = Fill.Get()) fill->SetFillAmount(MaxValue != MinValue ? (v - MinValue) / (MaxValue - MinValue) : 0.0f);
    if (v == _value) return;
    _value = v;
    ValueChanged.Raise(v);
}

float Slider::NormalizedValue() const { return MaxValue != MinValue ? (_value - MinValue) / (MaxValue - MinValue) : 0.0f; }

void Slider::OnPointerDrag(const Vector2& screen) {
    auto* rect = GetComponent<UiRect>();
    if (!rect) return;
    UiBox b = rect->ScreenBox();
    // A box without width has no position to divide by, so the value stays.
    if (b.Size().x <= 0) return;
    SetValue(MinValue + (MaxValue - MinValue) * math::Clamp01((screen.x - b.Min.x) / b.Size().x));
}

} // namespace engine
