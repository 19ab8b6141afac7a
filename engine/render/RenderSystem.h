#pragma once
// RenderSystem: draws the active scene each frame (FramePhase::Render) into a Window with the GL
// backend, then writes requested screenshots, then presents. It exists only where there is a GL
// context: headless runs have none, and drawing there is simply not done.
//
// Construct it after the Window (whose context must be current) and destroy it before. It reads
// the scene named by Scene::Active() at render time.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DevOverlay.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

class GlRenderer;
struct PixelImage;
class ImGuiLayer;
class RenderOverlay;
class Window;
class Scene;

class RenderSystem : public IFrameSystem {
public:
    explicit RenderSystem(Window& window);
    ~RenderSystem() override;

    uint32_t Phases() const override { return uint32_t(FramePhase::Render); }
    void RunPhase(FramePhase phase) override;

    // The running render system, or null (headless, or before a window opened).
    static RenderSystem* Current();

    // Draws the active scene into the back buffer without presenting it.
    void DrawFrame();
    // Writes the next drawn frame, before it is presented, to `path` as PNG.
    void RequestScreenshot(std::string path);
    // Draws the scene as it is now and writes it to `path`; false (logged) when writing fails.
    bool CaptureNow(const std::string& path);

    const RenderStats& Stats() const;
    // Waits until the frames drawn so far are complete, so timings include the driver's work.
    void Finish();

    // Overlays are drawn after the scene in the order added; not owned. Adding twice is harmless.
    void AddOverlay(RenderOverlay* overlay);
    void RemoveOverlay(RenderOverlay* overlay);
    DevOverlay& Developer() { return _developer; }
    // For overlays, inside DrawOverlay: the Dear ImGui texture id of `image`, uploaded under
    // `key` on first use and kept for the render system's life (a sprite's name, say).
    void* OverlayTexture(const std::string& key, const PixelImage& image);

private:
    bool WriteScreenshot(const std::string& path);
    void DrawOverlays();

    Window& _window;
    std::unique_ptr<GlRenderer> _gl;
    std::unique_ptr<ImGuiLayer> _imgui;
    DevOverlay _developer;
    std::vector<RenderOverlay*> _overlays;
    RenderQueue _queue;
    std::vector<std::string> _pendingShots;
};

} // namespace engine
