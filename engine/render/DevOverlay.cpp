/*
 * Update gathers the frame's timing and renderer figures into members, and DrawOverlay prints them
 * in a small ImGui panel, so Update has to run first for the panel to show current numbers. The
 * object counts are read from the active scene only while the panel is visible.
 */
#include "engine/render/DevOverlay.h"

#include <imgui.h>

#include "engine/loop/Input.h"
#include "engine/scene/Scene.h"

namespace engine {

void DevOverlay::Update(double unscaledDelta, const RenderStats& stats) {
    if (Input::KeyPressedThisFrame("f3")) _visible = !_visible;
    _stats = stats;
    _windowSeconds += unscaledDelta;
    ++_windowFrames;
    if (_frameMs == 0) _frameMs = 1000.0 * unscaledDelta; // until the first half second is in
    // The average is total time over frames: 30 frames in 0.5 s give 1000 * 0.5 / 30 = 16.67 ms,
    // printed as 60 fps. Both counters then restart, so windows do not overlap.
    if (_windowSeconds >= 0.5) {
        _frameMs = 1000.0 * _windowSeconds / _windowFrames;
        _windowSeconds = 0;
        _windowFrames = 0;
    }
}

void DevOverlay::DrawOverlay(int, int) {
    if (!_visible) return;
    size_t objects = 0, active = 0;
    if (const Scene* scene = Scene::Active()) {
        objects = scene->Objects().size();
        for (const auto& o : scene->Objects()) active += o->ActiveInHierarchy() ? 1 : 0;
    }
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
    if (ImGui::Begin("Developer", nullptr, flags)) {
        // The atlas's first font is the UI's, rasterised large; the panel wants small print.
        ImGui::SetWindowFontScale(16.0f / ImGui::GetFont()->FontSize);
        ImGui::Text("frame %.2f ms (%.0f fps)", _frameMs, _frameMs > 0 ? 1000.0 / _frameMs : 0.0);
        ImGui::Text("draw calls %d, instances %d", _stats.DrawCalls, _stats.Instances);
        ImGui::Text("effect triangles %d", _stats.OverlayTriangles);
        ImGui::Text("objects %zu (%zu active)", objects, active);
    }
    // ImGui wants End after every Begin, even one that returned false, so this stays outside the
    // if.
    ImGui::End();
}

} // namespace engine
