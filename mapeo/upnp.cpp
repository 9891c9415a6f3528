// UPnP IGD through libminiupnpc.
#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <algorithm>
#include <random>

#include "mapeo/protocolos.h"

namespace zanfaro::mapeo {
namespace {

constexpr const char* kDescripcion = "Zanfaro 4";
constexpr int kUpnpConflicto = 718;
constexpr int kUpnpSoloPermanentes = 725;
constexpr int kMaxEntradas = 128;

// The router's answer: its control address and service, and this host's LAN address.
struct Igd {
    UPNPUrls urls{};
    IGDdatas datos{};
    char lan[64] = {};
    int estado = 0;  // what UPNP_GetValidIGD said
    ~Igd() {
        // A nonzero estado means urls may hold strings the library allocated, and they are
        // released here on every way out of MapearUpnp. Two copies of an Igd would free the same
        // strings, so it is only passed by reference.
        if (estado) FreeUPNPUrls(&urls);
    }
};

bool Buscar(Igd& igd, std::chrono::milliseconds plazo, std::string* causa) {
    int error = 0;
    // The library takes its wait as an int of milliseconds: a plazo of 30 becomes 100, and one of
    // 10000 becomes 2000.
    const int espera = static_cast<int>(std::clamp<long long>(plazo.count(), 100, 2000));
    UPNPDev* lista = upnpDiscover(espera, nullptr, nullptr, 0, 0, 2, &error);
    if (!lista) {
        *causa = "el router no contesta a UPnP";
        return false;
    }
    igd.estado = UPNP_GetValidIGD(lista, &igd.urls, &igd.datos, igd.lan, sizeof igd.lan);
    // The device list is needed only to choose the gateway. Later calls use urls, datos and lan,
    // so it is freed whatever the outcome.
    freeUPNPDevlist(lista);
    // 1 is a connected gateway. 2 also returns true, but with causa already filled, so that
    // MapearUpnp can still ask for the router's address before giving up.
    if (igd.estado == 1) return true;
    *causa = igd.estado == 2 ? kSinDireccionPublica : "no hay ningún router UPnP en la red";
    // A router behind the provider's translation often calls itself "not connected": its
    // address then tells why.
    return igd.estado == 2;
}

// The public port of a mapping this host already holds for the port (made by the connector
// when it invited): renewing it keeps the address the friends were given.
std::optional<std::uint16_t> Existente(const Igd& igd, std::uint16_t puerto) {
    // Entries are asked for by index until the router answers with an error, which is how the end
    // of its table shows. The limit stops the search on a router that never gives one.
    for (int i = 0; i < kMaxEntradas; ++i) {
        // The library fills these buffers without being told their sizes, so they must keep the
        // lengths it expects: 6 bytes hold "65535" and its NUL.
        char ext[6] = {}, cliente[16] = {}, interno[6] = {}, proto[4] = {}, desc[80] = {},
             activo[4] = {}, remoto[64] = {}, duracion[16] = {};
        if (UPNP_GetGenericPortMappingEntry(igd.urls.controlURL, igd.datos.first.servicetype,
                                            std::to_string(i).c_str(), ext, cliente, interno, proto,
                                            desc, activo, remoto, duracion) != 0)
            return std::nullopt;
        if (std::string(cliente) == igd.lan && std::string(interno) == std::to_string(puerto) &&
            std::string(proto) == "TCP")
            return static_cast<std::uint16_t>(std::stoi(ext));
    }
    return std::nullopt;
}

}  // namespace

Resultado MapearUpnp(std::uint16_t puerto, int segundos, std::chrono::milliseconds plazo,
                     const Mapeo* previo) {
    Resultado res;
    Igd igd;
    if (!Buscar(igd, plazo, &res.causa)) return res;
    char ip[40] = {};
    const bool conIp =
        UPNP_GetExternalIPAddress(igd.urls.controlURL, igd.datos.first.servicetype, ip) == 0 &&
        ip[0];
    if (igd.estado != 1) {
        if (conIp) res.direccionRouter = ip;
        return res;
    }
    if (!conIp) {
        res.causa = "el router no dice su dirección pública";
        return res;
    }
    // Order matters: the ports already given out come first, then the same number as the internal
    // port, then three random ones from 20000 to 59999. A repeated port only costs one more
    // request.
    std::vector<std::uint16_t> candidatos;
    if (previo) candidatos.push_back(previo->puertoPublico);
    if (auto e = Existente(igd, puerto)) candidatos.push_back(*e);
    candidatos.push_back(puerto);
    std::mt19937 azar(std::random_device{}());
    for (int i = 0; i < 3; ++i)
        candidatos.push_back(static_cast<std::uint16_t>(20000 + azar() % 40000));
    const std::string interno = std::to_string(puerto), lease = std::to_string(segundos);
    int rc = 0;
    for (std::uint16_t ext : candidatos) {
        rc = UPNP_AddPortMapping(igd.urls.controlURL, igd.datos.first.servicetype,
                                 std::to_string(ext).c_str(), interno.c_str(), igd.lan,
                                 kDescripcion, "TCP", nullptr, lease.c_str());
        if (rc == 0) {
            Mapeo m;
            m.via = Via::Upnp;
            m.ipPublica = ip;
            m.puertoPublico = ext;
            m.puertoInterno = puerto;
            m.segundos = segundos;
            // QuitarUpnp deletes the mapping through this address and service type, without a new
            // discovery.
            m.urlControl = igd.urls.controlURL;
            m.tipoServicio = igd.datos.first.servicetype;
            m.clienteInterno = igd.lan;
            res.mapeo = m;
            return res;
        }
        // Only a port already taken (718) is worth another candidate; any other error ends the
        // attempts, and rc keeps it for the message.
        if (rc != kUpnpConflicto) break;
    }
    // A mapping without end would outlive a server that crashed: none is made.
    res.causa = rc == kUpnpSoloPermanentes
                    ? "el router solo hace mapeos permanentes, y no se dejan puertos abiertos"
                    : "el router no quiso mapear el puerto (" + std::string(strupnperror(rc)) + ")";
    return res;
}

// The public port, protocol and empty remote host must match those given to UPNP_AddPortMapping,
// since together they identify the entry.
bool QuitarUpnp(const Mapeo& m) {
    return UPNP_DeletePortMapping(m.urlControl.c_str(), m.tipoServicio.c_str(),
                                  std::to_string(m.puertoPublico).c_str(), "TCP", nullptr) == 0;
}

}  // namespace zanfaro::mapeo
