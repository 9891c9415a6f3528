/*
 * Launches and kills benchmark programs, measures their memory from /proc, and offers small
 * helpers for ports, folders, percentiles and the command line. A pid returned by StartProgram is
 * the handle for the rest: Running polls it, ResidentMemory samples it and EndProgram kills and
 * reaps it. Running also reaps a child that has ended, so after it returns false the pid no longer
 * names that child.
 */
#include "tests/bench/client_run.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/start_program.h"

namespace zanfaro::bench {

pid_t StartProgram(const std::string& folder, const std::string& program,
                   const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& env,
                   const std::string& log) {
    return support::StartProgram({.program = folder + "/" + program,
                                  .args = args,
                                  .folder = folder,
                                  .environment = env,
                                  .output = log,
                                  .errors = log,
                                  .append = true});
}

void EndProgram(pid_t pid) {
    // A failed start gives -1, and kill would take -1 as every process it may signal and 0 as the
    // caller's own group.
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

bool Running(pid_t pid) {
    // With WNOHANG, waitpid gives 0 while the child lives, its pid when it has just ended and -1
    // once it was reaped.
    return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0;
}

ResidentKb ResidentMemory(pid_t pid) {
    // Each label is matched at the start of a line and atol reads the number after it, skipping
    // blanks and stopping at the unit: "VmRSS:   5120 kB" stores 5120 in now.
    const std::pair<const char*, long ResidentKb::*> fields[] = {
        {"VmHWM:", &ResidentKb::peak},
        {"VmRSS:", &ResidentKb::now},
        {"RssAnon:", &ResidentKb::anonymous},
        {"RssFile:", &ResidentKb::files},
        {"RssShmem:", &ResidentKb::shared}};
    ResidentKb r;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream f(proc + "/status");
    std::string line;
    while (std::getline(f, line))
        for (const auto& [name, field] : fields)
            if (line.rfind(name, 0) == 0) r.*field = std::atol(line.c_str() + std::strlen(name));
    // The libraries' clean pages count in VmRSS whoever else maps them; the private
    // ones are what this program costs the machine.
    std::ifstream rollup(proc + "/smaps_rollup");
    while (std::getline(rollup, line)) {
        const auto value = [&](const char* name) {
            return line.rfind(name, 0) == 0 ? std::atol(line.c_str() + std::strlen(name)) : 0;
        };
        // A line matches one label at most and the others add 0. The colon keeps "Pss:" from
        // matching longer names such as "Pss_Anon:".
        r.own += value("Private_Clean:") + value("Private_Dirty:");
        r.proportional += value("Pss:");
    }
    return r;
}

int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port stays 0 from the initialiser, so bind lets the kernel pick one and getsockname
    // reads it back.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t l = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    ::close(s);
    return ntohs(a.sin_port);
}

std::string NewTempFolder(const std::string& prefix) {
    std::string plantilla = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp writes the final name over the X's in place; a failure gives an empty string, which
    // RemoveFolder ignores.
    return ::mkdtemp(plantilla.data()) ? plantilla : std::string();
}

void RemoveFolder(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Five values with q 0.5 give ceil(2.5) = 3, the third smallest, at index 2. The clamp lifts
    // rank 0, from q = 0, to the smallest value.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::vector<std::string> ProgramFolders(int argc, char** argv) {
    std::vector<std::string> folders;
    // An option in last place has no value after it and is ignored, as are other arguments.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--carpeta") == 0) folders.push_back(argv[++i]);
    if (folders.empty()) folders.push_back(ZANFARO_GAME_DIR);
    return folders;
}

}  // namespace zanfaro::bench
