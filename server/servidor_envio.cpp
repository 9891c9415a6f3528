// The server's sending side: at the end of each round every connection's
// waiting frames go to its socket, as far as the socket takes them; a full
// socket waits for write readiness and keeps the rest in order.
#include <sys/epoll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "server/conexion.h"
#include "server/servidor.h"

namespace zanfaro::server {
namespace {

bool PorSalir(const Conexion& c) {
    return !c.muerta && !c.llena && !c.salida.Vacia();
}

}  // namespace

// Each send wakes a reader, and on loopback the server pays for that wake-up,
// so the order counts. While the table waits for one seat: first that seat
// (its answer moves the game on), then whoever sent something this round (its
// answer is waiting), and of the others one per round, in turn; between rounds
// the loop reads what came in, so an answer never waits behind a whole
// broadcast, and an onlooker's frames go out together in fewer sends. While
// the table waits for everyone, everyone gets their frames in the round.
void Servidor::EnviarRonda() {
    const int sigue = mesa_->QuienSigue();
    const auto turno = [sigue](const Conexion& c) { return sigue >= 0 && c.asiento == sigue; };
    for (auto& c : conexiones_)
        if (turno(*c)) Escribir(*c);
    for (auto& c : conexiones_)
        if (!turno(*c) && c->leida) Escribir(*c);
    for (auto& c : conexiones_)
        if (sigue < 0) Escribir(*c);
    const std::size_t n = conexiones_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Conexion& c = *conexiones_[(siguienteOtra_ + k) % n];
        if (!PorSalir(c)) continue;
        Escribir(c);
        siguienteOtra_ = (siguienteOtra_ + k + 1) % n;
        break;
    }
    for (auto& c : conexiones_) c->leida = false;
}

// Sends what the socket takes; the rest waits, whole frames and the part of
// one, for write readiness.
void Servidor::Escribir(Conexion& c) {
    while (PorSalir(c)) {
        const ssize_t n = send(c.fd, c.salida.Datos(), c.salida.Tamano(), MSG_NOSIGNAL);
        if (n > 0) {
            c.salida.Consumir(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            PedirSalida(c, true);
        } else {
            c.muerta = true;
        }
    }
}

// Write readiness is asked for only while frames wait for room in the socket.
void Servidor::PedirSalida(Conexion& c, bool quiere) {
    if (quiere == c.llena) return;
    c.llena = quiere;
    epoll_event ev{};
    ev.events = EPOLLIN | (quiere ? EPOLLOUT : 0u);
    ev.data.ptr = &c;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &ev);
}

// Frames that can go out now but have not: queued after the round's sends
// (a player who left, told to the others).
bool Servidor::QuedanTramas() const {
    return std::any_of(conexiones_.begin(), conexiones_.end(),
                       [](const auto& c) { return PorSalir(*c); });
}

}  // namespace zanfaro::server
