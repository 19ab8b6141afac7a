/*
 * Reports events through EventReportClient and ProgressionAnalytics and compares the JSON lines
 * that reach the disk. Both clients write through the AnalyticsLog singleton, which the fixture
 * points at a file in a fresh temporary directory. EventReportClient holds its lines until Flush
 * while ProgressionAnalytics writes immediately, so the order in the file can differ from the
 * order of the calls. The clients, the log path and the game clock are shared by the whole
 * process, so SetUp puts them in a known state before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/EventReportClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ProgressionAnalytics.h"

namespace engine::platform::test {
namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
protected:
    // The clock is reset because reported lines carry the game time and the tests expect it to
    // begin at 0.0. Clear drops events an earlier test left buffered, which would otherwise reach
    // this test's file at its next Flush.
    void SetUp() override {
        Time::Reset();
        _dir = fs::temp_directory_path() /
               ("ironescort-analytics-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Path = (_dir / "analytics.jsonl").string();
        AnalyticsLog::Instance().SetPath(Path);
        EventReportClient::Instance().Clear();
        ProgressionAnalytics::Instance().Reset();
        ProgressionAnalytics::Instance().Initialize();
    }
    void TearDown() override {
        EventReportClient::Instance().Clear();
        // Taking the log off this file before the directory goes keeps later writes in the process
        // from aiming at a deleted folder.
        AnalyticsLog::Instance().SetPath({});
        fs::remove_all(_dir);
        Time::Reset();
    }

    // A file that does not exist gives an empty vector, because getline fails at once on a stream
    // that did not open.
    std::vector<std::string> FileLines() const {
        std::ifstream in(Path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Runs whole frames of 1/60 s. Adding 0.5 rounds to the nearest frame instead of truncating,
    // so 1.5 s gives int(90.5) = 90 frames.
    void AdvanceGameSeconds(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i)
            _loop.RunFrame(1.0 / 60.0);
    }

    std::string Path;

private:
    fs::path _dir;
    FrameLoop _loop;
};

TEST_F(AnalyticsTest, EventLinesKeepParameterOrderTypesAndTheGameTime) {
    auto& events = EventReportClient::Instance();
    events.Report("video_ads_available", {{"ad_type", "interstitial.mine.defused"},
                                          {"placement", "mine_defused"},
                                          {"result", "success"},
                                          {"connection", true}});
    AdvanceGameSeconds(1.5);
    events.Report("lvl_finish", {{"lvl_number", 3}, {"result", "lose"}, {"play_time", 390}});
    // Keys out of alphabetical order show that parameters stay as listed. The float 0.1f has to
    // print as 0.1, not as the longer digits of its widened double, and the inner quotes have to
    // come out escaped.
    events.Report("mixed", {{"z", 0.1f}, {"a", -2}, {"m", false}, {"q", "say \"hi\""}});
    events.Report("empty");
    events.Flush();
    // The first line still says 0.0 although it is written at 1.5 s: the time is taken at Report,
    // not at Flush.
    EXPECT_EQ(
        FileLines(),
        (std::vector<std::string>{
            R"({"client":"events","name":"video_ads_available","params":{"ad_type":"interstitial.mine.defused","placement":"mine_defused","result":"success","connection":true},"t":0.0})",
            R"({"client":"events","name":"lvl_finish","params":{"lvl_number":3,"result":"lose","play_time":390},"t":1.5})",
            R"({"client":"events","name":"mixed","params":{"z":0.1,"a":-2,"m":false,"q":"say \"hi\""},"t":1.5})",
            R"({"client":"events","name":"empty","params":{},"t":1.5})",
        }));
}

TEST_F(AnalyticsTest, EventsWaitForFlushWhileProgressionEventsAreWrittenAtOnce) {
    auto& events = EventReportClient::Instance();
    auto& progression = ProgressionAnalytics::Instance();
    events.Report("session_count", {{"session_count", 1}});
    EXPECT_EQ(events.BufferedCount(), 1u);
    // Report alone does not even create the file.
    EXPECT_FALSE(fs::exists(Path));

    progression.ProgressionEvent(ProgressionStatus::Start, "game_start");
    progression.ResourceEvent(ResourceFlow::Source, "Tokens", 25.0f, "Upgrade", "Armor");
    progression.ProgressionEvent(ProgressionStatus::Complete, "lvl_finish");
    EXPECT_EQ(FileLines().size(), 3u);

    events.Flush();
    events.Flush(); // an empty buffer writes nothing
    EXPECT_EQ(events.BufferedCount(), 0u);
    // session_count was reported first but lands last, because it waited for Flush. The float
    // 25.0f keeps its decimal point, unlike the integer 1.
    EXPECT_EQ(
        FileLines(),
        (std::vector<std::string>{
            R"({"client":"progression","name":"game_start","params":{"status":"start"},"t":0.0})",
            R"({"client":"progression","name":"resource","params":{"flow":"source","currency":"Tokens","amount":25.0,"item_type":"Upgrade","item_id":"Armor"},"t":0.0})",
            R"({"client":"progression","name":"lvl_finish","params":{"status":"complete"},"t":0.0})",
            R"({"client":"events","name":"session_count","params":{"session_count":1},"t":0.0})",
        }));
}

TEST_F(AnalyticsTest, TheFileIsAppendedToAcrossRuns) {
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // client appends after it.
    std::ofstream(Path) << "{\"earlier\":1}\n";
    EventReportClient::Instance().Report("reg_day", {{"reg_day", "27/12/26"}});
    EventReportClient::Instance().Flush();
    ASSERT_EQ(FileLines().size(), 2u);
    EXPECT_EQ(FileLines()[0], "{\"earlier\":1}");
}

TEST_F(AnalyticsTest, RepeatedInitialiseIsHarmless) {
    // SetUp has already initialised the client, so these are the second and third calls. Had each
    // call added another writer, the single event below would give several lines.
    auto& progression = ProgressionAnalytics::Instance();
    progression.Initialize();
    progression.Initialize();
    EXPECT_TRUE(progression.IsInitialized());
    progression.ProgressionEvent(ProgressionStatus::Start, "game_start");
    EXPECT_EQ(FileLines().size(), 1u);
}

TEST_F(AnalyticsTest, AnUnwritableFileNeverThrowsAndIsReportedOnce) {
    // The first path lies in a folder that does not exist and the second is itself a directory, so
    // neither can be opened as a file for writing.
    for (const std::string& bad :
         {Path + ".missing-dir/analytics.jsonl", fs::temp_directory_path().string()}) {
        SCOPED_TRACE(bad);
        AnalyticsLog::Instance().SetPath(bad);
        int errors = Log::ErrorCount();
        // Three writes are attempted here, two by Flush and one by the progression client, yet the
        // error count may rise by just one. The second path expects its own error, so SetPath has
        // to re-arm the report.
        EXPECT_NO_THROW({
            EventReportClient::Instance().Report("a", {{"x", 1}});
            EventReportClient::Instance().Flush();
            EventReportClient::Instance().Report("b");
            EventReportClient::Instance().Flush();
            ProgressionAnalytics::Instance().ProgressionEvent(ProgressionStatus::Start, "game_start");
        });
        EXPECT_EQ(Log::ErrorCount(), errors + 1);
        // Events are dropped when their write fails, so repeated failures do not make the buffer
        // grow.
        EXPECT_EQ(EventReportClient::Instance().BufferedCount(), 0u);
    }
}

TEST_F(AnalyticsTest, ThePlatformWritesToTheDataDirAndFlushesAtShutdown) {
    // This is the fixture's own directory, so the file Platform chooses is the one FileLines
    // reads.
    fs::path dataDir = fs::path(Path).parent_path();
    PlatformSettings settings;
    settings.DataDir = dataDir.string();
    Platform::Configure(settings);
    EXPECT_EQ(AnalyticsLog::Instance().Path(), (dataDir / "analytics.jsonl").string());
    EventReportClient::Instance().Report("days_in_game", {{"days_in_game", 0}});
    EXPECT_TRUE(FileLines().empty());
    Platform::Shutdown();
    EXPECT_EQ(FileLines(),
              (std::vector<std::string>{
                  R"({"client":"events","name":"days_in_game","params":{"days_in_game":0},"t":0.0})"}));
}

} // namespace
} // namespace engine::platform::test
