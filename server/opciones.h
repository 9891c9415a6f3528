#pragma once
// The command line of zfr4sv.

#include <optional>
#include <string>
#include <vector>

#include "server/servidor.h"

namespace zanfaro::server {

// The usage line printed on a bad command line.
inline constexpr const char* kUso =
    "uso: zfr4sv 0|2 [--puerto N] [--semilla N] [--retardo-puja MS] [--silencio]";

// What the command line asks for.
struct LineaOrdenes {
  OpcionesServidor servidor;
  bool silencio = false;
};

// Parses the arguments after the program name; nullopt on anything wrong.
std::optional<LineaOrdenes> LeerLineaOrdenes(const std::vector<std::string>& args);

}  // namespace zanfaro::server
