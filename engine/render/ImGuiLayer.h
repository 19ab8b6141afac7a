#pragma once
// ImGuiLayer (internal to engine/render): the Dear ImGui context and its OpenGL 3 backend that
// screen-space overlays draw through. Needs the window's GL context current for its whole life.
#include <string>
#include <unordered_map>

namespace engine {

struct PixelImage;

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
    // The texture (an ImTextureID) made from `image` under `key` on first use and kept until the
    // layer goes; later calls with the same key return it without looking at `image`.
    void* Texture(const std::string& key, const PixelImage& image);

private:
    void* _context = nullptr; // ImGuiContext
    std::unordered_map<std::string, unsigned> _textures;
};

} // namespace engine
