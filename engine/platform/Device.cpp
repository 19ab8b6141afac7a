/*
 * Serves links, reachability, the date and quitting from one file-level state, and passes frame
 * pacing straight on to Time. OpenUrl checks a link first, then either records the command or
 * starts the opener process, depending on the link mode. The setters replace parts of the state,
 * and Reset puts back all of it but the quit handler.
 */
#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"

extern char** environ;

namespace engine::platform {
namespace {

// Record is the starting mode, so no process is launched until SetLinkMode asks for it.
struct DeviceState {
    LinkMode Mode = LinkMode::Record;
    std::string Opener = "xdg-open";
    std::vector<std::vector<std::string>> Launches;
    NetworkReachability Reachability = NetworkReachability::Reachable;
    std::optional<LocalDate> FixedToday;
    std::function<void()> QuitHandler;
};

DeviceState g;

// Starts the opener with argv as given (no shell, so nothing in the URL is interpreted) and
// reaps it on a detached thread so no zombie is left behind.
bool Spawn(const std::vector<std::string>& args) {
    // The pointers borrow the strings in args, which must stay unchanged until the spawn call
    // returns. The list has to end in a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc goes to strerror, not errno.
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Error("device: cannot start '{0}' to open a link: {1}", args[0], std::strerror(rc));
        return false;
    }
    // The thread copies pid because it outlives this call. The opener's exit status is discarded:
    // true means that it started, not that the link was shown.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, and giving up then would leave the child unreaped.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

namespace {

// Why `url` may not be opened, or null when it may.
const char* RefusalReason(const std::string& url) {
    static const std::string scheme = "https://";
    // This length check keeps the indexing in the loop below within the string.
    if (url.size() < scheme.size()) return "only https links are opened";
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return "only https links are opened";
    if (url.size() == scheme.size()) return "the link has no host";
    char first = url[scheme.size()];
    if (first == '/' || first == '?' || first == '#') return "the link has no host";
    // Bytes from 0x80 up are accepted, so UTF-8 text in a link passes.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "the link contains spaces or control characters";
    return nullptr;
}

} // namespace

bool Device::IsOpenableUrl(const std::string& url) {
    return RefusalReason(url) == nullptr;
}

bool Device::OpenUrl(const std::string& url) {
    if (const char* reason = RefusalReason(url)) {
        Log::Error("device: refusing to open '{0}': {1}", url, reason);
        return false;
    }
    std::vector<std::string> args = {g.Opener, url};
    if (g.Mode == LinkMode::Record) {
        Log::Info("device: open link {0} (recorded, not launched)", url);
        g.Launches.push_back(std::move(args));
        return true;
    }
    // Returns before the launch is stored, so LinkLaunches holds no link whose opener failed to
    // start.
    if (!Spawn(args)) return false;
    Log::Info("device: opened link {0}", url);
    g.Launches.push_back(std::move(args));
    return true;
}

void Device::SetLinkMode(LinkMode mode) {
    g.Mode = mode;
}
LinkMode Device::GetLinkMode() {
    return g.Mode;
}
void Device::SetLinkOpener(std::string program) {
    g.Opener = std::move(program);
}
// Refers to the live list: a later OpenUrl can add to it and Reset empties it, so copy it to keep
// a snapshot.
const std::vector<std::vector<std::string>>& Device::LinkLaunches() {
    return g.Launches;
}

NetworkReachability Device::InternetReachability() {
    return g.Reachability;
}
void Device::SetInternetReachability(NetworkReachability reachability) {
    g.Reachability = reachability;
}

LocalDate Device::Today() {
    if (g.FixedToday) return *g.FixedToday;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 5 March 2024 arrives as 124, 2, 5.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Device::SetToday(std::optional<LocalDate> date) {
    g.FixedToday = date;
}

void Device::SetTargetFrameRate(int fps) {
    Time::SetTargetFrameRate(fps);
}
int Device::TargetFrameRate() {
    return Time::TargetFrameRate();
}
void Device::SetVSyncCount(int count) {
    Time::SetVSyncCount(count);
}
int Device::VSyncCount() {
    return Time::VSyncCount();
}
void Device::SetTimeScale(float scale) {
    Time::SetTimeScale(scale);
}

void Device::SetQuitHandler(std::function<void()> handler) {
    g.QuitHandler = std::move(handler);
}

void Device::Quit() {
    if (!g.QuitHandler) {
        Log::Warning("device: quit requested with no application running");
        return;
    }
    g.QuitHandler();
}

// Frame rate, VSync and time scale belong to Time and keep their values here.
void Device::Reset() {
    g.Mode = LinkMode::Record;
    g.Opener = "xdg-open";
    g.Launches.clear();
    g.Reachability = NetworkReachability::Reachable;
    g.FixedToday.reset();
}

} // namespace engine::platform
