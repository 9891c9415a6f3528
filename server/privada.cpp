#include "server/privada.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace zanfaro::server {
namespace {

template <typename T>
bool Hex(std::string_view s, T& v) {
    const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    return ec == std::errc() && fin == s.data() + s.size();
}

// "0100007F:04D2" as the raw address and the port.
bool Extremo(std::string_view s, std::uint32_t& dir, std::uint16_t& puerto) {
    const std::size_t dos = s.find(':');
    return dos != std::string_view::npos && Hex(s.substr(0, dos), dir) &&
           Hex(s.substr(dos + 1), puerto);
}

}  // namespace

std::optional<unsigned> UsuarioDelSocket(std::string_view tabla, std::uint32_t dirLocal,
                                         std::uint16_t puertoLocal, std::uint32_t dirRemota,
                                         std::uint16_t puertoRemoto) {
    std::istringstream lineas{std::string(tabla)};
    std::string linea;
    std::getline(lineas, linea);  // the heading
    while (std::getline(lineas, linea)) {
        // sl local rem st tx:rx tr:when retrnsmt uid ...
        std::istringstream campos(linea);
        std::string sl, local, remota, estado, colas, temporizador, reintentos;
        unsigned uid = 0;
        if (!(campos >> sl >> local >> remota >> estado >> colas >> temporizador >> reintentos >>
              uid))
            continue;
        std::uint32_t dl = 0, dr = 0;
        std::uint16_t pl = 0, pr = 0;
        if (!Extremo(local, dl, pl) || !Extremo(remota, dr, pr)) continue;
        if (dl == dirLocal && pl == puertoLocal && dr == dirRemota && pr == puertoRemoto)
            return uid;
    }
    return std::nullopt;
}

bool ConexionDelMismoUsuario(int fd) {
    sockaddr_in propio{}, par{};
    socklen_t largo = sizeof propio;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&propio), &largo) != 0) return false;
    largo = sizeof par;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&par), &largo) != 0) return false;
    std::ifstream f("/proc/net/tcp");
    std::ostringstream tabla;
    tabla << f.rdbuf();
    // The peer's own socket: bound to its end, connected to ours. The kernel prints the
    // address as the raw 32-bit value, the port in host order.
    const auto uid = UsuarioDelSocket(tabla.str(), par.sin_addr.s_addr, ntohs(par.sin_port),
                                      propio.sin_addr.s_addr, ntohs(propio.sin_port));
    return uid && *uid == static_cast<unsigned>(geteuid());
}

}  // namespace zanfaro::server
