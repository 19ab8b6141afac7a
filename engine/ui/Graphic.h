#pragma once
// Graphic: a drawable UI element with a colour; a hit target for pointer presses unless
// RaycastTarget is false. Image and Text are graphics.
#include "engine/content/TypeBuilder.h"
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Graphic : public Component {
public:
    static void Reflect(engine::TypeBuilder<Graphic>& t);
    engine::Color Color{1, 1, 1, 1};
    bool RaycastTarget = true;

    UiRect* Rect() const { return GetComponent<UiRect>(); }
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 2, RadialLeft = 3 };

class Image : public Graphic {
public:
    static void Reflect(engine::TypeBuilder<Image>& t);
    // A sprite name under content/sprites/ (no extension; see SpriteLibrary), drawn over the
    // rectangle and tinted by Color; empty draws a plain colour.
    std::string Sprite;
    ImageType Type = ImageType::Simple;
    engine::FillMethod FillMethod = engine::FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin = 0;
    bool FillClockwise = true;
    // Rounded corners in canvas units (0: square), for the shaped tab backgrounds.
    float CornerRadius = 0.0f;

    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);

    // The filled shape as a polygon in screen pixels (empty when nothing shows). Simple images
    // give their rectangle.
    std::vector<Vector2> FilledPolygon() const;
    // The same for the image's screen box already known (the draw list's top-down pass).
    std::vector<Vector2> FilledPolygon(const UiBox& screenBox) const;

private:
    void ValidateLoaded();
    float _fillAmount = 1.0f;
};

enum class TextAlignment { Left, Center, Right };

class Text : public Graphic {
public:
    static void Reflect(engine::TypeBuilder<Text>& t);
    std::string Value;
    float FontSize = 36.0f; // canvas units
    TextAlignment Alignment = TextAlignment::Center;
    bool Bold = false;

    void SetText(std::string text) { Value = std::move(text); }
};

} // namespace engine
