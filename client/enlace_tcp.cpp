// The server link on the platform's TCP socket.

#include <QMetaObject>
#include <QObject>
#include <memory>

#include "base/wsa_errors.h"
#include "client/enlace_servidor.h"
#include "comms/frame_gatherer.h"
#include "platform/tcp_socket.h"

namespace plataforma = zanfaro::platform;
using zanfaro::comms::kFrameSize;

namespace {

// The receive errors after which nothing more will ever come; a receive that
// would block or was interrupted only found nothing waiting.
bool NadaEsperando(int codigo) {
    return codigo == plataforma::WSAEWOULDBLOCK || codigo == plataforma::WSAEINTR;
}

class EnlaceTcp : public TEnlaceServidor {
  public:
    explicit EnlaceTcp(QObject* contexto) : contexto(contexto) {
        socket.SetReadHandler([this] {
            if (aviso) aviso();
        });
    }

    int Conectar(const std::string& direccion, int puerto,
                 std::function<void(int)> hecho) override {
        return socket.ConnectAsync(direccion, static_cast<std::uint16_t>(puerto), std::move(hecho));
    }
    void Cerrar() override { socket.Close(); }
    bool Abierto() const override { return socket.IsOpen(); }
    int Descriptor() const override { return socket.fd(); }

    bool Enviar(const mensaje& m, int intentos) override {
        for (int i = 0; i < intentos; ++i)
            if (EnviarUnaVez(m) == 0) return true;
        return false;
    }

    std::optional<mensaje> Siguiente() override {
        RecibirLlegado();
        return recogedor.Next();
    }
    std::size_t EnEspera() const override { return recogedor.Ready(); }
    bool Cerrado() const override { return cerrado; }

    void AlLeer(std::function<void()> a) override { aviso = std::move(a); }

    void Notificar(bool si) override {
        if (!si) {
            socket.EnableReadNotification(false);
            return;
        }
        if (!cerrado) socket.EnableReadNotification(true);
        if ((recogedor.Ready() == 0 && !cerrado) || avisoPendiente || !contexto) return;
        avisoPendiente = true;
        QMetaObject::invokeMethod(
            contexto,
            [this, vivo = std::weak_ptr<bool>(vida)] {
                if (vivo.expired()) return;  // the link went before its notice
                avisoPendiente = false;
                if (aviso) aviso();
            },
            Qt::QueuedConnection);
    }

  private:
    // All 255 bytes of a frame: 0 or the error code of the failed send.
    int EnviarUnaVez(const mensaje& m) {
        int hecho = 0;
        while (hecho < kFrameSize) {
            const plataforma::IoResult r = socket.Send(m.contenido + hecho, kFrameSize - hecho);
            if (r.error != 0) return r.error;
            if (r.bytes <= 0) return plataforma::WSAENOTCONN;
            hecho += r.bytes;
        }
        return 0;
    }

    // One receive of at most a frame, and only when no whole frame is gathered
    // yet, so the gatherer holds no more than one read brings.
    void RecibirLlegado() {
        if (cerrado || recogedor.Ready() > 0) return;
        if (!socket.IsOpen()) {
            cerrado = true;
            return;
        }
        if (socket.WaitReadable(0) != 0) return;
        char b[kFrameSize];
        const plataforma::IoResult r = socket.Recv(b, kFrameSize);
        if (r.error == 0 && r.bytes > 0)
            recogedor.Feed(b, static_cast<std::size_t>(r.bytes));
        else if (!NadaEsperando(r.error))
            cerrado = true;
    }

    QObject* contexto;
    plataforma::TcpSocket socket;
    zanfaro::comms::FrameGatherer recogedor;
    std::function<void()> aviso;
    bool cerrado = false;
    bool avisoPendiente = false;
    std::shared_ptr<bool> vida = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<TEnlaceServidor> CrearEnlaceTcp(QObject* contexto) {
    return std::make_unique<EnlaceTcp>(contexto);
}
