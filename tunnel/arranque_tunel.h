// The tunnel program's arguments and network settings turned into a tunnel's options.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tunnel/tunel.h"

namespace zanfaro::tunel {

struct ArranqueTunel {
    OpcionesTunel tunel;
    // What of the settings could not be used, for the player.
    std::string aviso;
};

// "anfitrion PUERTO" or "invitado [PUERTO]", then "--datos CARPETA", "--direccion IP" (any
// number), "--plazo SEGUNDOS". The STUN and relay servers come from ZFR4RED.INI in the data
// folder (datos unless --datos names another), their names resolved here. Nothing, with the
// reason in error, when the arguments are wrong.
std::optional<ArranqueTunel> OpcionesDeArgumentos(const std::vector<std::string>& args,
                                                  const std::filesystem::path& datos,
                                                  std::string* error);

// A host name or numeric address to a numeric one (IPv4 first); nothing when it has none.
std::optional<std::string> Resolver(const std::string& host);

}  // namespace zanfaro::tunel
