#pragma once
// AdScreen: what a player sees of the stand-in ad network in a window: the full-screen ad with
// its countdown and close button, and the mediation debugger window. It is a small UI scene of
// its own, above every game scene and outliving scene reloads; while it shows, it takes the
// pointer so nothing under it is pressed.
//
// Add it to the frame loop (FramePhase::Input, before the game scene's own event system) and
// draw Screen() with a UiOverlayRenderer after the game's UI.
#include <string>

#include "engine/scene/FrameSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace engine {

class AdScreen : public IFrameSystem {
public:
    AdScreen();
    uint32_t Phases() const override { return uint32_t(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;

    Scene& Screen() { return _scene; }
    bool IsShowing() const;

    // The texts shown now, for tests.
    const std::string& CountdownText() const;
    Button& CloseButton() { return *_close; }
    Button& DebuggerCloseButton() { return *_debuggerClose; }

private:
    void Build();
    void Sync();

    Scene _scene{"AdScreen"};
    SceneObject* _ad = nullptr;
    SceneObject* _debugger = nullptr;
    class Text* _title = nullptr;
    class Text* _countdown = nullptr;
    class Text* _debuggerText = nullptr;
    Button* _close = nullptr;
    Button* _debuggerClose = nullptr;
};

} // namespace engine
