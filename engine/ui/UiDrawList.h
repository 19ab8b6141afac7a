#pragma once
// UiDrawList: what the screen-space UI shows this frame, as flat items in draw order and in
// screen pixels (origin bottom-left). The renderer turns them into Dear ImGui draw-list calls;
// headless tests read them directly.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Scene;

struct UiDrawItem {
    enum class Kind { Polygon, Text } Type = Kind::Polygon;
    // Polygon: a convex outline (a rectangle, or a radial fill's fan with the centre first), as
    // drawn: turned by the element's rotation.
    std::vector<Vector2> Points;
    engine::Color Color;      // alpha already multiplied by the canvas groups
    float CornerRadius = 0;   // pixels; unturned rectangles only (turned or textured ones carry
                              // their rounded outline in Points)
    std::string Sprite;
    // With a sprite: the texture coordinates of each point (u right, v down from the top row).
    std::vector<Vector2> Uvs;
    bool Fan = false;         // Points[0] is the centre of a triangle fan
    // Text.
    std::string Text;
    float FontPixels = 0;
    TextAlignment Alignment = TextAlignment::Center;
    bool Bold = false;
    Vector2 Min{0, 0}, Max{0, 0}; // the element's screen box, unturned
    // Maps the unturned box to where the element is drawn (texts lay out in the box, then turn).
    UiAffine Turn;
};

// Fills `out` (cleared first) with every visible item of the scene's screen-space canvases.
void CollectUiDrawList(const Scene& scene, std::vector<UiDrawItem>& out);

} // namespace engine
