// The UI drawn over the 3D frame with no display (SDL's offscreen driver through Mesa EGL).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/OffscreenUi.h"

using namespace engine;

TEST(UiOffscreen, TheUiLayerIsDrawnOverTheSceneWithItsText) {
    std::string error;
    test::OffscreenUi offscreen("ui-over-3d");
    if (!offscreen.Open(error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    Scene& scene = offscreen.Scene;

    SceneObject& cam = scene.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -6});
    auto& camera = cam.AddComponent<Camera>();
    camera.ClearColor = Color(0, 1, 0, 1);
    Material red{Color(1, 0, 0, 1)};
    red.Emission = Color(1, 0, 0, 1);
    SceneObject& box = scene.CreateObject("Box");
    box.GetTransform().SetLocalScale({3, 3, 3});
    box.AddComponent<MeshRenderer>(PrimitiveType::Box, &red);

    // Canvas units equal pixels at 1080x1920 scaled by 0.5: a 540x960 screen.
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UiRect>();
    SceneObject& panel = scene.CreateObject("Panel", &canvas);
    auto& rect = panel.AddComponent<UiRect>();
    rect.SizeDelta = {600, 300}; // centred: over the middle of the box
    panel.AddComponent<Image>().Color = Color(0, 0, 1, 1);
    SceneObject& label = scene.CreateObject("Label", &panel);
    label.AddComponent<UiRect>().SizeDelta = {600, 300};
    auto& text = label.AddComponent<Text>();
    text.SetText("START");
    text.FontSize = 120;
    text.Color = Color(1, 1, 1, 1);

    PixelImage shot = offscreen.Shot(error);
    ASSERT_GT(shot.Width, 0) << error;

    Color sky = shot.At(10, 950);
    EXPECT_GT(sky.G, 0.9f) << "the clear colour shows at the top corner";
    Color boxBeside = shot.At(270, 480 + 120);
    EXPECT_GT(boxBeside.R, 0.8f) << "the red box shows around the panel";
    EXPECT_LT(boxBeside.B, 0.2f);
    // Over the box, the panel: blue where no glyph is, white in the glyphs.
    int blue = 0, white = 0;
    for (int y = 480 - 60; y <= 480 + 60; y += 2)
        for (int x = 270 - 140; x <= 270 + 140; x += 2) {
            Color c = shot.At(x, y);
            if (c.B > 0.8f && c.R < 0.3f) ++blue;
            if (c.R > 0.8f && c.G > 0.8f && c.B > 0.8f) ++white;
        }
    EXPECT_GT(blue, 200) << "the UI panel covers the 3D box";
    EXPECT_GT(white, 50) << "the label's text is drawn on the panel";

}
