// The server's sending side: which connections get their frames at the end
// of a round, in what order, and how long the onlookers' frames may wait.
#include <sys/epoll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "server/conexion.h"
#include "server/servidor.h"

namespace zanfaro::server {
namespace {

// After the seat in turn got its frames the server polls without sleeping
// this long: a quick answer then finds it awake instead of waiting for a wake-up.
constexpr auto kSondeo = std::chrono::microseconds(50);
// Connections that neither must act nor asked something this round get their
// frames at most this many per round; between rounds the server reads what
// came in, so an answer never waits behind a whole broadcast.
constexpr int kOtrasPorRonda = 1;

bool PorSalir(const Conexion& c) {
    return !c.muerta && !c.salida.Vacia();
}

}  // namespace

// Each send wakes a sleeping reader, and on loopback the server pays for the
// wake-up: the sends, not the table, are most of its time. So the seat the
// table waits for gets its frames first, then whoever asked something this
// round, then the others one at a time; and while the table waits for one
// seat, the frames nobody asked for wait, up to the hold, to go out together
// with the next few moves. They all go once the table waits for everyone.
void Servidor::EnviarRonda() {
    const int sigue = mesa_->QuienSigue();
    const auto ahora = Reloj::now();
    for (auto& c : conexiones_) {
        if (sigue < 0 || c->asiento != sigue || !PorSalir(*c)) continue;
        Escribir(*c);
        sondearHasta_ = ahora + kSondeo;
    }
    for (auto& c : conexiones_)
        if (c->leida && PorSalir(*c)) Escribir(*c);
    // Answers to earlier requests (a barrier's waiters) before the rest.
    int otras = 0;
    for (auto& c : conexiones_)
        if (c->respuesta) EscribirOtra(*c, sigue, ahora, otras);
    for (auto& c : conexiones_)
        if (!c->respuesta) EscribirOtra(*c, sigue, ahora, otras);
    for (auto& c : conexiones_) {
        c->leida = false;
        if (c->salida.Vacia()) c->retenidaDesde.reset();
        PedirSalida(*c, !c->aplazada && PorSalir(*c) && !c->retenidaDesde);
        c->llena = false;
    }
}

// Writes one of the connections that neither must act nor asked this round,
// unless it is held or this round's share of such writes is spent.
void Servidor::EscribirOtra(Conexion& c, int sigue, Reloj::time_point ahora, int& otras) {
    c.aplazada = false;
    // A socket found full this round waits for room, and takes no one's turn.
    if (!PorSalir(c) || c.llena || Retener(c, sigue, ahora)) return;
    c.aplazada = otras >= kOtrasPorRonda;
    if (!c.aplazada && Escribir(c)) ++otras;
}

// Only a seated onlooker waits, and never past the hold since its oldest
// waiting frame; one that asked something waits neither for the answer nor
// with it, and a closing connection does not wait.
bool Servidor::Retener(Conexion& c, int sigue, Reloj::time_point ahora) {
    const bool miron = sigue >= 0 && c.asiento >= 0 && c.asiento != sigue;
    if (!miron || c.cerrar || c.pregunto || c.respuesta || opciones_.retencion.count() <= 0) {
        c.retenidaDesde.reset();
        return false;
    }
    if (!c.retenidaDesde) c.retenidaDesde = ahora;
    if (ahora - *c.retenidaDesde < opciones_.retencion) return true;
    c.retenidaDesde.reset();
    return false;
}

// Write readiness is asked for only while frames wait for room in the socket.
void Servidor::PedirSalida(Conexion& c, bool quiere) {
    if (quiere == c.esperaSalida) return;
    c.esperaSalida = quiere;
    epoll_event ev{};
    ev.events = EPOLLIN | (quiere ? EPOLLOUT : 0u);
    ev.data.ptr = &c;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &ev);
}

// Frames that can go out now but have not: left for this round, or queued
// after the round's sends (a player who left, told to the others).
bool Servidor::QuedanTramas() const {
    return std::any_of(conexiones_.begin(), conexiones_.end(), [](const auto& c) {
        return PorSalir(*c) && !c->retenidaDesde && !c->esperaSalida;
    });
}

// Waits for events: not at all while frames can go out now,
// polling for a moment after the seat in turn got its frames, and otherwise
// until the next timer, the idle limit or the end of a hold, the last in
// finer steps than epoll_wait's milliseconds.
int Servidor::Esperar(epoll_event* eventos, int maximo) {
    if (QuedanTramas()) return epoll_wait(epoll_, eventos, maximo, 0);
    if (sondearHasta_) {
        const auto hasta = *sondearHasta_;
        sondearHasta_.reset();
        while (Reloj::now() < hasta) {
            const int n = epoll_wait(epoll_, eventos, maximo, 0);
            if (n != 0) return n;
        }
    }
    const int ms = EsperaMs();
    std::optional<Reloj::time_point> desde;
    for (const auto& c : conexiones_)
        if (c->retenidaDesde && (!desde || *c->retenidaDesde < *desde)) desde = c->retenidaDesde;
    if (!desde) return epoll_wait(epoll_, eventos, maximo, ms);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        *desde + opciones_.retencion - Reloj::now())
                        .count();
    const long long resta = std::clamp<long long>(ns, 0, ms * 1000000LL);
    const timespec espera{static_cast<time_t>(resta / 1000000000LL),
                          static_cast<long>(resta % 1000000000LL)};
    const int n = epoll_pwait2(epoll_, eventos, maximo, &espera, nullptr);
    if (n < 0 && errno == ENOSYS) return epoll_wait(epoll_, eventos, maximo, resta > 0 ? 1 : 0);
    return n;
}

// Sends what the socket takes; true when anything went out.
bool Servidor::Escribir(Conexion& c) {
    bool algo = false;
    while (!c.salida.Vacia()) {
        const ssize_t n = send(c.fd, c.salida.Datos(), c.salida.Tamano(), MSG_NOSIGNAL);
        if (n > 0) {
            c.salida.Consumir(static_cast<std::size_t>(n));
            algo = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            c.llena = true;
            return algo;
        }
        c.muerta = true;
        return algo;
    }
    c.respuesta = false;
    return algo;
}

}  // namespace zanfaro::server
