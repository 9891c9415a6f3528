// Starting a built program from a test or a benchmark as a person's shell would: by path with
// an argument list, in a folder of its choice, with a few variables of its own and its output
// in files. Plain POSIX, so that tests of the parts without the toolkit can use it too.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace apoyo {

struct Arranque {
    std::string programa{};           // its path
    std::vector<std::string> args{};  // after the program's own name
    std::string carpeta{};            // its working folder; empty keeps this process's
    // Variables added to (or replacing those of) this process's environment.
    std::vector<std::pair<std::string, std::string>> entorno{};
    std::string salida{};     // standard output to this file; empty keeps this process's
    std::string errores{};    // standard error likewise; it may name the same file as salida
    bool anadir = false;      // append to those files instead of emptying them first
    bool sinEntrada = false;  // standard input from /dev/null
};

// Starts the program; its pid, or -1 when no process could be made. A program that cannot be
// started (no such file, a folder that is not there) ends at once with exit code 127.
pid_t Arrancar(const Arranque& a);

}  // namespace apoyo
