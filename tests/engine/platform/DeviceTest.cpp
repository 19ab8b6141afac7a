/*
 * Exercises the static Device and Haptics services and the LocalDate arithmetic. Link tests pass a
 * URL to OpenUrl and inspect either the command recorded in LinkLaunches or, in launch mode, what
 * a small script received as its arguments. The remaining tests set a value through Device or
 * Haptics and read it back there, in Time or in the log. These services keep their state between
 * calls, so the tests reset them, and failures are measured as a rise in Log::ErrorCount.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"

namespace engine::platform::test {
namespace {

namespace fs = std::filesystem;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    void TearDown() override {
        Device::Reset();
        // A handler may capture a test's local variables by reference, as the quit test does, so
        // it must not outlive that test.
        Device::SetQuitHandler(nullptr);
        Time::Reset();
    }
};

TEST_F(DeviceTest, OnlyHttpsLinksAreOpened) {
    // Besides other schemes, the list holds https links without a host, links containing a space
    // or a newline, and one where https is not at the very start.
    const char* refused[] = {
        "http://example.com/privacy",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "https://",
        "https:///no-host",
        "https://example.com/a b",
        "https://example.com/\nnext",
        "xhttps://example.com",
        "",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        int errors = Log::ErrorCount();
        EXPECT_FALSE(Device::OpenUrl(url));
        EXPECT_EQ(Log::ErrorCount(), errors + 1);
    }
    // A refused link leaves no record, so the list holds just the accepted one afterwards. That
    // link also shows that the scheme is matched without regard to case.
    EXPECT_TRUE(Device::LinkLaunches().empty());
    EXPECT_TRUE(Device::OpenUrl("HTTPS://Example.com/privacy"));
    EXPECT_EQ(Device::LinkLaunches().size(), 1u);
}

TEST_F(DeviceTest, AUrlWithShellMetacharactersIsOneArgumentOfTheOpener) {
    // The text has no literal space, since a space would get the link refused; ${IFS} is what a
    // shell would expand to one.
    const std::string url = "https://example.com/p?a=1&b=$(touch${IFS}x);c=`id`|d>e'\"";
    ASSERT_TRUE(Device::OpenUrl(url));
    ASSERT_EQ(Device::LinkLaunches().size(), 1u);
    EXPECT_EQ(Device::LinkLaunches()[0], (std::vector<std::string>{"xdg-open", url}));
}

// The real launch path: a stand-in opener writes the arguments it received. Had the URL gone
// through a shell, the command substitution would have created `pwned`.
TEST_F(DeviceTest, LaunchingStartsTheOpenerWithoutAShell) {
    fs::path dir = fs::temp_directory_path() / ("ironescort-link-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path opener = dir / "opener", out = dir / "args.txt", pwned = dir / "pwned";
    // The script writes to args.tmp and then renames it, so args.txt appears complete and the
    // polling loop cannot read half of it. The temporary stream closes with this statement, which
    // matters because Linux refuses to execute a file that is still open for writing.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (dir / "args.tmp").string()
                          << "'\nmv '" << (dir / "args.tmp").string() << "' '" << out.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    // Both forms of command substitution are present, $(...) and backticks, each trying to create
    // the same file.
    const std::string url =
        "https://example.com/?q=$(touch${IFS}" + pwned.string() + ");x=`touch${IFS}" + pwned.string() + "`";

    Device::SetLinkMode(LinkMode::Launch);
    Device::SetLinkOpener(opener.string());
    ASSERT_TRUE(Device::OpenUrl(url));
    // The opener is a separate process, so its output may arrive after OpenUrl returns; the wait
    // ends after 500 steps of 10 ms, about 5 s.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out));
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    // One argument equal to the whole URL means nothing was split or expanded on the way.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(pwned));

    // A program that cannot be started has to be noticed before OpenUrl returns, as a false result
    // and one logged error.
    Device::SetLinkOpener((dir / "no-such-opener").string());
    int errors = Log::ErrorCount();
    EXPECT_FALSE(Device::OpenUrl("https://example.com"));
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    fs::remove_all(dir);
}

TEST_F(DeviceTest, ReachabilityDateFramePacingAndQuit) {
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::Reachable);
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);

    LocalDate real = Device::Today();
    EXPECT_TRUE(real.IsValid());
    Device::SetToday(LocalDate{2026, 12, 27});
    EXPECT_EQ(Device::Today(), (LocalDate{2026, 12, 27}));
    Device::SetToday(std::nullopt);
    // Clearing the override returns to the real date. The comparison is not for equality because
    // midnight may pass between the two readings.
    EXPECT_GE(Device::Today(), real);

    // These setters forward to Time, so the values are read back from there. 0.5f is exact in
    // binary, which makes the equality check sound.
    Device::SetTargetFrameRate(60);
    Device::SetVSyncCount(0);
    Device::SetTimeScale(0.5f);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(Time::VSyncCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 0.5f);

    int quits = 0;
    Device::Quit(); // no application: a warning, nothing else
    Device::SetQuitHandler([&] { ++quits; });
    Device::Quit();
    EXPECT_EQ(quits, 1);
}

TEST(LocalDateTest, DaysBetweenCountsCalendarDays) {
    // The result is the second date minus the first, so reversed arguments give a negative count,
    // as in the -1 below.
    EXPECT_EQ(LocalDate::DaysBetween({2026, 12, 25}, {2026, 12, 27}), 2);
    EXPECT_EQ(LocalDate::DaysBetween({2024, 2, 28}, {2024, 3, 1}), 2); // leap year
    EXPECT_EQ(LocalDate::DaysBetween({2026, 1, 1}, {2025, 12, 31}), -1);
    EXPECT_EQ(LocalDate::FromDaysSinceEpoch(LocalDate{2026, 12, 27}.DaysSinceEpoch()),
              (LocalDate{2026, 12, 27}));
    EXPECT_EQ((LocalDate{1970, 1, 1}.DaysSinceEpoch()), 0);
    EXPECT_FALSE((LocalDate{2026, 2, 30}.IsValid()));
    EXPECT_EQ((LocalDate{2026, 3, 7}.ToIsoString()), "2026-03-07");
}

TEST(HapticsTest, TapsPassTheGlobalSwitchAndAreCountedAndLogged) {
    Haptics::Reset();
    std::vector<std::string> lines;
    // The taps are logged at Debug level, so the level has to be lowered before the sink can see
    // them.
    Log::SetLevel(LogLevel::Debug);
    Log::SetSink(
        [](LogLevel level, std::string_view line, void* user) {
            if (level == LogLevel::Debug) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
        },
        &lines);
    EXPECT_TRUE(Haptics::IsHapticsEnabled()); // the plugin's own initial value
    Haptics::Selection();
    Haptics::Success();
    Haptics::SetHapticsEnabled(false);
    // With the switch off these two calls neither count nor log, which is why both counters stay
    // at 1 and the lines end at two.
    Haptics::Selection();
    Haptics::Success();
    // The sink holds a pointer to the local vector, so it is removed before that vector can go out
    // of scope.
    Log::SetSink(nullptr, nullptr);
    Log::SetLevel(LogLevel::Warning);
    EXPECT_EQ(lines, (std::vector<std::string>{"haptics: selection tap (1)", "haptics: success tap (1)"}));
    EXPECT_EQ(Haptics::SelectionCount(), 1u);
    EXPECT_EQ(Haptics::SuccessCount(), 1u);
    Haptics::SetHapticsEnabled(true);
    Haptics::Selection();
    EXPECT_EQ(Haptics::SelectionCount(), 2u);
    Haptics::Reset();
    EXPECT_EQ(Haptics::SelectionCount(), 0u);
}

} // namespace
} // namespace engine::platform::test
