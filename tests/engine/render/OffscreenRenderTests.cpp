// Rendering with no display: SDL's offscreen driver through Mesa EGL, checked by screenshot.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/fx/LineRenderer.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/PixelImage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Renders small scenes in an offscreen window and judges them by pixels read back from a PNG. The
// fixture opens the window, builds the RenderSystem on it and registers both with a FrameLoop; a
// test fills the shared scene, and Shoot asks for a screenshot, runs one frame and loads the file.
// Pixels are found by projecting world points through the test's own camera, as image rows count
// from the bottom like screen coordinates. Colours are compared by ratios and wide limits, not
// exact values. Brightness adds the three channels, so black is 0 and white 3.
float Brightness(const Color& c) { return c.R + c.G + c.B; }

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = Window::Open({WindowMode::Offscreen, 540, 960, "test"}, error);
        // A fatal failure leaves SetUp at once. GoogleTest then skips the test body but still runs
        // TearDown, which copes with a window and renderer that were never made.
        ASSERT_TRUE(window) << error;
        render = std::make_unique<RenderSystem>(*window);
        Scene::SetActive(&scene);
        loop.SetScene(&scene);
        loop.AddSystem(window.get());
        loop.AddSystem(render.get());
    }
    void TearDown() override {
        // The scene is detached before anything is released, and the renderer goes before the
        // window because it was built on a reference to it.
        loop.SetScene(nullptr);
        Scene::SetActive(nullptr);
        render.reset();
        window.reset();
        Screen::SetSize(540, 960);
    }

    // The directory is shared by these tests and is not removed afterwards, so the last pictures
    // stay there to be looked at.
    std::string ShotPath(const char* name) {
        auto dir = std::filesystem::temp_directory_path() / "ironescort-render-tests";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }

    PixelImage Shoot(const char* name) {
        std::string path = ShotPath(name);
        // Without this, a frame that wrote nothing would pass on the picture of an earlier run.
        std::filesystem::remove(path);
        // The request only takes effect in a frame, so it has to come before RunFrame, and the
        // file must be complete when RunFrame returns.
        render->RequestScreenshot(path);
        loop.RunFrame(1.0 / 60);
        PixelImage image;
        std::string error;
        // An ASSERT cannot be used in a function that returns a value, so a failed load still
        // returns an image. Callers that read pixels can check its width first.
        EXPECT_TRUE(PixelImage::LoadPng(path, image, error)) << error;
        return image;
    }

    SceneObject& Add(const char* name, PrimitiveType shape, Material* material, const Vector3& position) {
        SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<MeshRenderer>(shape, material);
        return o;
    }

    Camera& AddCamera() {
        SceneObject& o = scene.CreateObject("Camera");
        o.GetTransform().SetPosition({0, 5, -7});
        o.GetTransform().LookAt({0, 0.5f, 0});
        return o.AddComponent<Camera>();
    }

    Scene scene{"Render"};
    FrameLoop loop;
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> render;
};

TEST_F(OffscreenRender, LitBoxOnAPlaneWithALine) {
    Material ground{Color(0.6f, 0.6f, 0.6f, 1)};
    Material red{Color(0.9f, 0.1f, 0.1f, 1)};
    Add("Ground", PrimitiveType::Plane, &ground, {0, 0, 0});
    Add("Box", PrimitiveType::Box, &red, {0, 0.5f, 0});
    // The sun shines toward +x and down at 45°, so the box's shadow falls on the ground at +x.
    SceneObject& sun = scene.CreateObject("Sun");
    // The direction need not have unit length: (1, -1, 0) is 1.41 long.
    sun.GetTransform().SetForward(Vector3(1, -1, 0));
    sun.AddComponent<DirectionalLight>();
    auto& line = scene.CreateObject("Line").AddComponent<LineRenderer>();
    // Raised 0.05 above the plane so that the line does not lie at the same depth as the ground.
    line.SetPositions(std::vector<Vector3>{{-2, 0.05f, -2}, {2, 0.05f, -2}});
    line.SetStartWidth(0.3f);
    line.SetEndWidth(0.3f);
    line.SetStartColor(Color(0, 0, 1, 1));
    line.SetEndColor(Color(0, 0, 1, 1));
    Camera& camera = AddCamera();
    camera.ClearColor = Color(0, 1, 0, 1);

    loop.RunFrame(1.0 / 60);
    PixelImage image = Shoot("lit-box.png");
    ASSERT_EQ(image.Width, 540);
    ASSERT_EQ(image.Height, 960);

    auto at = [&](const Vector3& world) {
        Vector3 s = camera.WorldToScreenPoint(world);
        return image.At(int(s.x), int(s.y));
    };
    // The front face looks along -z, at right angles to the sun's direction (1, -1, 0), so no
    // direct light reaches it, while the top meets the sun at 45°.
    Color front = at({0, 0.4f, -0.5f}), top = at({0, 1, 0}), line_ = at({0, 0.05f, -2});
    // The box is 1 high and the sun stands at 45°, so its shadow runs from x = 0.5 to 1.5: x = 1
    // is inside it and x = -1.5 is on the sunny side. Row 955 looks only about 3° below the
    // horizontal and meets ground level some 95 units ahead, far beyond the plane's edge at z = 5.
    Color shadowed = at({1, 0, 0}), lit = at({-1.5f, 0, 0}), sky = image.At(270, 955);
    EXPECT_GT(front.R, 2 * front.G) << "the box is red where its centre projects";
    EXPECT_GT(front.R, 2 * front.B);
    EXPECT_GT(Brightness(top), 1.3f * Brightness(front)) << "the top faces the sun, the front is in its own shade";
    EXPECT_GT(Brightness(lit), 1.3f * Brightness(shadowed)) << "the box shadows the ground beside it";
    EXPECT_GT(line_.B, 2 * line_.R) << "the blue line is drawn over the ground";
    EXPECT_GT(sky.G, 0.9f);
    EXPECT_LT(sky.R + sky.B, 0.1f) << "beyond the plane the camera's clear colour shows";
}

TEST_F(OffscreenRender, SeeThroughAndUnlitMaterialsAndSwaps) {
    Material red{Color(1, 0, 0, 1)}, blue{Color(0, 0, 1, 1)};
    Material glass{Color(1, 1, 1, 0.5f)};
    // Unlit, so the pane's white does not depend on where the light comes from.
    glass.Lit = false;
    // The base colour is black, so light adds nothing to it and the green can only come from the
    // emission.
    Material glow{Color(0, 0, 0, 1), Color(0, 1, 0, 1)};
    SceneObject& wall = Add("Wall", PrimitiveType::Quad, &red, {0, 0, 10});
    // At depth 10 the view reaches 5.8 up and down and 3.25 to the sides, so a wall 40 across
    // fills the whole picture.
    wall.GetTransform().SetLocalScale({40, 40, 1});
    Add("Pane", PrimitiveType::Quad, &glass, {-1, 0, 5});
    Add("Lamp", PrimitiveType::Sphere, &glow, {1.5f, 0, 5});
    SceneObject& cam = scene.CreateObject("Camera");
    Camera& camera = cam.AddComponent<Camera>();

    PixelImage image = Shoot("materials.png");
    auto at = [&](const Vector3& world) {
        Vector3 p = camera.WorldToScreenPoint(world);
        return image.At(int(p.x), int(p.y));
    };
    Color pane = at({-1, 0, 5}), lamp = at({1.5f, 0, 5});
    // Half white over the red wall (lit by the default sun at some angle): more green and blue
    // than the bare wall, and still redder than the rest.
    Color bare = at({-3, 0, 10});
    EXPECT_GT(pane.G, bare.G + 0.3f);
    EXPECT_GT(pane.R, pane.G);
    EXPECT_GT(lamp.G, 0.9f) << "emission shows at full strength";
    EXPECT_LT(lamp.R + lamp.B, 0.1f);

    wall.GetComponent<MeshRenderer>()->SwapMaterial(&red, &blue);
    // The lambda holds image by reference, so after this assignment it reads the new picture.
    image = Shoot("materials-swapped.png");
    Color swapped = at({-3, 0, 10});
    EXPECT_GT(swapped.B, 2 * swapped.R) << "the swapped material is drawn from the next frame on";
}

TEST_F(OffscreenRender, ManyBoxesDrawInAFewBatchedCalls) {
    Material a{Color(0.9f, 0.5f, 0.1f, 1)}, b{Color(0.1f, 0.5f, 0.9f, 1)};
    Add("Ground", PrimitiveType::Plane, &a, {0, 0, 0});
    // Lays out 20 columns from x = -10 to 9 and 10 rows from z = 0 to 9: box 47 stands at x = 7 -
    // 10 = -3 in row z = 2.
    for (int i = 0; i < 200; ++i) Add("Box", PrimitiveType::Box, i % 2 ? &a : &b, {float(i % 20) - 10, 0.5f, float(i / 20)});
    AddCamera();
    loop.RunFrame(1.0 / 60);
    // 200 boxes and the plane, counted once although they are drawn in two passes. The outer boxes
    // count too, even though they stand outside the view.
    EXPECT_EQ(render->Stats().Instances, 201);
    // Boxes and plane, each once for the shadow map and once on screen, whatever the colours.
    EXPECT_LE(render->Stats().DrawCalls, 4);
}

TEST_F(OffscreenRender, WithoutACameraTheFrameIsCleared) {
    Material a;
    Add("Box", PrimitiveType::Box, &a, {0, 0, 5});
    PixelImage image = Shoot("no-camera.png");
    // The picture is still written at full size; what is missing without a camera is the drawing,
    // hence zero draw calls below.
    ASSERT_EQ(image.Width, 540);
    Color c = image.At(270, 480);
    EXPECT_LT(Brightness(c), 0.05f);
    EXPECT_EQ(render->Stats().DrawCalls, 0);
}

TEST_F(OffscreenRender, F3ShowsTheDeveloperOverlayInTheTopLeftCorner) {
    Camera& camera = AddCamera();
    // White gives the largest contrast to a dark panel. The sampled pixel (11, 949) is 11 from the
    // left and 10 below the top row, 959.
    camera.ClearColor = Color(1, 1, 1, 1);
    PixelImage hidden = Shoot("overlay-hidden.png");
    EXPECT_GT(Brightness(hidden.At(11, 949)), 2.9f);

    // A key press arrives in the input phase, after the window has started the input frame.
    struct PressF3 : IFrameSystem {
        // Read anew in each input phase, so clearing it below releases the key for the second
        // frame. The overlay has to stay visible after the release, not just while the key is
        // down.
        bool Held = true;
        uint32_t Phases() const override { return uint32_t(FramePhase::Input); }
        void RunPhase(FramePhase) override { Input::SetKey("f3", Held); }
    } press;
    loop.AddSystem(&press);
    loop.RunFrame(1.0 / 60); // the panel sizes itself to its text in its first frame
    press.Held = false;
    PixelImage shown = Shoot("overlay-shown.png");
    // The loop was given a pointer to a local object, so it must be taken out before that object
    // goes out of scope.
    loop.RemoveSystem(&press);
    EXPECT_TRUE(render->Developer().Visible());
    EXPECT_LT(Brightness(shown.At(11, 949)), 2.5f) << "the overlay's dark panel covers the corner";
    EXPECT_GT(Brightness(shown.At(500, 20)), 2.9f) << "and nothing else";
}

} // namespace
} // namespace engine
