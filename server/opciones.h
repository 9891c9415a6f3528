#pragma once
// The command line of zfr4sv.

#include <optional>
#include <string>
#include <vector>

#include "server/servidor.h"

namespace zanfaro::server {

// The usage line printed on a bad command line. Mode 0 serves a game on this
// machine (127.0.0.1 only), mode 2 hosts one on every IPv4 interface;
// --puerto replaces 1234 (0: any free port), --semilla fixes the deck and
// the first dealer, --retardo-puja sets the wait between "5PEDIR#" and the
// first bid frame (200 ms), --nivel sets how the computer seats play (over the
// preferences file), --silencio mutes the log on stderr.
inline constexpr const char* kUso =
    "uso: zfr4sv 0|2 [--puerto N] [--semilla N] [--retardo-puja MS] [--nivel basico|medio|fuerte] "
    "[--silencio]";

// What the command line asks for.
struct LineaOrdenes {
    OpcionesServidor servidor;
    bool silencio = false;
    std::optional<NivelOrdenador> nivel;  // --nivel, over the preferences file
};

// Parses the arguments after the program name; nullopt on anything wrong.
std::optional<LineaOrdenes> LeerLineaOrdenes(const std::vector<std::string>& args);

}  // namespace zanfaro::server
