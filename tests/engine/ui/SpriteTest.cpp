// Sprites: PNG files under the content folder's sprites/, named by images, checked when content
// loads, drawn over the element with its rotation; and elements turned about their pivot.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/loop/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/OffscreenUi.h"

using namespace engine;

namespace {

// A content folder with a sprites/ of its own: Left red, right blue ("Halves"), 8 x 8.
class SpriteContent : public ::testing::Test {
protected:
    // The members declared below are already built when this body runs, so dir and registry can be
    // used here. The sprite root is global; the old one is kept so that the destructor can put it
    // back.
    SpriteContent() {
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "sprites" / "ui");
        RegisterUiTypes(registry);
        previousRoot = SpriteLibrary::Root();
        SpriteLibrary::SetRoot((dir / "sprites").string());
        PixelImage halves{8, 8, std::vector<uint8_t>(8 * 8 * 4)};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Four bytes per pixel, row by row: x = 5, y = 1 starts at byte (8 + 5) * 4 = 52.
                // Green is never written and stays 0 from the vector's initial fill.
                uint8_t* p = &halves.Pixels[size_t(y * 8 + x) * 4];
                p[0] = x < 4 ? 255 : 0;
                p[2] = x < 4 ? 0 : 255;
                p[3] = 255;
            }
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(halves.SavePng((dir / "sprites" / "ui" / "Halves.png").string()));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(dir / "sprites" / "Broken.png") << "not a picture";
    }
    ~SpriteContent() override {
        SpriteLibrary::SetRoot(previousRoot);
        std::filesystem::remove_all(dir);
    }
    // Overwrites scenes/Main.json with a canvas holding one image that names the sprite. Within
    // this fixture and its tests the method's name hides the scene class, which is why they write
    // engine::Scene.
    void Scene(const std::string& sprite) {
        std::ofstream(dir / "scenes" / "Main.json")
            << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}],
                 "children": [{"name": "Icon", "components": [{"type": "UiRect"}, {"type": "Image", "Sprite": ")"
            << sprite << R"("}]}]}]})";
    }
    // The error of loading the scene, or "" when it loads.
    std::string LoadError() {
        // Store and scene live for this call only, so no case sees objects loaded by the one
        // before. Exceptions other than ContentError are not caught and fail the test.
        ContentStore store(registry, dir.string());
        engine::Scene scene("sprites");
        try {
            store.LoadScene(scene, "Main");
        } catch (const ContentError& e) {
            return e.what();
        }
        return {};
    }

    // The process id keeps test processes that run at the same time out of each other's folder,
    // which the destructor deletes whole.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ironescort-sprites-" + std::to_string(getpid()));
    TypeRegistry registry;
    std::string previousRoot;
};

} // namespace

TEST_F(SpriteContent, AnImageNamingNoSpriteFileIsAContentErrorWithFileAndPath) {
    struct Case {
        const char* Sprite;
        const char* Reason; // "" when the scene loads
    };
    // A sprite name is a path below the sprite root without its extension. Climbing out with "..",
    // a leading slash, a doubled slash and a written ".png" are refused as names, while a
    // well-formed name without a file gets a different reason.
    const Case cases[] = {
        {"ui/Halves", ""},
        {"", ""},
        {"ui/Missing", "no sprite file"},
        {"../scenes/Main", "is not a plain name"},
        {"/etc/passwd", "is not a plain name"},
        {"ui//Halves", "is not a plain name"},
        {"ui/Halves.png", "is not a plain name"},
    };
    for (const Case& c : cases) {
        Scene(c.Sprite);
        std::string error = LoadError();
        if (!*c.Reason) {
            EXPECT_EQ(error, "") << c.Sprite;
            continue;
        }
        // The Image is the second component of Icon, after its UiRect, hence components[1].
        EXPECT_NE(error.find("scenes/Main.json: objects[0].children[0].components[1].Sprite: "),
                  std::string::npos)
            << c.Sprite << ": " << error;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Sprite << ": " << error;
    }
    Scene("ui/Missing");
    EXPECT_NE(LoadError().find((dir / "sprites" / "ui" / "Missing.png").string()), std::string::npos)
        << "the error names the file it looked for";
}

TEST_F(SpriteContent, SpritesAreReadOnceAndABrokenOneReadsAsNone) {
    const PixelImage* halves = SpriteLibrary::Get("ui/Halves");
    ASSERT_NE(halves, nullptr);
    EXPECT_EQ(halves->Width, 8);
    EXPECT_GT(halves->At(0, 0).R, 0.9f);
    // Compares addresses, not pixels: a second read into a new image would fail here.
    EXPECT_EQ(SpriteLibrary::Get("ui/Halves"), halves) << "kept, not read again";
    // An unreadable file and a refused name both come back as null, so a caller has one case to
    // handle.
    EXPECT_EQ(SpriteLibrary::Get("Broken"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("../x"), nullptr);
}

namespace {

// A 1080x1920 screen: canvas units are pixels.
struct UiTurn : ::testing::Test {
    engine::Scene scene{"turn"};
    SceneObject* canvas = nullptr;
    void SetUp() override {
        // The screen size is global, so TearDown puts 540 x 960 back for the tests that follow.
        Screen::SetSize(1080, 1920);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UiRect>();
    }
    void TearDown() override { Screen::SetSize(540, 960); }
    // Both anchors sit on the parent's bottom-left corner, so pos is where the pivot lands,
    // measured from that corner, and size is the full size.
    SceneObject& Rect(const std::string& name, SceneObject& parent, Vector2 pos, Vector2 size,
                      Vector2 pivot) {
        SceneObject& o = scene.CreateObject(name, &parent);
        auto& r = o.AddComponent<UiRect>();
        r.AnchorMin = r.AnchorMax = {0, 0};
        r.Pivot = pivot;
        r.AnchoredPosition = pos;
        r.SizeDelta = size;
        return o;
    }
    // Items come in drawing order, a parent before its children and an earlier sibling before a
    // later one, so the tests can index them by the order of creation.
    std::vector<UiDrawItem> Items() {
        std::vector<UiDrawItem> items;
        CollectUiDrawList(scene, items);
        return items;
    }
};

// The tolerance absorbs the rounding that rotation by sine and cosine leaves behind.
void ExpectNear(const Vector2& a, const Vector2& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

} // namespace

TEST_F(UiTurn, AnElementAndItsChildrenTurnAboutItsPivotWhileHitBoxesStayUnturned) {
    // A 200 x 100 panel with its pivot at its bottom-left corner (100, 100), turned a quarter
    // counter-clockwise; a 20 x 20 child at the panel's far corner turns with it.
    SceneObject& panel = Rect("Panel", *canvas, {100, 100}, {200, 100}, {0, 0});
    auto& image = panel.AddComponent<Image>();
    // The fixture makes no such file: the list is only collected, not drawn, and a sprite name is
    // enough to get texture coordinates.
    image.Sprite = "ui/Anything";
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    SceneObject& child = Rect("Child", panel, {180, 80}, {20, 20}, {0, 0});
    child.AddComponent<Image>();

    std::vector<UiDrawItem> items = Items();
    ASSERT_EQ(items.size(), 2u);
    const UiDrawItem& p = items[0];
    ASSERT_EQ(p.Points.size(), 4u);
    // Corners run counter-clockwise from the bottom-left. A quarter turn takes an offset (x, y)
    // from the pivot to (-y, x): the top-right corner's (200, 100) becomes (-100, 200), which is
    // (0, 300) on the screen.
    ExpectNear(p.Points[0], {100, 100}, "the pivot stays");
    ExpectNear(p.Points[1], {100, 300}, "the bottom-right corner turns up");
    ExpectNear(p.Points[2], {0, 300}, "the top-right corner");
    ExpectNear(p.Points[3], {0, 100}, "the top-left corner");
    ASSERT_EQ(p.Uvs.size(), 4u) << "a sprite carries its texture coordinates";
    // Texture v runs downwards from the top of the picture, opposite to canvas y, so the
    // bottom-left corner has v = 1.
    ExpectNear(p.Uvs[0], {0, 1}, "bottom-left of the picture");
    ExpectNear(p.Uvs[2], {1, 0}, "top-right of the picture");
    // The child's box (280..300, 180..200) turns about the panel's pivot.
    ExpectNear(items[1].Points[0], {20, 280}, "the child turns with its parent");
    EXPECT_TRUE(items[1].Uvs.empty()) << "no sprite, no texture coordinates";

    // Layout and hits stay unturned.
    UiBox box = panel.GetComponent<UiRect>()->ScreenBox();
    ExpectNear(box.Min, {100, 100}, "hit box min");
    ExpectNear(box.Max, {300, 200}, "hit box max");
    // This point lies in the unturned box but outside the drawn shape, which covers x 0 to 100, so
    // a hit test that followed the rotation would miss it.
    EXPECT_EQ(scene.EnsureSystem<EventSystem>().HitTest({250, 150}).Target, &image);
}

TEST_F(UiTurn, TurnedTextsCarryTheirTurnAndUnturnedOnesNone) {
    SceneObject& label = Rect("Label", *canvas, {500, 500}, {200, 100}, {0.5f, 0.5f});
    label.AddComponent<Text>().SetText("GO");
    SceneObject& still = Rect("Still", *canvas, {100, 100}, {200, 100}, {0.5f, 0.5f});
    still.AddComponent<Text>().SetText("STAY");
    label.GetTransform().SetLocalEulerAngles({0, 0, 180});
    std::vector<UiDrawItem> items = Items();
    ASSERT_EQ(items.size(), 2u);
    // A text keeps its own box and carries the rotation as a transform. (450, 480) is (-50, -20)
    // from the pivot, and half a turn makes that (50, 20).
    ExpectNear(items[0].Turn.Apply({450, 480}), {550, 520}, "half a turn about the centre (500, 500)");
    EXPECT_TRUE(items[1].Turn.IsIdentity());
}

TEST_F(UiTurn, RoundedCornersOfATurnedImageComeAsItsOutline) {
    SceneObject& knob = Rect("Knob", *canvas, {100, 100}, {100, 100}, {0.5f, 0.5f});
    // A radius of half the side makes the 100 x 100 box a circle around its pivot.
    knob.AddComponent<Image>().CornerRadius = 50;
    knob.GetTransform().SetLocalEulerAngles({0, 0, 30});
    std::vector<UiDrawItem> items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_GT(items[0].Points.size(), 8u);
    // The rounding is already in the points, so the radius must be zero or the corners would be
    // described twice.
    EXPECT_EQ(items[0].CornerRadius, 0.0f);
    for (const Vector2& p : items[0].Points)
        EXPECT_NEAR(glm::length(p - Vector2(100, 100)), 50.0f, 0.5f)
            << "a circle stays a circle when it turns";
}

// Every sprite the drawing script committed loads.
TEST(Sprites, ContentSpritesLoad) {
    const char* dir = std::getenv("IRONESCORT_CONTENT_DIR");
    // Without the variable the test is skipped, but a variable naming a folder without sprites/
    // fails.
    if (!dir) GTEST_SKIP() << "IRONESCORT_CONTENT_DIR is not set (ctest sets it)";
    const std::filesystem::path sprites = std::filesystem::path(dir) / "sprites";
    ASSERT_TRUE(std::filesystem::exists(sprites)) << sprites;
    int count = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(sprites)) {
        if (e.path().extension() != ".png") continue;
        PixelImage image;
        std::string error;
        EXPECT_TRUE(PixelImage::LoadPng(e.path().string(), image, error)) << error;
        EXPECT_GT(image.Width, 0) << e.path();
        ++count;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(count, 0);
}

TEST_F(SpriteContent, OffscreenASpriteIsDrawnTintedAndTurned) {
    std::string error;
    test::OffscreenUi offscreen("sprites");
    if (!offscreen.Open(error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    engine::Scene& scene = offscreen.Scene;
    SceneObject& cam = scene.CreateObject("Camera");
    // Black adds nothing to any channel, so the colours read below come from the pictures alone.
    cam.AddComponent<Camera>().ClearColor = Color(0, 0, 0, 1);
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UiRect>();
    // Two 400 x 400 pictures (200 x 200 pixels on this half-size screen): one as it is, tinted
    // by a half-bright white, one turned half round.
    auto picture = [&](const char* name, Vector2 at, float degrees, Color tint) {
        // The pivot is left at its default, the centre, so `at` is the centre of the picture and
        // the half turn keeps it in place.
        SceneObject& o = scene.CreateObject(name, &canvas);
        auto& r = o.AddComponent<UiRect>();
        r.AnchorMin = r.AnchorMax = {0, 0};
        r.AnchoredPosition = at;
        r.SizeDelta = {400, 400};
        auto& image = o.AddComponent<Image>();
        image.Sprite = "ui/Halves";
        image.Color = tint;
        o.GetTransform().SetLocalEulerAngles({0, 0, degrees});
    };
    picture("Plain", {300, 1400}, 0, Color(0.5f, 0.5f, 0.5f, 1));
    picture("Turned", {300, 500}, 180, Color(1, 1, 1, 1));

    PixelImage shot = offscreen.Shot(error);
    // Shot returns an empty image when the frame could not be read back; sampling it would be
    // meaningless, so the test stops here.
    ASSERT_GT(shot.Width, 0) << error;
    // Plain: centre at (150, 700) pixels; its left half red, right half blue, at half brightness.
    Color left = shot.At(100, 700), right = shot.At(200, 700);
    // The tint multiplies the picture: full red times 0.5 reads as 0.5. The picture covers x 50 to
    // 250, so samples at 100 and 200 stay 50 pixels away from the seam and the edges. Rows count
    // up from the bottom like canvas units: 1400 / 2 = 700.
    EXPECT_NEAR(left.R, 0.5f, 0.06f);
    EXPECT_LT(left.B, 0.1f);
    EXPECT_NEAR(right.B, 0.5f, 0.06f);
    EXPECT_LT(right.R, 0.1f);
    // Turned: centre at (150, 250); half a turn puts the blue half on the left.
    Color turnedLeft = shot.At(100, 250), turnedRight = shot.At(200, 250);
    // The tint here is white, so the colours keep full strength and only their sides are swapped.
    EXPECT_GT(turnedLeft.B, 0.9f);
    EXPECT_LT(turnedLeft.R, 0.1f);
    EXPECT_GT(turnedRight.R, 0.9f);
}
