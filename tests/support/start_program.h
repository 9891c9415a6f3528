// Starting a built program from a test or a benchmark as a person's shell would: by path with
// an argument list, in a folder of its choice, with a few variables of its own and its output
// in files. Plain POSIX, so that tests of the parts without the toolkit can use it too.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace support {

struct ProgramStart {
    std::string program{};            // its path
    std::vector<std::string> args{};  // after the program's own name
    std::string folder{};             // its working folder; empty keeps this process's
    // Variables added to (or replacing those of) this process's environment.
    std::vector<std::pair<std::string, std::string>> environment{};
    std::string output{};  // standard output to this file; empty keeps this process's
    std::string errors{};  // standard error likewise; it may name the same file as output
    bool append = false;   // append to those files instead of emptying them first
    bool noInput = false;  // standard input from /dev/null
};

// Starts the program; its pid, or -1 when no process could be made. A program that cannot be
// started (no such file, a folder that is not there) ends at once with exit code 127.
pid_t StartProgram(const ProgramStart& start);

}  // namespace support
