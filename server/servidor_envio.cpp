// The server's sending side: which connections get their frames at the end
// of a round, in what order, and how long the onlookers' frames may wait.
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "server/conexion.h"
#include "server/servidor.h"

namespace zanfaro::server {
namespace {

// After the seat in turn got its frames the server polls without sleeping
// this long: a quick answer then finds it awake instead of waiting for a wake-up.
constexpr auto kSondeo = std::chrono::microseconds(50);
// When the loop sends itself, connections that neither must act nor asked
// something this round get their frames at most this many per round; between
// rounds the server reads what came in, so an answer never waits behind a
// whole broadcast. Handing bytes to the sending threads does not hold it up.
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
// With sending threads the others' frames are handed out first, so that
// their sends run beside the loop's own to the seat in turn.
void Servidor::EnviarRonda() {
    const int sigue = mesa_->QuienSigue();
    const auto ahora = Reloj::now();
    for (auto& c : conexiones_) Recoger(*c);
    if (!enviador_->ConHilos()) EscribirTurno(sigue, ahora);
    for (auto& c : conexiones_)
        if (c->leida && !EnTurno(*c, sigue) && PorSalir(*c)) Escribir(*c);
    // Answers to earlier requests (a barrier's waiters) before the rest.
    int otras = 0;
    for (auto& c : conexiones_)
        if (c->respuesta && !EnTurno(*c, sigue)) EscribirOtra(*c, sigue, ahora, otras);
    for (auto& c : conexiones_)
        if (!c->respuesta && !EnTurno(*c, sigue)) EscribirOtra(*c, sigue, ahora, otras);
    if (enviador_->ConHilos()) EscribirTurno(sigue, ahora);
    for (auto& c : conexiones_) {
        c->leida = false;
        if (c->salida.Vacia()) c->retenidaDesde.reset();
        // Frames behind a send still under way wait for it, not for room.
        const bool enCurso = c->envio.enCurso.load(std::memory_order_acquire);
        PedirSalida(*c, !c->aplazada && PorSalir(*c) && !c->retenidaDesde && !enCurso);
        c->llena = false;
    }
}

bool Servidor::EnTurno(const Conexion& c, int sigue) {
    return sigue >= 0 && c.asiento == sigue;
}

// The game goes on through this send alone: the loop makes it itself, with
// no hand-off and behind no other send.
void Servidor::EscribirTurno(int sigue, Reloj::time_point ahora) {
    for (auto& c : conexiones_) {
        if (!EnTurno(*c, sigue) || !PorSalir(*c)) continue;
        Enviador::EsperarLibre(c->envio);
        Recoger(*c);
        Escribir(*c, true);
        sondearHasta_ = ahora + kSondeo;
    }
}

// Writes one of the connections that neither must act nor asked this round,
// unless it is held or this round's share of such writes is spent.
void Servidor::EscribirOtra(Conexion& c, int sigue, Reloj::time_point ahora, int& otras) {
    c.aplazada = false;
    // A socket found full waits for room, and takes no one's turn; nor is it
    // held meanwhile.
    if (c.llena) c.retenidaDesde.reset();
    if (!PorSalir(c) || c.llena || Retener(c, sigue, ahora)) return;
    c.aplazada = !enviador_->ConHilos() && otras >= kOtrasPorRonda;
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

// Hands the waiting frames to be sent, unless earlier ones are still on their
// way or the socket is full; true when something went (or, with sending
// threads, is going) out.
bool Servidor::Escribir(Conexion& c, bool aqui) {
    if (c.llena || c.envio.enCurso.load(std::memory_order_acquire) || c.salida.Vacia())
        return false;
    const std::size_t antes = c.salida.Tamano();
    c.salida.Pasar(c.envio.bytes);
    // A closing connection is let go as soon as its last frames are out.
    c.envio.avisar = c.cerrar;
    enviador_->Entregar(c.envio, aqui);
    if (enviador_->ConHilos() && !aqui) return true;
    Recoger(c);
    return c.salida.Tamano() < antes;
}

// Takes in the outcome of a finished send: what the socket did not take goes
// back in front of the frames queued since.
void Servidor::Recoger(Conexion& c) {
    Envio& e = c.envio;
    if (e.enCurso.load(std::memory_order_acquire)) return;
    if (!e.bytes.empty()) {
        c.salida.Devolver(e.bytes);
        e.bytes.clear();
    }
    c.llena = c.llena || e.llena;
    c.muerta = c.muerta || e.muerta;
    e.llena = e.muerta = false;
    if (c.salida.Vacia()) c.respuesta = false;
}

// Closes the socket once no sending thread holds its bytes.
void Servidor::Cerrar(Conexion& c) {
    Enviador::EsperarLibre(c.envio);
    close(c.fd);
}

}  // namespace zanfaro::server
