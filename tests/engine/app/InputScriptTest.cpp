/*
 * Tests timed input scripts from text to effect. The first tests need no scene: they parse text,
 * check key names and load files, comparing error messages word for word. The rest use a fixture
 * that adds a parsed script to a FrameLoop as a system, runs frames of 1/60 s and looks at button
 * clicks, the gamepad stick, held keys and the collected failures. The loop is given a plain
 * pointer to the script, so each of these tests removes it from the loop before the script is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/InputScript.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Input.h"
#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

TEST(InputScript, ParsesEveryCommand) {
    std::string error;
    auto cmds = InputScript::Parse("# a comment\n\nat 0 click Canvas/Start\nat 0.5 axis 1 -0.5\n"
                                   "at 1 walk-to Flagpole\nat 1 key space\nat 2 screenshot out.png\nat 3 quit\n",
                                   "s.txt", error);
    // Stops the test here on a parse error, since the lines below read through cmds.
    ASSERT_TRUE(cmds) << error;
    ASSERT_EQ(cmds->size(), 6u);
    EXPECT_EQ((*cmds)[0].Name, "Canvas/Start");
    // Comments and blank lines count: the first command stands on the third line of the text.
    EXPECT_EQ((*cmds)[0].Line, 3);
    EXPECT_EQ((*cmds)[1].Axis, Vector2(1, -0.5f));
    EXPECT_EQ((*cmds)[5].Type, ScriptCommand::Kind::Quit);
}

// Each text has one mistake, and the whole message must match, with file name and line number. The
// cases also fix what is checked first: a bad time is reported as a malformed line before the
// command is looked at.
TEST(InputScript, ReportsMalformedLinesWithTheirNumber) {
    // 10 MB, to show that a message quotes only the first 40 characters and an ellipsis.
    const std::string huge(10 << 20, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"at 1 jump\n", "s.txt:1: unknown command 'jump'"},
        {"\nclick Start\n", "s.txt:2: expected 'at <seconds> <command>'"},
        {"at x click A\n", "s.txt:1: expected 'at <seconds> <command>'"},
        {"at 1 axis 1\n", "s.txt:1: 'axis' needs two numbers from -1 to 1"},
        {"at 1 click\n", "s.txt:1: 'click' needs a name"},
        {"at 2 quit\nat 1 quit\n", "s.txt:2: times must not go backwards"},
        {"at 1\n", "s.txt:1: missing command after the time"},
        // Numbers read as the flags read them: decimal, finite, whole words.
        {"at 0x10 quit\n", "s.txt:1: expected 'at <seconds> <command>'"},
        {"at 1e400 quit\n", "s.txt:1: expected 'at <seconds> <command>'"},
        {"at nan quit\n", "s.txt:1: expected 'at <seconds> <command>'"},
        {"at -1 quit\n", "s.txt:1: expected 'at <seconds> <command>'"},
        {"at 1 axis 1e39 0\n", "s.txt:1: 'axis' needs two numbers from -1 to 1"},
        {"at 1 axis 0x1 0\n", "s.txt:1: 'axis' needs two numbers from -1 to 1"},
        {"at 1 axis 2 0\n", "s.txt:1: 'axis' needs two numbers from -1 to 1"},
        // Keys are names of real keys, like buttons are names of real buttons.
        {"at 1 key NoSuchKey\n", "s.txt:1: unknown key 'NoSuchKey' (" + std::string(Input::KeyNames) + ")"},
        {"at 1 key f13\n", "s.txt:1: unknown key 'f13' (" + std::string(Input::KeyNames) + ")"},
        // A 10 MB name or command is quoted short.
        {"at 1 key " + huge + "\n",
         "s.txt:1: unknown key '" + std::string(40, 'x') + "\u2026' (" + Input::KeyNames + ")"},
        {"at 1 " + huge + "\n", "s.txt:1: unknown command '" + std::string(40, 'x') + "\u2026'"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "s.txt", error)) << text.substr(0, 80);
        EXPECT_EQ(error, expected);
        // Counted in bytes, and including the list of key names that an unknown key brings along;
        // a much longer list would break this limit.
        EXPECT_LT(error.size(), 200u);
    }
}

TEST(InputScript, KnowsEveryKeyTheGameReads) {
    for (const char* key :
         {"a", "z", "0", "9", "left", "right", "up", "down", "space", "escape", "return", "f1", "f12"})
        EXPECT_TRUE(Input::IsKeyName(key)) << key;
    // Names are case-sensitive and exact: function keys run from f1 to f12, with no leading zero
    // and nothing after the number.
    for (const char* key : {"", "A", "aa", "f0", "f01", "f13", "shift", "Space", "f1x"})
        EXPECT_FALSE(Input::IsKeyName(key)) << key;
}

TEST(InputScript, OnlyARegularFileOfAtMostOneMegabyteIsAScript) {
    // The process id keeps parallel runs out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("ironescort-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string big = (dir / "big.txt").string(), good = (dir / "good.txt").string();
    // One byte above 1 MB (1048576), the smallest size that has to be refused.
    std::ofstream(big) << std::string((1 << 20) + 1, '#');
    std::ofstream(good) << "at 1 quit\n";
    // /dev/zero never ends, so a loader that simply read to the end of the file would not return;
    // the kind of file has to be checked first.
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file"},
        {dir.string(), dir.string() + ": not a regular file"},
        {(dir / "none.txt").string(), (dir / "none.txt").string() + ": no such file"},
        {big, big + ": larger than 1 MB"},
    };
    for (const auto& [path, expected] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, error)) << path;
        EXPECT_EQ(error, expected);
    }
    std::string error;
    // Shows that the refusals above come from the files and not from a loader that refuses
    // everything.
    EXPECT_TRUE(InputScript::Load(good, error)) << error;
    std::filesystem::remove_all(dir);
}

namespace {
// One scene and one frame loop, with script failures gathered as text instead of ending anything.
struct ScriptFixture : ::testing::Test {
    Scene scene{"script"};
    FrameLoop loop;
    std::vector<std::string> failures;

    void SetUp() override {
        // Time and Input are static, so what earlier tests left behind is cleared before the scene
        // is used.
        Time::Reset();
        Input::Reset();
        // A fixed size, so that hit testing works on the same layout in every run.
        Screen::SetSize(540, 960);
        Scene::SetActive(&scene);
        loop.SetScene(&scene);
    }
    void TearDown() override {
        // The active scene is a static pointer to a member of this fixture and must not outlive
        // it.
        Scene::SetActive(nullptr);
        Input::Reset();
    }
    // Parses the text, sends failures to the list and adds the script to the loop. The caller owns
    // the result and has to keep it alive until it has called RemoveSystem.
    std::unique_ptr<InputScript> Start(const char* text) {
        std::string error;
        auto cmds = InputScript::Parse(text, "s.txt", error);
        EXPECT_TRUE(cmds) << error;
        auto script = std::make_unique<InputScript>(std::move(*cmds), "s.txt");
        script->OnFailure = [this](const std::string& m) { failures.push_back(m); };
        loop.AddSystem(script.get());
        return script;
    }
    // Gives every button the same size and leaves its position alone. Two buttons under one parent
    // therefore overlap, and the later one lies on top.
    Button& MakeButton(const char* name, SceneObject& parent) {
        SceneObject& o = scene.CreateObject(name, &parent);
        o.AddComponent<UiRect>().SizeDelta = {200, 100};
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60);
    }
};
} // namespace

// Three clicks at 0.1, 0.2 and 0.3 s, with the covering button switched between them. The first is
// found by bare name, the second by its path, and the third names nothing.
TEST_F(ScriptFixture, ClicksGoThroughHitTesting) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UiRect>();
    int clicks = 0;
    MakeButton("StartGameButton", canvas).OnClick.AddListener([&] { ++clicks; });
    Button& cover = MakeButton("Cover", canvas); // drawn above: takes the press
    auto script = Start("at 0.1 click StartGameButton\nat 0.2 click Canvas/Cover\nat 0.3 click Missing\n");
    // Hidden for the first click, which would otherwise be stopped by the cover.
    cover.GetSceneObject().SetActive(false);
    // 10 frames reach about 0.17 s, past the first click but short of the second; the next 10
    // reach about 0.33 s, past both others.
    Run(10);
    EXPECT_EQ(clicks, 1);
    cover.GetSceneObject().SetActive(true);
    Run(10);
    // Only the missing name has failed, so the click on the cover found its button once that was
    // active again.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "s.txt:3: no button named 'Missing'");
    loop.RemoveSystem(script.get());
}

TEST_F(ScriptFixture, ACoveredButtonFailsWithItsLine) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UiRect>();
    MakeButton("StartGameButton", canvas);
    MakeButton("Cover", canvas);
    auto script = Start("at 0 click StartGameButton\n");
    Run(2);
    ASSERT_EQ(failures.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks how the message begins.
    // The script gave a bare name, but the message shows the full path.
    EXPECT_EQ(failures[0].rfind("s.txt:1: button 'Canvas/StartGameButton' is not the top-most", 0), 0u) << failures[0];
    loop.RemoveSystem(script.get());
}

// Moves avatar and target by hand and checks which way the stick points. Nothing here turns the
// stick into movement, so each position holds until the test sets another.
TEST_F(ScriptFixture, WalkToSteersUntilWithinOneUnit) {
    SceneObject& avatar = scene.CreateObject("Commander");
    // The component marks the object that walk-to steers; the script names only the target.
    avatar.AddComponent<ScriptAvatar>();
    SceneObject& flag = scene.CreateObject("Flagpole");
    flag.GetTransform().SetPosition({10, 0, 0});
    auto script = Start("at 0 walk-to Flagpole\n");
    Run(1);
    // The target is 10 units away, yet the stick reads 1: it gives a direction, not a distance.
    EXPECT_EQ(Input::GamepadStick(), Vector2(1, 0)); // ground-plane x maps to the axis x
    avatar.GetTransform().SetPosition({0, 0, 0});
    flag.GetTransform().SetPosition({0, 5, -4});
    Run(1);
    EXPECT_EQ(Input::GamepadStick(), Vector2(0, -1)); // and z to the axis y; height ignored
    // What is left is 0.5 in x and 0.5 in z, about 0.71 units and so within one, although the flag
    // stands 5 units higher.
    avatar.GetTransform().SetPosition({0.5f, 0, -3.5f});
    Run(2);
    EXPECT_EQ(Input::GamepadStick(), Vector2(0, 0));
    // Reaching the target ends the command, and as the only one it ends the script.
    EXPECT_TRUE(script->Finished());
    EXPECT_TRUE(failures.empty());
    loop.RemoveSystem(script.get());
}

TEST_F(ScriptFixture, ANameThatNamesNothingFailsWithItsLineQuotedShort) {
    // With an avatar present, the walk-to case can fail only because of its target.
    scene.CreateObject("Commander").AddComponent<ScriptAvatar>();
    const std::string nowhere(5000, 'n');
    const std::pair<std::string, std::string> cases[] = {
        {"at 0 walk-to Nowhere\n", "s.txt:1: no object named 'Nowhere'"},
        {"\nat 0 click " + nowhere + "\n", "s.txt:2: no button named '" + std::string(40, 'n') + "\u2026'"},
    };
    for (const auto& [text, expected] : cases) {
        failures.clear();
        auto script = Start(text.c_str());
        // Commands at time 0 are run in the first frame, so one is enough.
        Run(1);
        // Compares the whole list: exactly one failure, not one for each attempt.
        EXPECT_EQ(failures, std::vector<std::string>{expected});
        loop.RemoveSystem(script.get());
    }
}

// An axis command lasts until another replaces it, while a key press is over by the next frame.
TEST_F(ScriptFixture, AxisIsHeldUntilChangedAndKeysRelease) {
    auto script = Start("at 0 axis 0.5 0.5\nat 0 key space\nat 0.5 axis 0 0\n");
    Run(1);
    EXPECT_EQ(Input::GamepadStick(), Vector2(0.5f, 0.5f));
    EXPECT_TRUE(Input::KeyHeld("space"));
    Run(1);
    EXPECT_FALSE(Input::KeyHeld("space"));
    EXPECT_EQ(Input::GamepadStick(), Vector2(0.5f, 0.5f));
    // Brings the total to 42 frames or 0.7 s, past the command at 0.5 s that centres the stick.
    Run(40);
    EXPECT_EQ(Input::GamepadStick(), Vector2(0, 0));
    loop.RemoveSystem(script.get());
}
