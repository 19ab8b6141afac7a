#pragma once
// ImGuiLayer (internal to engine/render): the Dear ImGui context and its OpenGL 3 backend that
// screen-space overlays draw through. Needs the window's GL context current for its whole life.
namespace engine {

class ImGuiLayer {
public:
    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Starts a frame of this size in pixels, `delta` seconds after the last one.
    void BeginFrame(int width, int height, float delta);
    // Draws what the frame collected into the current framebuffer.
    void EndFrame();

private:
    void* _context = nullptr; // ImGuiContext
};

} // namespace engine
