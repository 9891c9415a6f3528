#pragma once
// The options every windowed program of the game answers: --help and --version, read before
// the application object exists, so that neither needs a display and no window opens first.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zanfaro::platform {

// One argument of a program's command line, for its help text.
struct ArgumentHelp {
    const char* name;         // "modo"
    const char* description;  // may hold several lines
};

// One option of a program's own, for its help text and its reading.
struct OptionHelp {
    const char* name;         // "puerto", given as --puerto
    const char* value;        // "N" for an option with a value; nullptr for a switch
    const char* description;  // one line
};

// What --help tells about a program.
struct ProgramHelp {
    const char* program;  // "zfr4cl"
    const char* summary;  // one line
    const char* syntax;   // the arguments after the options: "0|1|2|3 [direccion]"; "" for none
    std::vector<ArgumentHelp> arguments;
    std::vector<OptionHelp> options = {};
};

// The command line as read: the arguments that are no option, in order, and the program's
// own options that were given (a switch with an empty value).
struct CommandLine {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> options;
    // The value of an option, nullopt when it was not given.
    std::optional<std::string> Value(const std::string& name) const;
};

// Reads the command line after HandleCommandLine has let it through.
CommandLine ReadCommandLine(int argc, char** argv, const ProgramHelp& help);

// The help text: usage line, summary, arguments and options.
std::string HelpText(const ProgramHelp& help);

// Reads the options of the command line. --help (-h) prints the help to stdout and --version
// (-v) the version, and give 0; an unknown option prints it and the usage to stderr and gives
// 2. Nothing when the program goes on: the start-mode arguments are left to it, and the
// toolkit's own options (-platform, -style, -display, ...) pass through to it.
std::optional<int> HandleCommandLine(int argc, char** argv, const ProgramHelp& help);

}  // namespace zanfaro::platform
