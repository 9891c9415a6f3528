/*
 * Obtains a port mapping from the router and keeps it alive. Mapear tries NAT-PMP and then UPnP,
 * and drops a mapping whose public address the internet cannot reach. Mapeador repeats that call
 * on its own thread, passing the mapping it holds so that it is renewed, and removes it at the
 * end. The mutex guards the last outcome and the stop flag, which the caller's threads share with
 * that thread.
 */
#include "mapeo/mapeo.h"

#include <algorithm>
#include <cstdlib>

#include "comms/direccion.h"
#include "mapeo/protocolos.h"

namespace zanfaro::mapeo {
namespace {

constexpr int kLeasePorDefecto = 7200;
constexpr int kLeaseMinimo = 2;
constexpr int kLeaseMaximo = 14400;

// Whether the router's public address is one the internet reaches.
bool Alcanzable(const std::string& ip, Resultado& res) {
    const auto d = comms::LeerDireccion(ip);
    if (!d || d->tipo != comms::TipoHost::IPv4) return false;
    std::uint32_t a = 0;
    // inet_pton leaves the address in network order, and ntohl turns it into the host's.
    inet_pton(AF_INET, ip.c_str(), &a);
    switch (comms::Alcance(ntohl(a))) {
        case comms::AlcanceIPv4::Publica:
            return true;
        case comms::AlcanceIPv4::Privada:
        case comms::AlcanceIPv4::Compartida:
            res.dobleTraduccion = true;
            res.causa =
                "el router está detrás de otra traducción del proveedor (su dirección "
                "pública es " +
                ip + ")";
            return false;
        default:
            res.causa = "el router no tiene una dirección pública (" + ip + ")";
            return false;
    }
}

}  // namespace

bool MapeoPermitido() {
    const char* v = std::getenv("ZFR4_MAPEO");
    return !v || std::string(v) != "no";
}

int SegundosDeLease() {
    const char* v = std::getenv("ZFR4_MAPEO_SEGUNDOS");
    if (!v) return kLeasePorDefecto;
    // Text without a number gives 0, and values outside the range are not clamped: "1" and "20000"
    // both yield 7200.
    const int s = std::atoi(v);
    return s >= kLeaseMinimo && s <= kLeaseMaximo ? s : kLeasePorDefecto;
}

Resultado Mapear(std::uint16_t puerto, int segundos, std::chrono::milliseconds plazo,
                 const Mapeo* previo) {
    Resultado res;
    if (!MapeoPermitido()) {
        res.causa = "el mapeo de puertos está desactivado";
        return res;
    }
    // A mapping made by UPnP is renewed by UPnP, so NAT-PMP is skipped. One made by NAT-PMP that
    // fails to renew is asked for anew by UPnP, without previo.
    if (!previo || previo->via == Via::NatPmp) res = MapearNatPmp(puerto, segundos, plazo, previo);
    if (!res.mapeo) {
        const std::string porNatPmp = res.causa;
        res = MapearUpnp(puerto, segundos, plazo,
                         previo && previo->via == Via::Upnp ? previo : nullptr);
        // When both protocols fail for different reasons, both are told, NAT-PMP's first; equal
        // reasons appear once.
        if (!res.mapeo && !porNatPmp.empty() && porNatPmp != res.causa)
            res.causa = porNatPmp + "; " + res.causa;
    }
    if (res.mapeo && !Alcanzable(res.mapeo->ipPublica, res)) {
        Quitar(*res.mapeo, plazo);
        res.mapeo.reset();
    }
    return res;
}

bool Quitar(const Mapeo& m, std::chrono::milliseconds plazo) {
    return m.via == Via::NatPmp ? QuitarNatPmp(m, plazo) : QuitarUpnp(m);
}

// hilo_ is the last member declared, so the mutex, the flag and the rest exist before Mantener
// starts using them.
Mapeador::Mapeador(std::uint16_t puerto, int segundos, std::function<void(const Resultado&)> aviso)
    : puerto_(puerto),
      segundos_(segundos),
      aviso_(std::move(aviso)),
      hilo_([this] { Mantener(); }) {}

Mapeador::~Mapeador() {
    {
        std::lock_guard<std::mutex> l(m_);
        fin_ = true;
    }
    // Wakes Mantener from its wait between renewals; join then lasts until any request in progress
    // and the removal are over.
    cv_.notify_all();
    hilo_.join();
}

std::optional<Mapeo> Mapeador::Actual() const {
    std::lock_guard<std::mutex> l(m_);
    return ultimo_ ? ultimo_->mapeo : std::nullopt;
}

std::optional<Resultado> Mapeador::Ultimo() const {
    std::lock_guard<std::mutex> l(m_);
    return ultimo_;
}

void Mapeador::Mantener() {
    constexpr auto kPlazo = std::chrono::milliseconds(2000);
    std::optional<Mapeo> actual;
    std::unique_lock<std::mutex> l(m_);
    while (!fin_) {
        // The router may take seconds to answer, and Actual and Ultimo must not wait for it.
        l.unlock();
        Resultado r = Mapear(puerto_, segundos_, kPlazo, actual ? &*actual : nullptr);
        l.lock();
        // A renewal the router did not answer keeps the mapping it granted until its lease
        // runs out; one more try comes at the next turn.
        if (r.mapeo || !actual) actual = r.mapeo;
        // The order matters: both mappings are dereferenced only after the test that they are both
        // present or both absent.
        const bool nuevo = !ultimo_ || ultimo_->causa != r.causa ||
                           (ultimo_->mapeo.has_value() != r.mapeo.has_value()) ||
                           (r.mapeo && (r.mapeo->ipPublica != ultimo_->mapeo->ipPublica ||
                                        r.mapeo->puertoPublico != ultimo_->mapeo->puertoPublico));
        ultimo_ = r;
        if (nuevo && aviso_) aviso_(r);
        if (!actual && r.dobleTraduccion) break;  // nothing to renew, ever
        // Half of the granted lease, so 7200 gives a renewal every 3600 seconds; the minimum of 1
        // keeps a tiny lease from making the loop spin.
        const int cada = std::max(1, (actual ? actual->segundos : segundos_) / 2);
        cv_.wait_for(l, std::chrono::seconds(cada), [this] { return fin_; });
    }
    if (actual) {
        l.unlock();
        Quitar(*actual, kPlazo);
    }
}

}  // namespace zanfaro::mapeo
