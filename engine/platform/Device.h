#pragma once
// Device: the device services the game reaches: external links, network reachability, the local
// date, frame pacing and quitting.
//
// Links: only https links are opened, through the link opener program (xdg-open) started
// directly with the URL as its one argument, never through a shell; anything else is refused
// with a logged error. In record mode (headless runs, tests) the command is recorded instead
// of launched. Reachability is a stand-in setting (reachable unless set otherwise, e.g. by the
// `offline` ads profile). The date is the local calendar date unless a test fixes it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/LocalDate.h"

namespace engine::platform {

enum class NetworkReachability { NotReachable, Reachable };
enum class LinkMode { Launch, Record };

class Device {
public:
    // --- Links. ---
    // True when the link was accepted (launched or recorded); false when refused or the opener
    // could not be started (both logged).
    static bool OpenUrl(const std::string& url);
    // Whether OpenUrl would accept `url`: https, a host, no spaces or control characters.
    static bool IsOpenableUrl(const std::string& url);
    static void SetLinkMode(LinkMode mode);
    static LinkMode GetLinkMode();
    // The program started for a link (found on PATH); "xdg-open" by default.
    static void SetLinkOpener(std::string program);
    // The argument vectors of accepted links, in order (both modes).
    static const std::vector<std::vector<std::string>>& LinkLaunches();

    // --- Network. ---
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // --- Date. ---
    static LocalDate Today();
    // Fixes Today() to `date` (tests); nullopt returns to the clock.
    static void SetToday(std::optional<LocalDate> date);

    // --- Application settings (forwarded to engine::Time). ---
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static void SetVSyncCount(int count);
    static int VSyncCount();
    static void SetTimeScale(float scale);

    // --- Quit. ---
    // The application installs the handler; Quit without one logs a warning.
    static void SetQuitHandler(std::function<void()> handler);
    static void Quit();

    // Links recorded, reachable, the clock's date, the default opener; the quit handler stays.
    static void Reset();
};

} // namespace engine::platform
