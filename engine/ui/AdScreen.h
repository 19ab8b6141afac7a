#pragma once
// AdScreen: what a player sees of the stand-in ad network in a window: the full-screen ad with
// its countdown and close button, the mediation debugger window, and the banner. It is a small UI
// scene of its own, above every game scene and outliving scene reloads; while the ad or the
// debugger shows, it takes the pointer so nothing under it is pressed.
//
// The banner: the first created banner that is loaded and visible (in unit-id order) is drawn as
// a strip of BannerWidth x BannerHeight canvas units (the 320 x 50 of a phone banner) at the centre
// of its edge of the screen, in its background colour, under the full-screen ad. A click on it is the
// network's banner click. A press that starts on the banner is the banner's until released, so
// the game under it never sees that drag; a press that starts elsewhere never clicks it. Game
// screens keep their own touch areas (the joystick's) clear of BannerHeight at the bottom.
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
    // In canvas units of the 1080 x 1920 reference: three units per point of the 320 x 50 banner.
    static constexpr float BannerWidth = 960.0f;
    static constexpr float BannerHeight = 150.0f;

    AdScreen();
    uint32_t Phases() const override { return uint32_t(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;

    Scene& Screen() { return _scene; }
    // The full-screen ad or the debugger covers the game.
    bool IsShowing() const;
    bool IsBannerShowing() const;
    // The unit id of the banner drawn now (empty when none).
    const std::string& BannerUnit() const { return _bannerUnit; }

    // The texts shown now, for tests.
    const std::string& CountdownText() const;
    Button& CloseButton() { return *_close; }
    Button& DebuggerCloseButton() { return *_debuggerClose; }
    Button& BannerButton() { return *_bannerButton; }

private:
    void Build();
    void BuildBanner(SceneObject& canvas);
    void Sync();
    void SyncBanner();
    void RunBannerInput();

    Scene _scene{"AdScreen"};
    SceneObject* _ad = nullptr;
    SceneObject* _debugger = nullptr;
    class Text* _title = nullptr;
    class Text* _countdown = nullptr;
    class Text* _debuggerText = nullptr;
    Button* _close = nullptr;
    Button* _debuggerClose = nullptr;
    SceneObject* _banner = nullptr;
    Button* _bannerButton = nullptr;
    std::string _bannerUnit;
    bool _bannerPressed = false; // the press held now began on the banner
};

} // namespace engine
