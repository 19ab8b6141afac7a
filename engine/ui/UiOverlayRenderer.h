#pragma once
// UiOverlayRenderer: draws a scene's screen-space UI over the 3D frame, through Dear ImGui's draw
// lists (the render module owns the ImGui context and calls DrawOverlay inside its frame). It
// draws the scene its provider returns at draw time (the loaded scene, or the ad screen's).
#include <functional>
#include <vector>

#include "engine/render/RenderOverlay.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Scene;

class UiOverlayRenderer : public RenderOverlay {
public:
    explicit UiOverlayRenderer(std::function<Scene*()> scene) : _scene(std::move(scene)) {}
    void DrawOverlay(int pixelWidth, int pixelHeight) override;

private:
    std::function<Scene*()> _scene;
    std::vector<UiDrawItem> _items;
};

} // namespace engine
