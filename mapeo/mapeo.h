#pragma once
// Asking the home router to forward the game's port: NAT-PMP/PCP first, then UPnP IGD. The
// router also tells its public address, which decides whether the mapping can help: behind
// a second translation (the provider's) it cannot. Plain POSIX over libnatpmp and
// libminiupnpc: the server and the connector both use it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zanfaro::mapeo {

enum class Via { NatPmp, Upnp };

// A mapping the router holds: its public address and port forward to this host's port.
struct Mapeo {
    Via via = Via::NatPmp;
    std::string ipPublica;  // dotted
    std::uint16_t puertoPublico = 0;
    std::uint16_t puertoInterno = 0;
    int segundos = 0;  // the lease the router granted
    // UPnP only: where to renew and remove it.
    std::string urlControl, tipoServicio, clienteInterno;
};

// The outcome of a request: a mapping, or in plain words why there is none.
struct Resultado {
    std::optional<Mapeo> mapeo;
    std::string causa;             // empty with a mapping
    bool dobleTraduccion = false;  // the router's public address is private or shared
    std::string direccionRouter;   // what the router called its public address, if it did
};

// False where ZFR4_MAPEO is "no": the tests set it, so that no program they start on the
// machine's own network asks its real router for anything; the test internet's homes turn
// it on again.
bool MapeoPermitido();

// The lease asked for: two hours, or ZFR4_MAPEO_SEGUNDOS (2 to 14400) where a test sets it,
// so that a crashed server's mapping goes soon.
int SegundosDeLease();

// Asks for TCP port `puerto` of this host on the router, `segundos` of lease, trying each
// protocol for at most `plazo`. A router whose public address is private or in
// 100.64.0.0/10 gets its mapping removed at once: it would forward nothing from the internet.
// `previo` renews that mapping (same public port) instead of asking anew.
Resultado Mapear(std::uint16_t puerto, int segundos, std::chrono::milliseconds plazo,
                 const Mapeo* previo = nullptr);

// Removes a mapping; false when the router did not confirm.
bool Quitar(const Mapeo& m, std::chrono::milliseconds plazo);

// Holds the mapping of one port while it lives: maps on its own thread (the caller does not
// wait for the router), renews at half the lease and removes the mapping when destroyed.
class Mapeador {
  public:
    // `aviso`, when given, hears each outcome that differs from the one before (from the
    // mapping's own thread).
    explicit Mapeador(std::uint16_t puerto, int segundos = SegundosDeLease(),
                      std::function<void(const Resultado&)> aviso = {});
    ~Mapeador();
    Mapeador(const Mapeador&) = delete;
    Mapeador& operator=(const Mapeador&) = delete;

    // The mapping held now, or nothing (not yet made, or impossible).
    std::optional<Mapeo> Actual() const;
    // The last outcome, once the first request has been answered.
    std::optional<Resultado> Ultimo() const;

  private:
    void Mantener();

    const std::uint16_t puerto_;
    const int segundos_;
    const std::function<void(const Resultado&)> aviso_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    std::optional<Resultado> ultimo_;
    std::thread hilo_;
};

}  // namespace zanfaro::mapeo
