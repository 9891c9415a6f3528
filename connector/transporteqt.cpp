/*
 * Carries the IRC byte stream over a QTcpSocket, turning Qt's asynchronous socket into calls that
 * return a count or a Windows Sockets code. Conectar and Enviar wait with Qt's blocking functions,
 * while Leer answers at once from what the socket has buffered. Arriving data go from readyRead
 * through Avisar to the callback that Notificar stored. A failure leaves its code in error_, and a
 * later success does not clear it, so UltimoError means something only right after a -1.
 */
#include "connector/transporteqt.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QTimer>

namespace zanfaro::irc {

namespace {

constexpr int kEsperaConexionMs = 30000;
constexpr int kEsperaEnvioMs = 5000;

}  // namespace

// A refused connection gives 10061, for example. Errors not listed become 10053, so a failure can
// never come out as 0, which Conectar's caller would take for success.
int CodigoWsa(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::HostNotFoundError: return kWsaHostNotFound;
        case QAbstractSocket::ConnectionRefusedError: return 10061;
        case QAbstractSocket::SocketTimeoutError: return 10060;
        case QAbstractSocket::NetworkError: return 10065;
        case QAbstractSocket::RemoteHostClosedError: return 10054;
        case QAbstractSocket::SocketAccessError: return 10013;
        case QAbstractSocket::SocketResourceError: return 10055;
        default: return 10053;
    }
}

TransporteQt::TransporteQt() {
    // Connected once for the life of the object; switching notifications off only empties aviso_,
    // which Avisar tests on each signal.
    QObject::connect(&socket_, &QTcpSocket::readyRead, &contexto_, [this] { Avisar(); });
}

TransporteQt::~TransporteQt() { Cerrar(); }

int TransporteQt::Conectar(const std::string& host, int puerto) {
    socket_.connectToHost(QString::fromStdString(host), static_cast<quint16>(puerto));
    // Running out of time counts as a socket error too, so 30 seconds without an answer returns
    // 10060. The code is taken before abort() resets the socket.
    if (!socket_.waitForConnected(kEsperaConexionMs)) {
        error_ = CodigoWsa(socket_.error());
        socket_.abort();
        return error_;
    }
    // Without it the second to fourth lines of a burst wait for the peer's acknowledgement.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return 0;
}

int TransporteQt::Enviar(const char* datos, int n) {
    if (socket_.state() != QAbstractSocket::ConnectedState) {
        error_ = 10057;
        return -1;
    }
    qint64 tomados = socket_.write(datos, n);
    if (tomados < 0) {
        error_ = CodigoWsa(socket_.error());
        return -1;
    }
    // The line must be on its way before the program may end right after sending it.
    while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(kEsperaEnvioMs)) {
    }
    return static_cast<int>(tomados);
}

int TransporteQt::Leer(char* datos, int n) {
    // Buffered bytes come before the connection state: lines that arrived just ahead of the peer's
    // close are still handed out, and 0 is returned only once they are used up.
    if (socket_.bytesAvailable() == 0) {
        if (socket_.state() != QAbstractSocket::ConnectedState) return 0;
        error_ = kWsaWouldBlock;
        return -1;
    }
    qint64 leidos = socket_.read(datos, n);
    if (leidos < 0) {
        error_ = CodigoWsa(socket_.error());
        return -1;
    }
    return static_cast<int>(leidos);
}

void TransporteQt::Notificar(std::function<void()> aviso) {
    aviso_ = std::move(aviso);
    // Lines left from an earlier notification get one of their own, as the socket would post.
    if (aviso_ && socket_.bytesAvailable() > 0) {
        // Queued rather than called here, so the callback never runs inside Notificar. By the time
        // the timer fires the data may have been read or the callback removed, hence the second
        // look at the buffer and the test in Avisar.
        QTimer::singleShot(0, &contexto_, [this] {
            if (socket_.bytesAvailable() > 0) Avisar();
        });
    }
}

void TransporteQt::Avisar() {
    if (aviso_) {
        // The callback may itself call Notificar or Cerrar, which replace aviso_; running a copy
        // keeps the function alive until it returns.
        std::function<void()> aviso = aviso_;
        aviso();
    }
}

unsigned TransporteQt::Identificador() const {
    return static_cast<unsigned>(socket_.socketDescriptor());
}

void TransporteQt::Cerrar() {
    // Emptied first because waiting for the last bytes can still deliver readyRead, and the owner
    // must not be called back while it is closing.
    aviso_ = {};
    if (socket_.state() == QAbstractSocket::ConnectedState && socket_.bytesToWrite() > 0) {
        socket_.waitForBytesWritten(kEsperaEnvioMs);
    }
    socket_.close();
}

std::string TransporteQt::NombreLocal() const { return QHostInfo::localHostName().toStdString(); }

std::string TransporteQt::DireccionLocal() const {
    // The host name often resolves to a loopback address, which no other player can reach.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        // Interfaces that are down or loopback are passed over, then IPv6 entries; the first IPv4
        // address left is the answer.
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
                return a.toString().toStdString();
            }
        }
    }
    return "";
}

}  // namespace zanfaro::irc
