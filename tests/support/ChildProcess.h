#pragma once
// Running part of a test in a child process, for what the test process itself must not become:
// an unprivileged user (tests run as root, whom file modes do not stop) or a process whose disk
// is full. The child reports failed checks as bits of its exit code.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Runs `body` (returning 0 when all its checks held) in a child; its exit code, or 128 + the
// signal that ended it.
template <class F> int InChild(F&& body) {
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// From here on this process is the user "nobody" (uid and gid 65534). Child processes only.
inline void BecomeNobody() {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
}

// From here on this process's disk takes no more bytes: every write fails (EFBIG) as on a full
// disk, reads go on. Child processes only.
inline void FillTheDisk() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &none);
}

} // namespace testing_support
