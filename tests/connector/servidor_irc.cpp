/*
 * Runs a real ngircd for the connector tests and a scripted client to talk to it. The server side
 * writes a configuration, forks, replaces the child with ngircd and reads its log until the port
 * is open; the destructor stops and reaps the process. The client collects whole lines as its
 * socket signals them, so lines arrive only while Qt events are processed, as EsperaLinea does
 * while it waits.
 */
#include "servidor_irc.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/free_port.h"

namespace prueba {

namespace {

std::string Configuracion(const std::filesystem::path& dir, int puerto, const std::string& opciones,
                          const std::string& global) {
    std::ostringstream c;
    // The order of the sections matters: global has to come before [Limits] opens, and opciones
    // can go last because [Options] is the final section.
    c << "[Global]\n\tName = irc.test.local\n\tInfo = loopback test server\n"
      << "\tAdminInfo1 = test\n\tAdminInfo2 = test\n\tAdminEMail = test@localhost\n"
      << "\tListen = 127.0.0.1\n\tPorts = " << puerto << "\n\tMotdFile =\n"
      << "\tServerUID = 65534\n\tServerGID = 65534\n"
      << global << "[Limits]\n\tMaxConnectionsIP = 0\n\tMaxConnections = 0\n\tMaxJoins = 0\n"
      << "\tMaxNickLength = 30\n\tMaxPenaltyTime = 0\n\tPingTimeout = 120\n\tPongTimeout = 20\n"
      << "[Options]\n\tDNS = no\n\tIdent = no\n\tPAM = no\n\tAllowedChannelTypes = #&+\n"
      << "\tIncludeDir = " << (dir / "conf.d").string() << "\n"
      << opciones;
    return c.str();
}

}  // namespace

// Failure raises no error: after five failed tries the object exists without a server, and the
// caller has to ask Listo().
ServidorIRC::ServidorIRC(const std::string& opciones, const std::string& global) {
    // A port found free may be taken before the server binds it: try a few.
    for (int intento = 0; intento < 5 && !Arranca(opciones, global); ++intento) {
    }
}

bool ServidorIRC::Arranca(const std::string& opciones, const std::string& global) {
    const std::filesystem::path dir = carpeta_.Path();
    std::filesystem::create_directories(dir / "conf.d");
    int puerto = support::FreePort();
    std::ofstream(dir / "ngircd.conf") << Configuracion(dir, puerto, opciones, global);
    // Both strings are built before the fork, so that the child makes nothing but system calls
    // before ngircd replaces it.
    const std::string conf = (dir / "ngircd.conf").string(), log = (dir / "ngircd.log").string();
    // A log from an earlier try could otherwise be read before the child has emptied it.
    std::filesystem::remove(dir / "ngircd.log");
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int nulo = ::open("/dev/null", O_RDONLY);
        ::dup2(nulo, 0);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execl("/usr/sbin/ngircd", "ngircd", "-n", "-f", conf.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    pid_ = pid;
    std::string listo = "Now listening on [127.0.0.1]:" + std::to_string(puerto);
    // The wait ends early in two ways: the log shows the open port, or the child has ended, for
    // example because the port was taken or ngircd could not be run. Setting pid_ to -1 marks the
    // second, so vivo alone does not mean success.
    bool vivo = support::WaitProcessingEvents([&] {
        int estado = 0;
        if (::waitpid(pid_, &estado, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        return Registro().find(listo) != std::string::npos;
    });
    if (vivo && pid_ > 0) {
        puerto_ = puerto;
        return true;
    }
    // The server is running but did not report in time; it is killed and reaped so that the next
    // try leaves no process behind.
    if (pid_ > 0) ::kill(pid_, SIGKILL), ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return false;
}

// Asks the server to end, allows it three seconds and then kills it. A server that is still paused
// cannot act on SIGTERM, so it ends by the SIGKILL.
ServidorIRC::~ServidorIRC() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    QElapsedTimer reloj;
    reloj.start();
    while (::waitpid(pid_, nullptr, WNOHANG) != pid_) {
        if (reloj.elapsed() > 3000) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        ::usleep(5000);
    }
}

void ServidorIRC::Pausa() const {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void ServidorIRC::Sigue() const {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

// Reads the whole log afresh at each call, since the server keeps adding to it; a log that does
// not exist yet gives an empty text.
std::string ServidorIRC::Registro() const {
    std::ifstream f(carpeta_.Path() / "ngircd.log");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool ClienteIRC::Registra(int puerto, const std::string& nick) {
    // Connected before the socket opens, so that the server's first bytes are not missed.
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { Lee(); });
    socket_.connectToHost("127.0.0.1", static_cast<quint16>(puerto));
    if (!socket_.waitForConnected(5000)) return false;
    // Sends short lines at once instead of holding them back to be joined with later ones.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Envia("NICK " + nick);
    Envia("USER " + nick + " h s :script");
    return EsperaLinea(" 001 ") >= 0;
}

void ClienteIRC::Envia(const std::string& linea) {
    std::string l = linea + "\r\n";
    socket_.write(l.data(), static_cast<qint64>(l.size()));
    // Pushes the line towards the network now, without waiting for the next round of events.
    socket_.flush();
}

void ClienteIRC::Lee() {
    buffer_ += socket_.readAll().toStdString();
    // Takes out every complete line and leaves an unfinished one for the next read: "PING
    // :a\r\nPI" stores "PING :a", answers "PONG :a" and keeps "PI".
    for (std::size_t fin; (fin = buffer_.find("\r\n")) != std::string::npos;) {
        std::string linea = buffer_.substr(0, fin);
        buffer_.erase(0, fin + 2);
        // Server pings are answered so that long tests never lose the client.
        if (linea.rfind("PING ", 0) == 0) Envia("PONG " + linea.substr(5));
        lineas_.push_back(linea);
    }
}

// Looks at the lines already stored and processes no events, so a line still on its way is not
// found; EsperaLinea is the one that waits.
bool ClienteIRC::Contiene(const std::string& texto, std::size_t desde) const {
    for (std::size_t i = desde; i < lineas_.size(); ++i) {
        if (lineas_[i].find(texto) != std::string::npos) return true;
    }
    return false;
}

int ClienteIRC::EsperaLinea(const std::string& texto, std::size_t desde, int ms) {
    int hallada = -1;
    support::WaitProcessingEvents(
        [&] {
            // Scans again from desde at each check, because lines are added during the wait.
            // Passing Recibidas() as desde skips everything that came before.
            for (std::size_t i = desde; i < lineas_.size(); ++i) {
                if (lineas_[i].find(texto) != std::string::npos) {
                    hallada = static_cast<int>(i);
                    return true;
                }
            }
            return false;
        },
        std::chrono::milliseconds(ms));
    return hallada;
}

}  // namespace prueba
