// Every way of quitting the game ends it through the normal teardown with exit code 0: a script's
// `quit`, SIGINT, SIGTERM and SIGHUP headless, and the player closing the window. The records the
// teardown writes are then the same whichever way it came.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "GameProcess.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/VirtualDisplay.h"

namespace {
using namespace clitest;

const char* const RecordKeys[] = {"Commander", "TankUpgrades", "EnvironmentData", "Settings"};

// What the records in a data dir hold; a missing one reads as "(none)".
std::map<std::string, std::string> Records(const std::string& dataDir) {
    engine::PrefsStore store(dataDir + "/prefs.sqlite3");
    std::map<std::string, std::string> records;
    for (const char* key : RecordKeys)
        records[key] = store.HasKey(key) ? store.GetString(key) : "(none)";
    return records;
}

struct QuitCase {
    const char* Name;
    int Signal;  // sent once the game waits for the start button; 0: none
    bool Window; // in a real window on a virtual display, closed like a player closes it
};

// Rows print as their names in test listings.
[[maybe_unused]] void PrintTo(const QuitCase& row, std::ostream* out) {
    *out << row.Name;
}

class Quitting : public testing::TestWithParam<QuitCase> {};

TEST_P(Quitting, EndsThroughTheTeardownWithTheRecordsAScriptQuitWrites) {
    const QuitCase& c = GetParam();
    // The reference: a script's quit, at a moment when the records stand as at start-up (still
    // behind the consent pop-up: the records are read before it and written at the teardown).
    TempDir reference("quit-reference");
    const std::string script = reference.Write("quit.txt", "at 1 quit\n");
    ASSERT_EQ(
        RunToEnd(Game({"--headless", "--speed", "max", "--data-dir", reference / "data", "--script", script}),
                 reference)
            .ExitCode,
        0);
    const auto expected = Records(reference / "data");
    for (const char* key : RecordKeys)
        ASSERT_NE(expected.at(key), "(none)") << key;

    TempDir dir("quit");
    // A fresh data dir waits on the consent pop-up: the script accepts it, as a player would.
    // In a window the game clock follows the wall clock, and a loaded machine draws the first
    // frames of the pop-up late: the click comes well after it has scaled in.
    const std::string accept = dir.Write("accept.txt", "at 3 click ConsentAcceptButton\n");
    std::vector<std::string> args = {"--data-dir", dir / "data", "--script", accept};
    std::vector<std::string> env;
    std::unique_ptr<testing_support::VirtualDisplay> display;
    if (c.Window) {
        display = std::make_unique<testing_support::VirtualDisplay>();
        ASSERT_TRUE(display->Ok()) << display->Error();
        env = {"DISPLAY=" + display->Name(), "SDL_VIDEODRIVER=x11"};
    } else {
        args.insert(args.begin(), "--headless"); // paced at real time: it waits to be ended
    }
    GameProcess game(Game(args), dir / "stderr.txt", env);
    ASSERT_TRUE(game.WaitForLine("state: WaitStartGameState")) << game.Stderr();
    if (c.Signal) game.Signal(c.Signal);
    if (c.Window) {
        EXPECT_EQ(RunToEnd({CLOSE_WINDOW_EXE, "Iron Escort"}, dir, env).ExitCode, 0);
    }
    EXPECT_EQ(game.Wait(60), 0) << game.Stderr();
    EXPECT_EQ(Records(dir / "data"), expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, Quitting,
                         testing::Values(QuitCase{"Sigint", SIGINT, false},
                                         QuitCase{"Sigterm", SIGTERM, false},
                                         QuitCase{"Sighup", SIGHUP, false},
                                         QuitCase{"WindowClosed", 0, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
