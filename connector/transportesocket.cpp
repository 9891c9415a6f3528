#include "connector/transportesocket.h"

#include <poll.h>

#include "base/wsa_errors.h"
#include "platform/net_names.h"

namespace zanfaro::irc {

namespace {

constexpr int kEsperaConexionMs = 30000;
constexpr int kEsperaEnvioMs = 5000;

}  // namespace

int TransporteSocket::Conectar(const std::string& host, int puerto) {
    const std::vector<std::string> direcciones = zanfaro::platform::LookupAddresses(host);
    if (direcciones.empty()) return error_ = kWsaHostNotFound;
    if (puerto <= 0 || puerto > 65535) return error_ = zanfaro::platform::WSAEINVAL;
    // A name may have an IPv6 and an IPv4 address, and only one of them may reach the
    // server from here (an IPv6-only home): each is tried in the system's order.
    for (const std::string& d : direcciones) {
        error_ = socket_.Connect(d, static_cast<std::uint16_t>(puerto), kEsperaConexionMs);
        if (error_ == 0) break;
        socket_.Close();
    }
    return error_;
}

int TransporteSocket::Enviar(const char* datos, int n) {
    zanfaro::platform::IoResult r = socket_.Send(datos, n);
    if (r.error == zanfaro::platform::WSAEWOULDBLOCK) {
        // The socket's buffer is full: wait for room as a blocking send would.
        pollfd p{socket_.fd(), POLLOUT, 0};
        // 0 means that nothing was taken but the wait is over: the caller has to offer the same
        // bytes again.
        if (::poll(&p, 1, kEsperaEnvioMs) > 0) return 0;
        error_ = zanfaro::platform::WSAETIMEDOUT;
        return -1;
    }
    if (r.error != 0) {
        error_ = r.error;
        return -1;
    }
    return r.bytes;
}

int TransporteSocket::Leer(char* datos, int n) {
    if (acabado_) return 0;
    zanfaro::platform::IoResult r = socket_.Recv(datos, n);
    if (r.error == 0 && r.bytes > 0) return r.bytes;
    error_ = r.error;
    // Nothing waiting is no end of the connection, so it leaves before acabado_ is set and the
    // notification stays on.
    if (r.error == zanfaro::platform::WSAEWOULDBLOCK) return -1;
    acabado_ = true;
    socket_.EnableReadNotification(false);
    return r.error == 0 ? 0 : -1;
}

void TransporteSocket::Notificar(std::function<void()> aviso) {
    if (!socket_.IsOpen()) return;
    // Worked out before aviso is moved into the socket, since a moved-from function can no longer
    // be tested.
    bool activar = static_cast<bool>(aviso) && !acabado_;
    socket_.SetReadHandler(std::move(aviso));
    socket_.EnableReadNotification(activar);
}

unsigned TransporteSocket::Identificador() const {
    return static_cast<unsigned>(socket_.fd());
}

void TransporteSocket::Cerrar() {
    socket_.Close();
}

std::string TransporteSocket::NombreLocal() const {
    return zanfaro::platform::HostName();
}

std::string TransporteSocket::DireccionLocal() const {
    return zanfaro::platform::OwnAddress();
}

}  // namespace zanfaro::irc
