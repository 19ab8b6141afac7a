#include "engine/app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace engine {
namespace {

// Finite numbers only: "nan" and "inf" parse as doubles but mean nothing as a duration or speed.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Digits only, and in range: strtoull would wrap "-1" and saturate an overflow silently.
bool ParseU64(const std::string& text, uint64_t& out) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    uint64_t value = std::strtoull(text.c_str(), &end, 10);
    if (!end || *end != '\0' || errno == ERANGE) return false;
    out = value;
    return true;
}

} // namespace

std::string HelpText() {
    return "usage: ironescort [flags]\n"
           "  --headless          no window, no GL, no audio\n"
           "  --offscreen         render without a display\n"
           "  --data-dir DIR      where saves, the log and analytics go\n"
           "  --content-dir DIR   where scenes, templates and assets are read from\n"
           "  --ads PROFILE       ad stand-in profile: fill, nofill, flaky, offline, or a JSON file\n"
           "  --seed N            seed of the random source (default 1)\n"
           "  --max-seconds S     quit after S seconds of game time\n"
           "  --speed X           headless: X game seconds per real second, or 'max'\n"
           "  --script FILE       drive input from a script\n"
           "  --screenshot FILE   write a PNG of the last frame on exit\n"
           "  --log-level LEVEL   debug, info, warning, error or off\n"
           "  --check-content     load every scene, template and asset file, then exit\n"
           "  --help              this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& o) {
    auto fail = [](std::string message) { return ParseResult{ParseResult::Error, std::move(message)}; };
    using ValueFlag = std::function<bool(const std::string&)>;
    const std::map<std::string, ValueFlag> valueFlags = {
        {"--data-dir", [&](const std::string& v) { o.DataDir = v; return !v.empty(); }},
        {"--content-dir", [&](const std::string& v) { o.ContentDir = v; return !v.empty(); }},
        {"--ads", [&](const std::string& v) { o.AdsProfile = v; return !v.empty(); }},
        {"--seed", [&](const std::string& v) { return ParseU64(v, o.Seed); }},
        {"--max-seconds",
         [&](const std::string& v) {
             double s;
             if (!ParseDouble(v, s) || s < 0) return false;
             o.MaxSeconds = s;
             return true;
         }},
        {"--speed",
         [&](const std::string& v) {
             if (v == "max") {
                 o.Speed = 0;
                 return true;
             }
             return ParseDouble(v, o.Speed) && o.Speed > 0;
         }},
        {"--script", [&](const std::string& v) { o.ScriptPath = v; return !v.empty(); }},
        {"--screenshot", [&](const std::string& v) { o.ScreenshotPath = v; return !v.empty(); }},
        {"--log-level", [&](const std::string& v) { return Log::ParseLevel(v, o.Level); }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return {ParseResult::Help, HelpText()};
        if (a == "--headless") {
            o.Mode = RunMode::Headless;
            continue;
        }
        if (a == "--check-content") {
            o.CheckContent = true;
            continue;
        }
        if (a == "--offscreen") {
            o.Mode = RunMode::Offscreen;
            continue;
        }
        std::string name = a, value;
        bool inlineValue = false;
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        auto it = valueFlags.find(name);
        if (it == valueFlags.end()) return fail("unknown flag '" + a + "' (see --help)");
        if (!inlineValue) {
            // "--data-dir --headless" lost its value; taking the next flag as one would hide that.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return fail("flag '" + name + "' needs a value");
            value = args[++i];
        }
        if (!it->second(value)) return fail("bad value '" + value + "' for flag '" + name + "'");
    }
    return {};
}

std::string ResolveDataDir(const AppOptions& options) {
    if (!options.DataDir.empty()) return options.DataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ironescort";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ironescort";
    return "ironescort-data";
}

} // namespace engine
