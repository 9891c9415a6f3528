/*
 * Runs work in a forked child when root, passing its result back as the exit status.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCouldNotDrop = 255;

}  // namespace

int AsUnprivileged(const std::function<int()>& work) {
    if (::geteuid() != 0) return work();
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The user goes last: once it is no longer root, the process may not change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(kCouldNotDrop);
        ::_exit(work() & 0xFF);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    // An exit status holds 8 bits, so work returning 255 or -1 also ends as -1 here.
    return code == kCouldNotDrop ? -1 : code;
}

}  // namespace support
