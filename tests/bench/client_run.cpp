#include "tests/bench/client_run.h"

#include <arpa/inet.h>
#include <fcntl.h>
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

extern char** environ;

namespace zanfaro::bench {

pid_t StartProgram(const std::string& folder, const std::string& program,
                   const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& env,
                   const std::string& log) {
    // Everything the child needs is built before fork: after it only
    // async-signal-safe calls are allowed.
    const std::string path = folder + "/" + program;
    std::vector<std::string> words{path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const bool replaced = std::any_of(env.begin(), env.end(), [&v](const auto& kv) {
            return v.compare(0, kv.first.size() + 1, kv.first + "=") == 0;
        });
        if (!replaced) vars.push_back(v);
    }
    for (const auto& [name, value] : env) vars.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        if (::chdir(folder.c_str()) == 0) ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (out >= 0) ::close(out);
    return pid;
}

void EndProgram(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

bool Running(pid_t pid) {
    return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0;
}

ResidentKb ResidentMemory(pid_t pid) {
    const std::pair<const char*, long ResidentKb::*> fields[] = {
        {"VmHWM:", &ResidentKb::peak},
        {"VmRSS:", &ResidentKb::now},
        {"RssAnon:", &ResidentKb::anonymous},
        {"RssFile:", &ResidentKb::files},
        {"RssShmem:", &ResidentKb::shared}};
    ResidentKb r;
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        for (const auto& [name, field] : fields)
            if (line.rfind(name, 0) == 0) r.*field = std::atol(line.c_str() + std::strlen(name));
    return r;
}

int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t l = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    ::close(s);
    return ntohs(a.sin_port);
}

std::string NewTempFolder(const std::string& prefix) {
    std::string plantilla = "/tmp/" + prefix + "-XXXXXX";
    return ::mkdtemp(plantilla.data()) ? plantilla : std::string();
}

void RemoveFolder(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::vector<std::string> ProgramFolders(int argc, char** argv) {
    std::vector<std::string> folders;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--carpeta") == 0) folders.push_back(argv[++i]);
    if (folders.empty()) folders.push_back(ZANFARO_GAME_DIR);
    return folders;
}

}  // namespace zanfaro::bench
