#pragma once
// The client's link to the game server: a connection that gathers whole
// frames and sends them, behind one small interface so that the hand flow can
// be driven without a socket.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "comms/mensaje.h"

class QObject;

/// The connection to the game server as the table window uses it.
class TEnlaceServidor {
  public:
    virtual ~TEnlaceServidor() = default;

    /// Starts a connection attempt. `hecho` is told 0 or the error code when
    /// it ends; an attempt that cannot start returns its code at once instead.
    virtual int Conectar(const std::string& direccion, int puerto,
                         std::function<void(int)> hecho) = 0;
    /// Ends an attempt under way or the connection.
    virtual void Cerrar() = 0;
    /// True while an attempt or a connection is open.
    virtual bool Abierto() const = 0;
    /// The connection's handle, as the game state records it; -1 without one.
    virtual int Descriptor() const = 0;

    /// Sends one whole frame, trying again up to `intentos` times in all;
    /// false when every try failed.
    virtual bool Enviar(const mensaje& m, int intentos) = 0;
    /// The next whole frame. With none gathered yet, it first reads once (at
    /// most a frame's bytes, without waiting); a piece waits for the rest.
    virtual std::optional<mensaje> Siguiente() = 0;
    /// Whole frames gathered and not taken yet.
    virtual std::size_t EnEspera() const = 0;
    /// True once the server's side has closed or broken.
    virtual bool Cerrado() const = 0;

    /// Who is told that something may be read.
    virtual void AlLeer(std::function<void()> aviso) = 0;
    /// Turns that notice on or off. Turned on with frames already gathered or
    /// the close already seen, it comes once from the event loop, since those
    /// bring no notice of their own.
    virtual void Notificar(bool si) = 0;
};

/// The program's link: a TCP socket of the platform and a frame gatherer;
/// its queued notices run on `contexto`'s thread while it lives.
std::unique_ptr<TEnlaceServidor> CrearEnlaceTcp(QObject* contexto);
