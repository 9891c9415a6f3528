// The IRC connection over the platform's TCP socket.
#pragma once

#include <memory>

#include "connector/transporte.h"
#include "platform/tcp_socket.h"

namespace zanfaro::irc {

// One TCP connection of the window's thread; the notifications come from its event loop.
class TransporteSocket : public TransporteIRC {
  public:
    int Conectar(const std::string& host, int puerto) override;
    int Enviar(const char* datos, int n) override;
    int Leer(char* datos, int n) override;
    int UltimoError() const override { return error_; }
    void Notificar(std::function<void()> aviso) override;
    unsigned Identificador() const override;
    void Cerrar() override;
    std::string NombreLocal() const override;
    std::string DireccionLocal() const override;

  private:
    zanfaro::platform::TcpSocket socket_;
    int error_ = 0;
    // Once the peer has closed or failed, the socket would report itself readable forever.
    bool acabado_ = false;
};

}  // namespace zanfaro::irc
