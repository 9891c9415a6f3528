#pragma once
// Starting the other programs of the game by name, never through a shell.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace zanfaro::platform {

// The program file of a name as the programs write it: "zfr4cl.exe" (any case)
// means the program "zfr4cl" in the running program's own folder. Names holding a
// path separator are refused (an empty result), so a text can only name a sibling.
std::string ProgramPath(std::string_view name);

// Starts the program with these arguments (each passed as one argv entry, never
// parsed by a shell) and does not wait. True when it was started.
bool StartProgram(std::string_view name, const std::vector<std::string>& args);

// Starts the program without waiting and tells `ended` its exit code (-1 when it crashed)
// from the event loop if it ends while this process runs. The program outlives this one.
// False, and nothing told, when it cannot be started.
bool StartWatchedProgram(std::string_view name, const std::vector<std::string>& args,
                         std::function<void(int exit_code)> ended);

// What a program that says it is ready on its first line of output did.
struct ReadyResult {
    bool started = false;
    std::optional<std::string> line;  // its first line of standard output, without the newline
    std::optional<int> exit_code;     // when it ended before that line (-1 when it crashed)
};

// Starts the program without waiting for its end (it may outlive this one), then waits at most
// `timeout` for the first line of its standard output or for its end. Its standard error is
// this process's; its standard output is read only up to that line.
ReadyResult StartProgramAndReadLine(std::string_view name, const std::vector<std::string>& args,
                                    std::chrono::milliseconds timeout);

// The result of starting a program and waiting for it.
struct RunResult {
    bool started = false;
    int exit_code = -1;  // -1 when it did not start or crashed
};

// Starts the program and waits for it to end. While it runs, `window` (may be
// null) takes no mouse or key input but still repaints and handles its timers.
RunResult RunProgramAndWait(std::string_view name, const std::vector<std::string>& args,
                            QWidget* window = nullptr);

}  // namespace zanfaro::platform
