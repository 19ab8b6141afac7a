#pragma once
// VirtualDisplay: a private X server (Xvfb) for one test, for what only a real window shows. Xvfb
// picks a free display itself and reports it once it accepts clients, so tests running side by
// side never share one. The server is stopped with the object.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

class VirtualDisplay {
public:
    // A screen of `width`×`height`; Ok() tells whether the server came up.
    explicit VirtualDisplay(int width = 720, int height = 1280) {
        int fds[2];
        if (pipe(fds) != 0) {
            _error = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            _pid = -1;
            close(fds[0]);
            _error =
                "cannot start Xvfb (" + std::string(std::strerror(spawned)) + "): run scripts/install-deps";
            return;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            _error = "Xvfb did not report a display within 15 s";
        else
            _name = ":" + number;
    }
    ~VirtualDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ok() const { return !_name.empty(); }
    // ":3"; empty when the server did not start.
    const std::string& Name() const { return _name; }
    const std::string& Error() const { return _error; }

private:
    pid_t _pid = -1;
    std::string _name;
    std::string _error;
};

} // namespace testing_support
