#pragma once
// The executable's flags. Parsing never exits: it reports what was wrong in one line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

enum class RunMode { Windowed, Offscreen, Headless };

struct AppOptions {
    RunMode Mode = RunMode::Windowed;
    std::string DataDir;    // empty: $XDG_DATA_HOME/ironescort or ~/.local/share/ironescort
    std::string ContentDir; // empty: the build's content/ folder, or content/ beside the executable
    std::string AdsProfile = "fill";
    uint64_t Seed = 1;
    // Seconds of simulated run time (the frame clock before time scale), so that a run paused
    // at time scale 0, waiting on a pop-up, still ends; headless this is frames / frame rate.
    std::optional<double> MaxSeconds;
    double Speed = 1.0;     // game seconds per real second, headless; 0 means as fast as possible
    std::string ScriptPath;
    std::string ScreenshotPath;
    LogLevel Level = LogLevel::Info;
    bool CheckContent = false; // load every content file, report, and exit
    // The game's developer tools (cheats panel, frame-rate label, debug keys): off unless asked
    // for, since they write to the same saves the player plays on.
    bool DevTools = false;
};

struct ParseResult {
    enum Kind { Run, Help, Error } Outcome = Run;
    std::string Message; // the error line, or the help text
};

ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& options);
std::string HelpText();

// The data directory as the options and environment give it (not created).
std::string ResolveDataDir(const AppOptions& options);

} // namespace engine
