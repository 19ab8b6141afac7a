#pragma once
// RenderOverlay: something drawn in screen space over the 3D scene each frame, before the frame
// is captured or presented (the UI, the developer overlay). DrawOverlay runs inside a Dear ImGui
// frame whose context is current and whose display size is the screen in pixels, so an overlay
// draws through ImGui's draw lists (ImGui::GetBackgroundDrawList() and friends; note ImGui's y
// grows downward from the top-left corner). Overlays are not owned by the RenderSystem and
// draw in the order they were added.
namespace engine {

class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void DrawOverlay(int pixelWidth, int pixelHeight) = 0;
};

} // namespace engine
