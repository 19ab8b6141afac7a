/*
 * Runs the render phase of a frame: gather the active scene into _queue, draw it, lay the overlays
 * on top, write pending screenshots, present. DrawFrame is the part shared with CaptureNow, which
 * saves the picture without presenting it. The queue is a member that is refilled for each draw,
 * and emptied when there is no active scene.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/SceneGather.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
RenderSystem* g_current = nullptr;
}

RenderSystem::RenderSystem(Window& window)
    : _window(window), _gl(std::make_unique<GlRenderer>()), _imgui(std::make_unique<ImGuiLayer>()) {
    g_current = this;
}

RenderSystem::~RenderSystem() {
    // If a later instance has taken over g_current, destroying this one must leave that pointer
    // alone.
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

const RenderStats& RenderSystem::Stats() const { return _gl->Stats(); }

void RenderSystem::Finish() { _gl->Finish(); }

void RenderSystem::DrawFrame() {
    if (Scene* scene = Scene::Active()) GatherScene(*scene, _queue);
    else _queue.Clear();
    _gl->Draw(_queue, _window.PixelWidth(), _window.PixelHeight());
    DrawOverlays();
}

void RenderSystem::DrawOverlays() {
    // ImGui costs a frame of its own; skip it when nothing would be drawn.
    if (_overlays.empty() && !_developer.Visible()) return;
    int w = _window.PixelWidth(), h = _window.PixelHeight();
    _imgui->BeginFrame(w, h, Time::UnscaledDeltaTime());
    for (RenderOverlay* overlay : _overlays) overlay->DrawOverlay(w, h);
    // The developer overlay comes last, so it lies over the added ones.
    _developer.DrawOverlay(w, h);
    _imgui->EndFrame();
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
    if (overlay && std::find(_overlays.begin(), _overlays.end(), overlay) == _overlays.end())
        _overlays.push_back(overlay);
}

void* RenderSystem::OverlayTexture(const std::string& key, const PixelImage& image) {
    return _imgui->Texture(key, image);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) { std::erase(_overlays, overlay); }

void RenderSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    // A minimised window has no drawable to show; the game goes on without drawing.
    if (_window.Minimized()) return;
    // Runs before DrawFrame, so the statistics passed on are those of an earlier draw.
    _developer.Update(Time::UnscaledDeltaTime(), _gl->Stats());
    DrawFrame();
    // Must stay between drawing and Present: a swap leaves the back buffer's contents undefined.
    // Requests made while minimised wait here, since the return above comes first.
    for (const std::string& path : _pendingShots) WriteScreenshot(path);
    _pendingShots.clear();
    _window.Present();
}

void RenderSystem::RequestScreenshot(std::string path) { _pendingShots.push_back(std::move(path)); }

bool RenderSystem::CaptureNow(const std::string& path) {
    DrawFrame();
    return WriteScreenshot(path);
}

bool RenderSystem::WriteScreenshot(const std::string& path) {
    PixelImage image{_window.PixelWidth(), _window.PixelHeight(), {}};
    image.Pixels = _gl->ReadPixels(image.Width, image.Height);
    // SavePng also fails when the pixels read do not match the window's size, so that case ends in
    // the same logged error.
    if (image.SavePng(path)) {
        Log::Info("screenshot: {0}", path);
        return true;
    }
    Log::Error("cannot write the screenshot '{0}'", path);
    return false;
}

} // namespace engine
