// NAT-PMP (and the PCP routers that answer it) through libnatpmp.
#include <natpmp.h>
#include <sys/select.h>

#include <string>

#include "mapeo/protocolos.h"

namespace zanfaro::mapeo {
namespace {

using Reloj = std::chrono::steady_clock;

// Waits for the answer to the request just sent, retrying as the library says, for at most
// `plazo`; the library's own back-off alone would wait about a minute for a silent router.
int Respuesta(natpmp_t& n, natpmpresp_t& r, Reloj::time_point hasta) {
    // Each turn waits for the socket or the library's next retry, whichever comes first, but not
    // past hasta.
    for (;;) {
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(n.s, &fds);
        timeval espera{};
        getnatpmprequesttimeout(&n, &espera);
        const auto queda =
            std::chrono::duration_cast<std::chrono::microseconds>(hasta - Reloj::now());
        // Running out of time returns the library's "try again" code, which Causa words as a
        // router that does not answer.
        if (queda.count() <= 0) return NATPMP_TRYAGAIN;
        if (std::chrono::seconds(espera.tv_sec) + std::chrono::microseconds(espera.tv_usec) >
            queda) {
            // The remaining microseconds are split for timeval: 1500000 becomes 1 second and
            // 500000 microseconds.
            espera.tv_sec = static_cast<time_t>(queda.count() / 1000000);
            espera.tv_usec = static_cast<suseconds_t>(queda.count() % 1000000);
        }
        select(n.s + 1, &fds, nullptr, nullptr, &espera);
        // Called whether select saw data or timed out: the library reads the answer or, when its
        // retry is due, sends the request again.
        const int rc = readnatpmpresponseorretry(&n, &r);
        if (rc != NATPMP_TRYAGAIN) return rc;
    }
}

std::string Causa(int rc) {
    switch (rc) {
        case NATPMP_TRYAGAIN:
            return "el router no contesta a NAT-PMP";
        case NATPMP_ERR_CANNOTGETGATEWAY:
            return "no hay router (ninguna ruta por defecto)";
        case NATPMP_ERR_NOGATEWAYSUPPORT:
        case NATPMP_ERR_RECVFROM:
            return "el router no sabe de NAT-PMP";
        case NATPMP_ERR_NOTAUTHORIZED:
            return "el router no permite mapear puertos";
        case NATPMP_ERR_NETWORKFAILURE:
            return kSinDireccionPublica;
        case NATPMP_ERR_OUTOFRESOURCES:
            return "el router no tiene sitio para otro mapeo";
    }
    return "NAT-PMP falló (código " + std::to_string(rc) + ")";
}

}  // namespace

Resultado MapearNatPmp(std::uint16_t puerto, int segundos, std::chrono::milliseconds plazo,
                       const Mapeo* previo) {
    Resultado res;
    natpmp_t n;
    if (const int rc = initnatpmp(&n, 0, 0); rc != 0) {
        res.causa = Causa(rc);
        return res;
    }
    // One deadline covers both requests: if the address takes 1.5 of 2 seconds, the mapping has
    // 0.5 left.
    const auto hasta = Reloj::now() + plazo;
    natpmpresp_t r{};
    int rc = sendpublicaddressrequest(&n);
    // A send reports failure with a negative value, while Respuesta returns 0 on success, so after
    // this line anything but 0 is an error.
    if (rc >= 0) rc = Respuesta(n, r, hasta);
    if (rc != 0) {
        res.causa = Causa(rc);
        closenatpmp(&n);
        return res;
    }
    char ip[INET_ADDRSTRLEN] = {};
    // Copied now because the second answer is written over the same r.
    inet_ntop(AF_INET, &r.pnu.publicaddress.addr, ip, sizeof ip);
    // A first request suggests the same number outside as inside; a renewal asks for the port
    // already granted, so players keep a valid address.
    const std::uint16_t publico = previo ? previo->puertoPublico : puerto;
    rc = sendnewportmappingrequest(&n, NATPMP_PROTOCOL_TCP, puerto, publico,
                                   static_cast<std::uint32_t>(segundos));
    if (rc >= 0) rc = Respuesta(n, r, hasta);
    // Closed before looking at rc, so success and failure both release the socket.
    closenatpmp(&n);
    if (rc != 0) {
        res.causa = Causa(rc);
        return res;
    }
    Mapeo m;
    m.via = Via::NatPmp;
    m.ipPublica = ip;
    // The router may grant a different port or lease from those requested, so its answer is what
    // gets stored; Mantener times renewals by that lease.
    m.puertoPublico = r.pnu.newportmapping.mappedpublicport;
    m.puertoInterno = puerto;
    m.segundos = static_cast<int>(r.pnu.newportmapping.lifetime);
    res.mapeo = m;
    return res;
}

bool QuitarNatPmp(const Mapeo& m, std::chrono::milliseconds plazo) {
    natpmp_t n;
    if (initnatpmp(&n, 0, 0) != 0) return false;
    natpmpresp_t r{};
    // In NAT-PMP a mapping request with a lifetime of 0 asks the router to delete the mapping.
    int rc =
        sendnewportmappingrequest(&n, NATPMP_PROTOCOL_TCP, m.puertoInterno, m.puertoPublico, 0);
    if (rc >= 0) rc = Respuesta(n, r, Reloj::now() + plazo);
    closenatpmp(&n);
    // Only an answer that arrives in time and reports success counts as removed.
    return rc == 0;
}

}  // namespace zanfaro::mapeo
