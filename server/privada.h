// The private table of an offline game: only connections of the user who runs the server,
// and only one person.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zanfaro::server {

// The user that owns the TCP socket bound to local address:port (as the kernel's table of
// IPv4 sockets, /proc/net/tcp, writes them: address as eight hex digits of the raw 32-bit
// value, port as four hex digits) and connected to rem address:port; nullopt when the table
// holds no such socket.
std::optional<unsigned> UsuarioDelSocket(std::string_view tablaTcp, std::uint32_t dirLocal,
                                         std::uint16_t puertoLocal, std::uint32_t dirRemota,
                                         std::uint16_t puertoRemoto);

// True when the peer of an accepted loopback connection is a socket of this process's user.
// Anything that cannot be told (no table, no entry) counts as another user's.
bool ConexionDelMismoUsuario(int fd);

}  // namespace zanfaro::server
