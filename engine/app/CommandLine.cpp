/*
 * Turns the argument list into AppOptions and works out where the game's data goes.
 * ParseCommandLine walks the arguments once, left to right: bare switches are matched inline,
 * while flags with a value go through a table whose readers write straight into the caller's
 * options. A repeated flag therefore overrides the earlier one, and a parse that ends in an error
 * or in help keeps what was set before it. ResolveDataDir works on the options afterwards and
 * falls back to the environment.
 */
#include "engine/app/CommandLine.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "engine/core/Format.h"

namespace engine {
namespace {

// Headless pacing: below this one frame would take more than a second and a half of real time
// (and far below it the wait overflows the clock); above it pacing means nothing ('max' is there).
constexpr double MinSpeed = 0.01;
constexpr double MaxSpeed = 10000;

} // namespace

// The speed limits and the default seed are typed out by hand here, so a change to MinSpeed,
// MaxSpeed or AppOptions has to be repeated in this text.
std::string HelpText() {
    return "usage: ironescort [flags]\n"
           "  --headless          no window, no GL, no audio\n"
           "  --offscreen         render without a display\n"
           "  --data-dir DIR      where saves, the log and analytics go\n"
           "  --content-dir DIR   where scenes, templates and assets are read from\n"
           "  --ads PROFILE       ad stand-in profile: fill, nofill, flaky, offline, or a JSON file\n"
           "  --seed N            seed of the random source (default 1)\n"
           "  --max-seconds S     quit after S seconds of game time\n"
           "  --speed X           headless: X game seconds per real second (0.01 to 10000), or 'max'\n"
           "  --script FILE       drive input from a script\n"
           "  --screenshot FILE   write a PNG of the last frame on exit\n"
           "  --log-level LEVEL   debug, info, warning, error or off\n"
           "  --check-content     load every scene, template, asset and clip, then exit\n"
           "  --dev-tools         developer mode: the cheats panel (F2), the frame-rate label, key P\n"
           "  --help              this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& o) {
    auto fail = [](std::string message) { return ParseResult{ParseResult::Error, std::move(message)}; };
    // Each flag that takes a value: how it reads it, and what it expects (for the error line).
    struct ValueFlag {
        std::function<bool(const std::string&)> Read;
        const char* Expects;
    };
    // A flag whose value is any text but none.
    auto text = [](std::string& field) {
        // Captures the option field itself by reference and stores before testing, so "--script="
        // is an error that also leaves ScriptPath empty.
        return [&field](const std::string& v) {
            field = v;
            return !v.empty();
        };
    };
    // Built anew on each call because the readers refer to `o`; the table must not outlive it.
    const std::map<std::string, ValueFlag> valueFlags = {
        {"--data-dir", {text(o.DataDir), "a folder"}},
        {"--content-dir", {text(o.ContentDir), "a folder"}},
        {"--ads", {text(o.AdsProfile), "a profile name or file"}},
        {"--seed", {[&](const std::string& v) { return ParseNumber(v, o.Seed); }, "a whole number from 0"}},
        {"--max-seconds",
         {[&](const std::string& v) {
              double s;
              // The number goes into a local first, so a refused value leaves MaxSeconds as it
              // was.
              if (!ParseNumber(v, s) || s < 0) return false;
              o.MaxSeconds = s;
              return true;
          },
          "a number of seconds from 0"}},
        {"--speed",
         {[&](const std::string& v) {
              if (v == "max") {
                  // Zero means unpaced and comes only from 'max': "--speed 0" lies below MinSpeed
                  // and is refused.
                  o.Speed = 0;
                  return true;
              }
              double x;
              if (!ParseNumber(v, x) || x < MinSpeed || x > MaxSpeed) return false;
              o.Speed = x;
              return true;
          },
          "a number from 0.01 to 10000, or 'max'"}},
        {"--script", {text(o.ScriptPath), "a file"}},
        {"--screenshot", {text(o.ScreenshotPath), "a file"}},
        {"--log-level",
         {[&](const std::string& v) { return Log::ParseLevel(v, o.Level); },
          "debug, info, warning, error or off"}},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help ends the parse at once: later arguments are not looked at, but a mistake before it
        // is reported instead.
        if (a == "--help" || a == "-h") return {ParseResult::Help, HelpText()};
        if (a == "--headless") {
            o.Mode = RunMode::Headless;
            continue;
        }
        if (a == "--check-content") {
            o.CheckContent = true;
            continue;
        }
        if (a == "--dev-tools") {
            o.DevTools = true;
            continue;
        }
        if (a == "--offscreen") {
            o.Mode = RunMode::Offscreen;
            continue;
        }
        std::string name = a, value;
        bool inlineValue = false;
        // Splits at the first '=', so "--data-dir=/tmp/a=b" gives the value "/tmp/a=b". Switches
        // were compared whole above, so "--headless=1" gets this far and is reported as unknown.
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        auto it = valueFlags.find(name);
        if (it == valueFlags.end()) return fail("unknown flag '" + Excerpt(a) + "' (see --help)");
        if (!inlineValue) {
            // "--data-dir --headless" lost its value; taking the next flag as one would hide that.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return fail("flag '" + name + "' needs a value");
            // Steps past the value so that the loop does not read it as a flag. A value with a
            // single dash, such as -5, reaches the reader; one starting with "--" has to be given
            // in the '=' form.
            value = args[++i];
        }
        if (!it->second.Read(value))
            return fail("bad value '" + Excerpt(value) + "' for flag '" + name + "' (expected " +
                        it->second.Expects + ")");
    }
    return {};
}

// The first source that is not empty wins, and a variable set to nothing counts as unset. The last
// resort is relative to the working directory.
std::string ResolveDataDir(const AppOptions& options) {
    if (!options.DataDir.empty()) return options.DataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ironescort";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ironescort";
    return "ironescort-data";
}

} // namespace engine
