// The IRC connection over a Qt TCP socket, reporting Windows Sockets error codes.
#pragma once

#include <QObject>
#include <QTcpSocket>
#include <memory>

#include "connector/transporte.h"

namespace zanfaro::irc {

// One TCP connection of the event loop's thread; notifications come from that loop.
class TransporteQt : public TransporteIRC {
public:
    TransporteQt();
    ~TransporteQt() override;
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
    void Avisar();

    QObject contexto_;  // ends queued notifications together with this object
    QTcpSocket socket_;
    std::function<void()> aviso_;
    int error_ = 0;
};

// Windows Sockets code for a Qt socket error.
int CodigoWsa(QAbstractSocket::SocketError error);

}  // namespace zanfaro::irc
