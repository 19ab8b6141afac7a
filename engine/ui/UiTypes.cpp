/*
 * Describes the UI kit to the content system. Each Reflect ties field names used in content to
 * members, some with a limit on the value, and RegisterUiTypes enters the components and the enums
 * into a registry. The quoted names are the link to authored files, so renaming a C++ member
 * leaves content valid as long as its string stays the same.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiParticles.h"

namespace engine {

// No limits are attached, so this list does not hold anchors or pivot to 0 to 1.
void UiRect::Reflect(TypeBuilder<UiRect>& t) {
    t.Field("AnchorMin", &UiRect::AnchorMin)
        .Field("AnchorMax", &UiRect::AnchorMax)
        .Field("Pivot", &UiRect::Pivot)
        .Field("AnchoredPosition", &UiRect::AnchoredPosition)
        .Field("SizeDelta", &UiRect::SizeDelta);
}

// Above(0) shuts out zero itself, where the AtLeast(0) used for CornerRadius and HandleRange lets
// it in. MatchWidthOrHeight stays within 0 to 1.
void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("Mode", &Canvas::Mode)
        .Field("ReferenceResolution", &Canvas::ReferenceResolution, Above(0))
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight, Between(0, 1))
        .Field("SortOrder", &Canvas::SortOrder)
        .Field("UnitsPerWorldUnit", &Canvas::UnitsPerWorldUnit, Above(0));
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("Alpha", &CanvasGroup::Alpha)
        .Field("Interactable", &CanvasGroup::Interactable)
        .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts)
        .Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

// Graphic is not registered on its own: Image and Text take in these two fields through
// Base<Graphic>(), so a field added here reaches both.
void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("Color", &Graphic::Color).Field("RaycastTarget", &Graphic::RaycastTarget);
}

// FillAmount is bound to the backing member, so loading does not pass through SetFillAmount.
// ValidateLoaded is hooked in as the load callback to look at the values that arrived.
void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("Sprite", &Image::Sprite)
        .Field("Type", &Image::Type)
        .Field("FillMethod", &Image::FillMethod)
        .Field("FillOrigin", &Image::FillOrigin)
        .Field("FillClockwise", &Image::FillClockwise)
        .Field("CornerRadius", &Image::CornerRadius, AtLeast(0))
        .Field("FillAmount", &Image::_fillAmount)
        .OnLoaded(&Image::ValidateLoaded);
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("Value", &Text::Value)
        .Field("FontSize", &Text::FontSize, Between(0, 1000))
        .Field("Alignment", &Text::Alignment)
        .Field("Bold", &Text::Bold);
}

void Button::Reflect(TypeBuilder<Button>& t) { t.Field("Interactable", &Button::Interactable); }

// Value is likewise bound straight to its backing member.
void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("MinValue", &Slider::MinValue)
        .Field("MaxValue", &Slider::MaxValue)
        .Field("Interactable", &Slider::Interactable)
        .Field("Fill", &Slider::Fill)
        .Field("Value", &Slider::_value);
}

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    t.Field("HandleRange", &Joystick::HandleRange, AtLeast(0))
        .Field("DeadZone", &Joystick::DeadZone, Between(0, 1))
        .Field("Background", &Joystick::Background)
        .Field("Handle", &Joystick::Handle);
}

// Each enum pair gives the text for one enumerator. A new enumerator needs its own pair here
// before content can use it by name, and a new component needs both a Reflect and a line below.
void RegisterUiTypes(TypeRegistry& r) {
    r.RegisterEnum<CanvasMode>({{"ScreenSpace", CanvasMode::ScreenSpace}, {"WorldSpace", CanvasMode::WorldSpace}});
    r.RegisterEnum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    r.RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                {"Vertical", FillMethod::Vertical},
                                {"Radial360", FillMethod::Radial360}});
    r.RegisterEnum<TextAlignment>(
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    r.RegisterComponent<UiRect>();
    r.RegisterComponent<Canvas>();
    r.RegisterComponent<CanvasGroup>();
    r.RegisterComponent<Image>();
    r.RegisterComponent<Text>();
    r.RegisterComponent<Button>();
    r.RegisterComponent<Slider>();
    r.RegisterComponent<Joystick>();
    r.RegisterComponent<UiParticles>();
    r.RegisterComponent<GridLayout>();
}

} // namespace engine
