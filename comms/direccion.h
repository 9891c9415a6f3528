#pragma once
// Addresses of a game server as a player or a peer writes them: a dotted IPv4 address, an
// IPv6 address or a host name, each with an optional port ("85.93.10.11:40000",
// "[2a0c::61]:1234", "mesa.example.org"). One parser for the command line, the address
// dialog, the connector's messages and the server's log, so that they all accept the same.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zanfaro::comms {

// The game's own TCP port.
inline constexpr std::uint16_t kPuertoJuego = 1234;

enum class TipoHost { IPv4, IPv6, Nombre };

struct Direccion {
    std::string host;  // IPv4 dotted, IPv6 without brackets (lower case), or a host name
    std::uint16_t puerto = kPuertoJuego;
    TipoHost tipo = TipoHost::IPv4;
    bool operator==(const Direccion&) const = default;
};

// Parses a written address: "a.b.c.d", "a.b.c.d:port", an IPv6 address alone or in brackets,
// "[v6]:port", "name", "name:port". The port is 1 to 65535 (kPuertoJuego when none is
// written). Nothing on anything else: spaces, an empty text, a port of 0 or past 65535, an
// IPv6 address with a port but no brackets, a name that is not letters, digits, '-' and '.'
// in labels of at most 63 characters (253 in all), a text that looks numeric but is no
// address ("1.2.3", "300.1.1.1"). What this accepts is safe on a command line: no text here
// starts with '-' and none holds a blank or a shell character.
std::optional<Direccion> LeerDireccion(std::string_view texto);

// The written form: "a.b.c.d:port", "[v6]:port", "name:port"; the port is left out when it
// is kPuertoJuego and sinPuertoJuego is set.
std::string TextoDireccion(const Direccion& d, bool sinPuertoJuego = false);

// What an older connector understands: a dotted IPv4 address on the game's own port.
bool EsDireccionClasica(const Direccion& d);

// How far an IPv4 address (host order) reaches.
enum class AlcanceIPv4 {
    Publica,     // reachable from the internet
    Privada,     // 10/8, 172.16/12, 192.168/16: behind a home router
    Compartida,  // 100.64/10: behind the provider's translation
    Local,       // 0/8, loopback, link-local: this machine or this link only
    Reservada,   // documentation, multicast, the rest that no host on the internet has
};
AlcanceIPv4 Alcance(std::uint32_t ipv4);

// Whether an IPv6 address (text) is a global unicast one (2000::/3), reachable from the
// internet when no firewall stops it.
bool EsIPv6Global(std::string_view ipv6);

}  // namespace zanfaro::comms
