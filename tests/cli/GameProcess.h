#pragma once
// GameProcess: the `ironescort` executable run as a user runs it, for what only the process as a
// whole shows: its exit code, its stderr, how it ends on a signal or a closed window. stderr goes
// to a file, which WaitForLine polls.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace clitest {

inline std::string Slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A folder of its own under the temp dir, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name) {
        _path = (std::filesystem::temp_directory_path() /
                 ("ironescort-cli-" + name + "-" + std::to_string(::getpid()) + "-" +
                  std::to_string(Counter()++)))
                    .string();
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }
    // Writes `text` to `name` (folders made as needed); returns the file's path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(_path) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
    std::string _path;
};

// The game's command line: the executable, then `args`.
inline std::vector<std::string> Game(std::vector<std::string> args) {
    args.insert(args.begin(), IRONESCORT_EXE);
    return args;
}

class GameProcess {
public:
    // Starts `argv` (see Game); `env` entries ("NAME=value") are added to the test's environment.
    // stderr goes to `stderrFile`, stdout to /dev/null.
    GameProcess(std::vector<std::string> argv, const std::string& stderrFile,
                const std::vector<std::string>& env = {})
        : _stderr(stderrFile) {
        _pid = fork();
        if (_pid == 0) {
            int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int null = open("/dev/null", O_RDWR);
            dup2(err, 2);
            dup2(null, 1);
            dup2(null, 0);
            for (const std::string& e : env)
                putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> raw;
            for (std::string& a : argv)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            execvp(raw[0], raw.data());
            _exit(127);
        }
    }
    ~GameProcess() {
        if (_pid > 0 && !_done) {
            kill(_pid, SIGKILL);
            Wait(10);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void Signal(int signal) const { kill(_pid, signal); }
    // Waits for the process to end; its exit code, 128 + the signal that ended it, or -1 when
    // it was still running after `seconds` (then it is killed).
    int Wait(double seconds = 120) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (waitpid(_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(_pid, SIGKILL);
                waitpid(_pid, &status, 0);
                _done = true;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        _done = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Waits until stderr holds a line starting with `prefix`; false after `seconds` or an exit.
    bool WaitForLine(const std::string& prefix, double seconds = 120) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            for (const std::string& line : Lines(Slurp(_stderr)))
                if (line.rfind(prefix, 0) == 0) return true;
            if (Exited()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string Stderr() const { return Slurp(_stderr); }

private:
    // Whether the process has ended, without reaping it (Wait does that).
    bool Exited() const {
        siginfo_t info{};
        return waitid(P_PID, id_t(_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
    }

    std::string _stderr;
    pid_t _pid = -1;
    bool _done = false;
};

// Runs `argv` to its end; its exit code and stderr.
struct RunResult {
    int ExitCode = -1;
    std::string Stderr;
};
inline RunResult RunToEnd(const std::vector<std::string>& argv, const TempDir& dir,
                          const std::vector<std::string>& env = {}) {
    GameProcess game(argv, dir / "stderr.txt", env);
    RunResult r;
    r.ExitCode = game.Wait();
    r.Stderr = game.Stderr();
    return r;
}

} // namespace clitest
