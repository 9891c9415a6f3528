#pragma once
// What the client benchmarks share: starting a built program from its folder
// with a few variables of its own, its peak memory, free ports, percentiles.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace zanfaro::bench {

/// Starts `folder`/`program` with `args`, in `folder`, with the variables of
/// this process plus `env` (NAME, value), its output appended to `log`.
/// Returns its pid, or -1.
pid_t StartProgram(const std::string& folder, const std::string& program,
                   const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& env,
                   const std::string& log);

/// Ends a program this process started (SIGKILL) and reaps it.
void EndProgram(pid_t pid);

/// True while the program runs (it is reaped once it has ended).
bool Running(pid_t pid);

/// A process's resident memory in kB: its peak (VmHWM), now (VmRSS), and what
/// it is made of now: anonymous, files mapped (the libraries mostly) and memory
/// shared with the display; and the program's own memory now, the pages no other
/// process maps (private, the unique set size), beside its proportional share
/// of the shared ones (Pss). All 0 once it is gone.
struct ResidentKb {
    long peak = 0, now = 0, anonymous = 0, files = 0, shared = 0;
    long own = 0, proportional = 0;
};
ResidentKb ResidentMemory(pid_t pid);

/// A loopback port nobody listens on right now.
int FreePort();

/// A new empty folder under /tmp, removed by the caller with RemoveFolder.
std::string NewTempFolder(const std::string& prefix);
void RemoveFolder(const std::string& folder);

/// The q-quantile (0..1) of the values by nearest rank; 0 when empty.
double Quantile(std::vector<double> values, double q);

/// The program folders of the command line (each "--carpeta DIR"), or the
/// folder of this build's programs when none is given.
std::vector<std::string> ProgramFolders(int argc, char** argv);

}  // namespace zanfaro::bench
