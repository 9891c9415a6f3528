/*
 * Starts a program with fork and execve and returns without waiting for it, so reaping the child
 * is left to the caller. Arguments, environment and descriptors are prepared in the parent; the
 * child only redirects, changes folder and executes.
 */
#include "tests/support/start_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace support {

namespace {

constexpr int kCannotStart = 127;

std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& own) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const bool replaced = std::any_of(own.begin(), own.end(), [&v](const auto& kv) {
            // The "=" is compared too: an own HOME drops "HOME=/root" but keeps "HOMEPAGE=x".
            return v.compare(0, kv.first.size() + 1, kv.first + "=") == 0;
        });
        if (!replaced) vars.push_back(v);
    }
    for (const auto& [name, value] : own) vars.push_back(name + "=" + value);
    return vars;
}

// The pointers lead into texts, which must stay alive and unchanged while they are used; execve
// needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

int OpenOutput(const std::string& file, bool append) {
    if (file.empty()) return -1;
    const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    return ::open(file.c_str(), mode, 0644);
}

}  // namespace

pid_t StartProgram(const ProgramStart& start) {
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<std::string> words{start.program};
    words.insert(words.end(), start.args.begin(), start.args.end());
    std::vector<std::string> vars = Environment(start.environment);
    const std::vector<char*> argv = Pointers(words), envp = Pointers(vars);
    const int output = OpenOutput(start.output, start.append);
    // One file for both means one descriptor and one shared offset; opened twice without append,
    // the two streams would overwrite each other.
    const int errors =
        start.errors == start.output ? output : OpenOutput(start.errors, start.append);
    const int none = start.noInput ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (output >= 0) ::dup2(output, STDOUT_FILENO);
        if (errors >= 0) ::dup2(errors, STDERR_FILENO);
        if (none >= 0) ::dup2(none, STDIN_FILENO);
        // Only a failed chdir or execve gets past this; _exit then skips the exit handlers and
        // stdio buffers copied from the parent.
        if (start.folder.empty() || ::chdir(start.folder.c_str()) == 0)
            ::execve(argv[0], argv.data(), envp.data());
        ::_exit(kCannotStart);
    }
    if (output >= 0) ::close(output);
    if (errors >= 0 && errors != output) ::close(errors);
    if (none >= 0) ::close(none);
    return pid;
}

}  // namespace support
