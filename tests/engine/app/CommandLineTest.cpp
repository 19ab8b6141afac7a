// The executable's flags: what each good flag sets, and a one-line reason naming every bad one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/CommandLine.h"

using namespace engine;

namespace {

using Args = std::vector<std::string>;

// Parses each argument list into fresh options and lets the case's own check look at the fields it
// cares about. Both spellings occur, "--flag value" and "--flag=value".
TEST(CommandLine, GoodFlagsSetTheirOptions) {
    struct Case {
        Args args;
        std::function<bool(const AppOptions&)> check;
    };
    const Case cases[] = {
        {{},
         [](const AppOptions& o) {
             // With no flags at all the defaults stand: a window, seed 1, no time limit, normal
             // speed and no developer tools.
             return o.Mode == RunMode::Windowed && o.Seed == 1 && !o.MaxSeconds && o.Speed == 1.0 &&
                    !o.DevTools;
         }},
        {{"--headless"}, [](const AppOptions& o) { return o.Mode == RunMode::Headless; }},
        {{"--offscreen"}, [](const AppOptions& o) { return o.Mode == RunMode::Offscreen; }},
        {{"--dev-tools"}, [](const AppOptions& o) { return o.DevTools; }},
        {{"--data-dir", "/tmp/x"}, [](const AppOptions& o) { return o.DataDir == "/tmp/x"; }},
        {{"--data-dir=/tmp/y"}, [](const AppOptions& o) { return o.DataDir == "/tmp/y"; }},
        {{"--content-dir", "c"}, [](const AppOptions& o) { return o.ContentDir == "c"; }},
        {{"--ads", "nofill"}, [](const AppOptions& o) { return o.AdsProfile == "nofill"; }},
        {{"--seed", "18446744073709551615"},
         [](const AppOptions& o) { return o.Seed == 18446744073709551615ull; }},
        {{"--seed", "0"}, [](const AppOptions& o) { return o.Seed == 0; }},
        {{"--max-seconds", "2.5"}, [](const AppOptions& o) { return o.MaxSeconds && *o.MaxSeconds == 2.5; }},
        {{"--max-seconds", "0"}, [](const AppOptions& o) { return o.MaxSeconds && *o.MaxSeconds == 0; }},
        {{"--speed", "4"}, [](const AppOptions& o) { return o.Speed == 4.0; }},
        {{"--speed", "max"}, [](const AppOptions& o) { return o.Speed == 0.0; }},
        {{"--speed=0.5"}, [](const AppOptions& o) { return o.Speed == 0.5; }},
        {{"--speed", "0.01"}, [](const AppOptions& o) { return o.Speed == 0.01; }},
        {{"--speed", "10000"}, [](const AppOptions& o) { return o.Speed == 10000; }},
        {{"--max-seconds", "1e3"}, [](const AppOptions& o) { return o.MaxSeconds && *o.MaxSeconds == 1000; }},
        {{"--max-seconds", ".5"}, [](const AppOptions& o) { return o.MaxSeconds && *o.MaxSeconds == 0.5; }},
        {{"--log-level", "warning"}, [](const AppOptions& o) { return o.Level == LogLevel::Warning; }},
        {{"--log-level", "off"}, [](const AppOptions& o) { return o.Level == LogLevel::Off; }},
        {{"--script", "s.txt", "--screenshot", "out.png"},
         [](const AppOptions& o) { return o.ScriptPath == "s.txt" && o.ScreenshotPath == "out.png"; }},
        {{"--headless", "--seed", "7", "--max-seconds", "5", "--speed", "max"},
         [](const AppOptions& o) {
             // Several flags in one line must each keep their own value, whatever comes before or
             // after them.
             return o.Mode == RunMode::Headless && o.Seed == 7 && *o.MaxSeconds == 5 && o.Speed == 0;
         }},
    };
    for (const Case& k : cases) {
        // Made anew for each case, so no setting carries over from the one before.
        AppOptions o;
        ParseResult r = ParseCommandLine(k.args, o);
        // The arguments in one string, to name the case when a check fails.
        std::string joined;
        for (auto& a : k.args)
            joined += a + " ";
        EXPECT_EQ(r.Outcome, ParseResult::Run) << joined << ": " << r.Message;
        EXPECT_TRUE(k.check(o)) << joined;
    }
}

// Each line must be refused with a message that is short, stays on one line and contains the text
// given with the case.
TEST(CommandLine, BadFlagsFailWithOneLineNamingThem) {
    struct Case {
        Args args;
        // Text that the message has to contain: mostly the flag, sometimes the bad value, as with
        // "12abc", or the allowed range.
        std::string mustName;
    };
    // Some cases guard less plain rules. A flag after "--data-dir" is not swallowed as its value,
    // a seed past the 64-bit maximum is refused rather than wrapped, and a seed takes no exponent
    // although "--max-seconds 1e3" is fine.
    const Case cases[] = {
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--headless", "--bogus=3"}, "--bogus"},
        {{"headless"}, "headless"},
        {{"--seed"}, "--seed"},
        {{"--data-dir", "--headless"}, "--data-dir"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--max-seconds", "-2"}, "--max-seconds"},
        {{"--max-seconds", "soon"}, "soon"},
        {{"--max-seconds", "nan"}, "--max-seconds"},
        {{"--max-seconds", "inf"}, "--max-seconds"},
        {{"--speed", "0"}, "--speed"},
        {{"--speed", "fast"}, "fast"},
        {{"--log-level", "loud"}, "loud"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--data-dir="}, "--data-dir"},
        {{"--headless=1"}, "--headless"},
        // Every number flag reads the same forms: decimal only, finite, the whole value.
        {{"--max-seconds", "0x10"}, "--max-seconds"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--speed", "0x10"}, "--speed"},
        {{"--max-seconds", "+5"}, "--max-seconds"},
        {{"--max-seconds", " 5"}, "--max-seconds"},
        {{"--max-seconds", "5 "}, "--max-seconds"},
        {{"--max-seconds", "1e400"}, "--max-seconds"},
        {{"--seed", "1e3"}, "--seed"},
        {{"--seed", "+1"}, "--seed"},
        // The speed's floor and ceiling.
        {{"--speed", "1e-300"}, "0.01 to 10000"},
        {{"--speed", "1e-9"}, "--speed"},
        {{"--speed", "0.009"}, "--speed"},
        {{"--speed", "10001"}, "--speed"},
        {{"--speed", "-1"}, "--speed"},
        // A huge value or flag is quoted short.
        {{"--max-seconds", std::string(10 << 20, '9') + "x"}, "--max-seconds"},
        {{"--" + std::string(10 << 20, 'x')}, "unknown flag '--xxxx"},
        {{"--log-level", "a\nb"}, "a\\nb"},
    };
    for (const Case& k : cases) {
        AppOptions o;
        ParseResult r = ParseCommandLine(k.args, o);
        // Cut before printing: if a message did carry one of the 10 MB values, the test output
        // would still stay readable.
        const std::string shown = r.Message.substr(0, 300);
        EXPECT_EQ(r.Outcome, ParseResult::Error) << k.mustName.substr(0, 80);
        EXPECT_NE(r.Message.find(k.mustName), std::string::npos) << shown;
        // The case with a real line break in its value shows why this matters: it has to appear as
        // a backslash and an n.
        EXPECT_EQ(r.Message.find('\n'), std::string::npos) << shown;
        // Holds for the 10 MB value and the 10 MB flag as well, so the parser has to shorten what
        // it quotes.
        EXPECT_LT(r.Message.size(), 200u) << shown;
    }
}

// Help wins over running, even behind another valid flag. A flag is looked for in the text only if
// it stands in the list below, so a new one has to be added there by hand.
TEST(CommandLine, HelpListsEveryFlag) {
    AppOptions o;
    ParseResult r = ParseCommandLine({"--seed", "3", "--help"}, o);
    EXPECT_EQ(r.Outcome, ParseResult::Help);
    for (const char* flag :
         {"--headless", "--data-dir", "--seed", "--max-seconds", "--speed", "--log-level", "--dev-tools", "--help"})
        EXPECT_NE(r.Message.find(flag), std::string::npos) << flag;
}

// Walks down the order of precedence by changing the environment step by step, then puts both
// variables back.
TEST(CommandLine, DataDirComesFromTheFlagThenXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied at once, because the pointers from getenv may no longer be valid after setenv or
    // unsetenv.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    AppOptions o;
    // The final 1 makes setenv replace a value that is already there.
    setenv("XDG_DATA_HOME", "/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(ResolveDataDir(o), "/xdg/ironescort");
    // An empty variable counts as unset: the path falls back to the one below HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(ResolveDataDir(o), "/home/player/.local/share/ironescort");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ResolveDataDir(o), "/home/player/.local/share/ironescort");
    // The flag's folder is used as given, with no ironescort folder added, and it wins although
    // HOME is still set.
    o.DataDir = "/explicit";
    EXPECT_EQ(ResolveDataDir(o), "/explicit");
    // Needs no else: if the variable was missing at the start, the unsetenv above has already left
    // it that way.
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (savedHome)
        setenv("HOME", home.c_str(), 1);
    else
        unsetenv("HOME");
}

} // namespace
