// The real game on a data directory it cannot write: a read-only folder (as a user whom file
// modes stop) and a full disk. The player's progress is played either way, and the store on disk
// comes out as it went in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "game/core/SaveLoadService.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;
using testing_support::InChild;
namespace fs = std::filesystem;
using namespace ZorvikGames::Save;

namespace {

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A data dir holding some progress: 12 tokens, the third segment, and the consent given on the way.
std::string DirWithProgress(const std::string& name) {
    std::string dir = FreshDataDir(name);
    engine::Prefs::Open(dir);
    engine::Prefs::SetInt("GDPRPAccept", 1);
    engine::Prefs::SetString("Commander", R"({"TokensInStorage":12})");
    engine::Prefs::SetString("EnvironmentData", R"({"Id":2})");
    engine::Prefs::Close();
    return dir;
}

ISaveLoadService& Saves(GameHarness& game) {
    return game.Scene().GetSystem<engine::di::Container>()->Resolve<ISaveLoadService>();
}

// In the child: the game plays on the saved progress; bits of the result say what did not hold.
int PlaysTheSavedProgress(GameHarness& game) {
    game.Load();
    game.RunUntilState("WaitStartGameState");
    int bad = 0;
    if (Saves(game).GetStorage<CommanderStorage>().CommanderData().TokensInStorage != 12) bad |= 1;
    if (Saves(game).GetStorage<EnvironmentStorage>().EnvironmentData().Id != 2) bad |= 2;
    if (game.States().empty() || game.States().back() != "WaitStartGameState") bad |= 4;
    // A change only teardown would write.
    Saves(game).GetStorage<CommanderStorage>().CommanderData().TokensInStorage = 99;
    return bad;
}

} // namespace

TEST(DataDir, AReadOnlyDataDirPlaysTheProgressSaysSoOnceAndSavesNothing) {
    const std::string dir = DirWithProgress("readonly");
    const std::string store = dir + "/" + engine::Prefs::FileName;
    const std::string before = ReadAll(store);
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(store, readOnly);
    fs::permissions(dir, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    const int failed = InChild([&] {
        testing_support::BecomeNobody();
        int bad = 0;
        {
            GameHarness game(dir);
            bad = PlaysTheSavedProgress(game);
            // The store says so once, and so do the analytics, which cannot be written there either.
            if (game.Errors().size() != 2 ||
                game.Errors()[0].find("nothing will be saved this run") == std::string::npos ||
                game.Errors()[1].find("analytics lines are dropped") == std::string::npos)
                bad |= 8;
        }
        return bad;
    });
    EXPECT_EQ(failed, 0);
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadAll(store), before) << "the store is as it was";
    EXPECT_FALSE(fs::exists(dir + "/log.1.txt"));
    fs::remove_all(dir);
}

TEST(DataDir, ADiskThatFillsDuringPlayLogsEveryFailedSaveAndKeepsTheStore) {
    const std::string dir = DirWithProgress("full");
    const int failed = InChild([&] {
        int bad = 0;
        {
            GameHarness game(dir);
            bad = PlaysTheSavedProgress(game);
            testing_support::FillTheDisk();
            const size_t errors = game.Errors().size();
            game.App().RequestLoadScene("Main"); // teardown writes all four records
            game.RunFrames(1);
            // The two that changed cannot land, and say so (an unchanged record writes nothing).
            std::string logged;
            for (size_t i = errors; i < game.Errors().size(); ++i)
                logged += game.Errors()[i] + "\n";
            for (const char* key : {"writing of 'Commander' failed", "writing of 'TankUpgrades' failed"})
                if (logged.find(key) == std::string::npos) bad |= 8;
        }
        return bad;
    });
    EXPECT_EQ(failed, 0);
    const int errors = engine::Log::ErrorCount();
    engine::Prefs::Open(dir);
    EXPECT_EQ(engine::Log::ErrorCount(), errors) << "the store is still sound";
    EXPECT_EQ(engine::Prefs::GetString("Commander"), R"({"TokensInStorage":12})");
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":2})");
    engine::Prefs::Close();
    fs::remove_all(dir);
}
