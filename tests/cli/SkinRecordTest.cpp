// The equipped-skin record as the game itself reads it at start-up, on a data dir written before
// the run: a pair naming no skin is kept aside and replaced by common 0, a good one stays.
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using clitest::Game;
using clitest::RunToEnd;
using clitest::TempDir;

// The test's temp folder is itself the data dir, so the store lies directly in it.
std::string Store(const TempDir& data) {
    return data / "prefs.sqlite3";
}

clitest::RunResult RunHeadless(const TempDir& data) {
    return RunToEnd(Game({"--headless", "--max-seconds", "2", "--speed", "max", "--data-dir", data.Path()}), data);
}

// A line must hold both "error" and `what`, so one that merely names the key does not count.
int ErrorLinesNaming(const std::string& text, const std::string& what) {
    int n = 0;
    for (const std::string& line : clitest::Lines(text))
        if (line.find("error") != std::string::npos && line.find(what) != std::string::npos) ++n;
    return n;
}

// Rarity 7 goes in without an index, and the game must write both halves of the pair. The inner
// braces close the store before the game opens it, and the -1 defaults tell a missing key from a
// stored 0.
TEST(SkinRecord, ARarityNoSkinHasIsKeptAsideAndCommonZeroIsWorn) {
    TempDir data("skin-rarity-7");
    { engine::PrefsStore(Store(data)).SetInt("SkinRarity", 7); }
    const clitest::RunResult run = RunHeadless(data);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    // The quotes keep a mention of SkinRarity.corrupt from matching.
    EXPECT_EQ(ErrorLinesNaming(run.Stderr, "\"SkinRarity\""), 1) << run.Stderr;
    engine::PrefsStore store(Store(data));
    EXPECT_EQ(store.GetInt("SkinRarity.corrupt", -1), 7);
    EXPECT_EQ(store.GetInt("SkinRarity", -1), 0);
    EXPECT_EQ(store.GetInt("SkinIndex", -1), 0);
}

TEST(SkinRecord, AnOwnedRareSkinStaysEquipped) {
    TempDir data("skin-rare-2");
    {
        engine::PrefsStore store(Store(data));
        store.SetInt("SkinRarity", 1);
        store.SetInt("SkinIndex", 2);
        // Marks the skin of rarity 1 and index 2 as owned; the key ends in those two numbers.
        store.SetInt("Item_1_2", 1);
    }
    const clitest::RunResult run = RunHeadless(data);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_EQ(ErrorLinesNaming(run.Stderr, "Skin"), 0) << run.Stderr;
    engine::PrefsStore store(Store(data));
    EXPECT_EQ(store.GetInt("SkinRarity", -1), 1);
    EXPECT_EQ(store.GetInt("SkinIndex", -1), 2);
    EXPECT_FALSE(store.HasKey("SkinRarity.corrupt"));
    EXPECT_EQ(store.GetInt("Item_1_2", -1), 1);
}

} // namespace
