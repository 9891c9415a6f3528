/*
 * Works out where a host can be reached and, at the other end, which of those addresses to use.
 * BuscarDirecciones gathers the facts from the system and the router, and Decidir turns them into
 * an ordered list and a notice for the player without touching the network. The list travels as
 * text through TextoListaDirecciones and LeerListaDirecciones, and ElegirDireccion walks it from
 * the front. Order is therefore preference, and has to survive each step.
 */
#include "connector/direcciones.h"

#include <arpa/inet.h>

#include <chrono>

#include "platform/net_names.h"

namespace zanfaro::irc {
namespace {

using comms::AlcanceIPv4;
using comms::Direccion;
using comms::TipoHost;

constexpr auto kPlazoRouter = std::chrono::milliseconds(2000);

// Text that is no IPv4 address, the empty string included, counts as Local, so Decidir offers
// nothing for it. Alcance gets the address in host byte order.
AlcanceIPv4 AlcanceDe(const std::string& ipv4) {
    in_addr a{};
    if (inet_pton(AF_INET, ipv4.c_str(), &a) != 1) return AlcanceIPv4::Local;
    return comms::Alcance(ntohl(a.s_addr));
}

std::string Lista(const std::vector<std::string>& partes) {
    std::string r;
    for (std::size_t i = 0; i < partes.size(); ++i) r += (i ? " o a " : "") + partes[i];
    return r;
}

}  // namespace

DireccionesAnfitrion Decidir(const std::string& ipv4, const std::string& ipv6,
                             const mapeo::Resultado* mapeo, std::uint16_t puerto) {
    DireccionesAnfitrion r;
    std::vector<std::string> vias;
    if (!ipv6.empty() && comms::EsIPv6Global(ipv6)) {
        r.direcciones.push_back({ipv6, puerto, TipoHost::IPv6});
        vias.push_back(comms::TextoDireccion(r.direcciones.back()) + " (IPv6)");
    }
    const AlcanceIPv4 alcance = AlcanceDe(ipv4);
    if (alcance == AlcanceIPv4::Publica) {
        r.direcciones.push_back({ipv4, puerto, TipoHost::IPv4});
        vias.push_back(comms::TextoDireccion(r.direcciones.back()) + " (directa)");
    } else if (mapeo && mapeo->mapeo) {
        r.mapeo = mapeo->mapeo;
        r.direcciones.push_back(
            {mapeo->mapeo->ipPublica, mapeo->mapeo->puertoPublico, TipoHost::IPv4});
        vias.push_back(comms::TextoDireccion(r.direcciones.back()) + " (router)");
    }
    // vias holds only the ways in from the internet, so the LAN address appended below changes
    // neither this flag nor the list of ways in the notice.
    r.desdeInternet = !vias.empty();
    const bool lan = alcance == AlcanceIPv4::Privada || alcance == AlcanceIPv4::Compartida;
    if (lan) r.direcciones.push_back({ipv4, puerto, TipoHost::IPv4});
    if (r.desdeInternet) {
        r.aviso = "Tus amigos pueden conectar a " + Lista(vias);
    } else if (lan) {
        // "sin mapeo" also covers a shared-range address, for which BuscarDirecciones never asks
        // the router.
        const std::string causa = mapeo && !mapeo->causa.empty() ? mapeo->causa : "sin mapeo";
        r.aviso = "Desde internet no se llega a tu máquina: " + causa + ". Desde tu red local, a " +
                  comms::TextoDireccion(r.direcciones.back());
    } else {
        r.aviso = "Tu máquina no tiene dirección de red: solo se puede jugar en ella";
    }
    return r;
}

std::string IPv4DesdeInternet(const DireccionesAnfitrion& d) {
    for (const Direccion& x : d.direcciones)
        if (x.tipo == TipoHost::IPv4 && AlcanceDe(x.host) == AlcanceIPv4::Publica) return x.host;
    return {};
}

DireccionesAnfitrion BuscarDirecciones(const std::string& local, std::uint16_t puerto) {
    const bool localEsSeis = local.find(':') != std::string::npos;
    // An IPv6 or empty local says nothing about this machine's IPv4 address, so the platform is
    // asked for it.
    const std::string ipv4 = localEsSeis || local.empty() ? platform::OwnAddress() : local;
    const std::string ipv6 =
        localEsSeis && comms::EsIPv6Global(local) ? local : platform::OwnGlobalIPv6();
    std::optional<mapeo::Resultado> m;
    if (AlcanceDe(ipv4) == AlcanceIPv4::Privada)
        m = mapeo::Mapear(puerto, mapeo::SegundosDeLease(), kPlazoRouter);
    return Decidir(ipv4, ipv6, m ? &*m : nullptr, puerto);
}

std::vector<Direccion> LeerListaDirecciones(const std::string& texto) {
    std::vector<Direccion> r;
    std::size_t desde = 0;
    while (desde <= texto.size()) {
        const std::size_t coma = texto.find(',', desde);
        const std::string parte =
            texto.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde);
        // An unusable part is dropped by itself; the others keep their order.
        if (auto d = comms::LeerDireccion(parte); d && d->tipo != TipoHost::Nombre) r.push_back(*d);
        if (coma == std::string::npos) break;
        desde = coma + 1;
    }
    return r;
}

std::string TextoListaDirecciones(const std::vector<Direccion>& lista) {
    std::string r;
    for (const Direccion& d : lista) r += (r.empty() ? "" : ",") + comms::TextoDireccion(d);
    return r;
}

std::optional<Direccion> ElegirDireccion(const std::vector<Direccion>& lista, bool tengoIPv6,
                                         const std::function<bool(const Direccion&)>& llega) {
    std::optional<Direccion> primera;
    for (const Direccion& d : lista) {
        if (d.tipo == TipoHost::IPv6 && !tengoIPv6) continue;
        // Set only after the IPv6 test, so the fallback is also of a kind this machine can use.
        // The result is empty when the list is, or when it holds only IPv6 addresses and tengoIPv6
        // is false.
        if (!primera) primera = d;
        if (llega(d)) return d;
    }
    return primera;
}

}  // namespace zanfaro::irc
