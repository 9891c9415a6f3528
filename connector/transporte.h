// The byte stream under IRCInterface: one TCP connection with Windows Sockets error codes and a
// read notification that can be switched off and on. The program uses the platform socket;
// tests may put a scripted stream in its place.
#pragma once

#include <functional>
#include <string>

#include "base/wsa_errors.h"

namespace zanfaro::irc {

// Windows Sockets codes that the connector looks at (the codes themselves are
// the platform's; that header is plain constants).
inline constexpr int kWsaWouldBlock = platform::WSAEWOULDBLOCK;
inline constexpr int kWsaHostNotFound = platform::WSAHOST_NOT_FOUND;
// Socket event bit for read readiness, as packed into the notification's lParam.
inline constexpr long kFdRead = 0x01;

// Packs a socket event and an error code the way Windows Sockets posts them.
inline long EmpaquetaSeleccion(long evento, int error) {
    return (evento & 0xFFFF) | (static_cast<long>(error & 0xFFFF) << 16);
}

// One TCP connection.
class TransporteIRC {
  public:
    virtual ~TransporteIRC() = default;
    // Resolves host and connects, waiting for the outcome; 0 or a Windows Sockets error code.
    virtual int Conectar(const std::string& host, int puerto) = 0;
    // Sends up to n bytes; the number taken, or -1 with the code in UltimoError().
    virtual int Enviar(const char* datos, int n) = 0;
    // Reads up to n bytes: the number read, 0 when the peer closed, -1 with UltimoError()
    // (kWsaWouldBlock when nothing is waiting).
    virtual int Leer(char* datos, int n) = 0;
    virtual int UltimoError() const = 0;
    // With a callback, calls it (from the event loop) whenever data can be read, also at once
    // when data are already waiting; with an empty one, calls nothing more.
    virtual void Notificar(std::function<void()> aviso) = 0;
    // A number that identifies the connection in notifications.
    virtual unsigned Identificador() const = 0;
    virtual void Cerrar() = 0;
    // Name of the local host.
    virtual std::string NombreLocal() const = 0;
    // The address other players can reach: the first non-loopback IPv4 address of an
    // interface that is up; "" when there is none.
    virtual std::string DireccionLocal() const = 0;
};

}  // namespace zanfaro::irc
