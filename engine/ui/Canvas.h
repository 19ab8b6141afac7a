#pragma once
// Canvas: the root of a UI tree. Screen-space canvases scale with the screen against a reference
// resolution (1080x1920 portrait by default), matching width or height by `MatchWidthOrHeight`
// (0 width, 1 height, geometric blend between). World-space canvases are laid out in their own
// units and placed by their Transform; they draw in the world and take no pointer input.
#include "engine/content/TypeBuilder.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class CanvasMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    static void Reflect(engine::TypeBuilder<Canvas>& t);
    CanvasMode Mode = CanvasMode::ScreenSpace;
    Vector2 ReferenceResolution{1080, 1920};
    float MatchWidthOrHeight = 0.5f;
    int SortOrder = 0;
    // World-space only: canvas units per world unit.
    float UnitsPerWorldUnit = 100.0f;

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // The canvas rectangle in its own units.
    UiBox Box() const;

protected:
    // A scene with a canvas takes pointer input: its event system exists from then on.
    void OnWake() override;
};

} // namespace engine
