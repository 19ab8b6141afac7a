#pragma once
// OffscreenUi: a 540x960 offscreen window (SDL's offscreen driver through Mesa EGL) drawing a
// scene and its screen-space UI, and one frame captured as a picture. Open says why not when
// there is no offscreen GL here, for the test to skip.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/loop/FrameLoop.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiOverlayRenderer.h"

namespace engine::test {

class OffscreenUi {
public:
    explicit OffscreenUi(std::string name) : Scene(name), _name(std::move(name)) {}
    ~OffscreenUi() {
        if (_render) _render->RemoveOverlay(&_ui);
        _loop.SetScene(nullptr);
        engine::Scene::SetActive(nullptr);
    }
    // Opens the window; false with `error` set when offscreen GL is not available.
    bool Open(std::string& error) {
        _window = Window::Open({WindowMode::Offscreen, 540, 960, _name}, error);
        if (!_window) return false;
        _render = std::make_unique<RenderSystem>(*_window);
        engine::Scene::SetActive(&Scene);
        _loop.SetScene(&Scene);
        _loop.AddSystem(_window.get());
        _loop.AddSystem(_render.get());
        _render->AddOverlay(&_ui);
        return true;
    }
    // Runs one frame and returns it as a picture (empty, with `error` set, when it cannot be read).
    PixelImage Shot(std::string& error) {
        const auto path = (std::filesystem::temp_directory_path() / ("ironescort-" + _name + ".png")).string();
        std::filesystem::remove(path);
        _render->RequestScreenshot(path);
        _loop.RunFrame(1.0 / 60);
        PixelImage shot;
        if (!PixelImage::LoadPng(path, shot, error)) return {};
        std::filesystem::remove(path);
        return shot;
    }

    engine::Scene Scene;

private:
    std::string _name;
    std::unique_ptr<Window> _window;
    std::unique_ptr<RenderSystem> _render;
    FrameLoop _loop;
    UiOverlayRenderer _ui{[this] { return &Scene; }};
};

} // namespace engine::test
