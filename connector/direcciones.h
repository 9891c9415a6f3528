// Where invited friends can reach the inviter's game server, and which of the offered
// addresses an invited connector hands to its client. The ways are tried in order: IPv6, a
// public IPv4 address of this machine, a port mapping on the home router; the LAN address is
// offered last, for friends on the same network.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comms/direccion.h"
#include "mapeo/mapeo.h"

namespace zanfaro::irc {

struct DireccionesAnfitrion {
    // In the order the friends try them.
    std::vector<comms::Direccion> direcciones;
    // Reached from the internet (IPv6, a public address or a mapping): no tunnel is needed.
    bool desdeInternet = false;
    // What the player reads, before the invitation goes out.
    std::string aviso;
    // The mapping made for the invitation; the server renews it from its start on.
    std::optional<mapeo::Mapeo> mapeo;
};

// The decision over what this machine has: its IPv4 address ("" or 127.0.0.1 when none), its
// global IPv6 address ("" when none), and the router's answer when a mapping was asked
// (only for a private IPv4 address).
DireccionesAnfitrion Decidir(const std::string& ipv4, const std::string& ipv6,
                             const mapeo::Resultado* mapeo, std::uint16_t puerto);

// The public IPv4 address of the list (this machine's, or the router's through a mapping), or
// "": without one, friends with IPv4 alone come in through a tunnel.
std::string IPv4DesdeInternet(const DireccionesAnfitrion& d);

// The same, finding the addresses and asking the router (for at most a few seconds).
// `local` is this end of the IRC connection, IPv4 or IPv6.
DireccionesAnfitrion BuscarDirecciones(const std::string& local, std::uint16_t puerto);

// The addresses of a start message, "a,b,c": each must read as an IP address (no names: a
// peer's text never starts a look-up); the rest are dropped.
std::vector<comms::Direccion> LeerListaDirecciones(const std::string& texto);
// The list as a start message carries it.
std::string TextoListaDirecciones(const std::vector<comms::Direccion>& lista);

// The address the invited client connects to: the first of the list that `llega` reaches,
// IPv6 ones only when this machine has IPv6 itself; the first usable one when none answers.
std::optional<comms::Direccion> ElegirDireccion(
    const std::vector<comms::Direccion>& lista, bool tengoIPv6,
    const std::function<bool(const comms::Direccion&)>& llega);

}  // namespace zanfaro::irc
