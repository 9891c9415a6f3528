#include "server/servidor.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "server/conexion.h"
#include "server/registro.h"

namespace zanfaro::server {
namespace {

// More open connections than this are turned away at once: five seats, the
// ones waiting to join, and a few that have not yet sent their name.
constexpr std::size_t kMaxConexiones = 16;
// A removed client gets this long to take its last frames.
constexpr auto kPlazoCierre = std::chrono::seconds(2);
constexpr std::size_t kLecturaMax = 4096;
// A client that stops reading is dropped before its frames pile up without end.
constexpr std::size_t kSalidaMax = 1 << 20;
// A connection that sends no name in this time is closed.
constexpr auto kPlazoNombre = std::chrono::seconds(30);

void NoBloqueante(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

int AbrirEscucha(Modo modo, std::uint16_t puerto, std::string* error) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    const int si = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_port = htons(puerto);
    dir.sin_addr.s_addr = htonl(modo == Modo::Local ? INADDR_LOOPBACK : INADDR_ANY);
    if (bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) < 0 || listen(fd, 8) < 0) {
        *error = "puerto " + std::to_string(puerto) + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    NoBloqueante(fd);
    return fd;
}

std::uint16_t PuertoDe(int fd) {
    sockaddr_in dir{};
    socklen_t largo = sizeof dir;
    getsockname(fd, reinterpret_cast<sockaddr*>(&dir), &largo);
    return ntohs(dir.sin_port);
}

}  // namespace

void Remoto::Enviar(const mensaje& m) {
    if (c_.cerrar || c_.muerta) return;
    if (c_.salida.size() >= kSalidaMax) {
        Registrar("%s: no lee sus tramas; se cierra", c_.extremo.c_str());
        c_.muerta = true;
        return;
    }
    c_.salida.append(m.contenido, comms::kFrameSize);
}

void Remoto::Desconectar() {
    c_.cerrar = true;
    c_.asiento = -1;
    c_.plazoCierre = std::chrono::steady_clock::now() + kPlazoCierre;
}

std::unique_ptr<Servidor> Servidor::Abrir(OpcionesServidor opciones, std::string* error) {
    const int escucha = AbrirEscucha(opciones.modo, opciones.puerto, error);
    if (escucha < 0) return nullptr;
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC | O_NONBLOCK) < 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        close(escucha);
        return nullptr;
    }
    return std::unique_ptr<Servidor>(
        new Servidor(std::move(opciones), escucha, tubo[0], tubo[1], PuertoDe(escucha)));
}

Servidor::Servidor(OpcionesServidor opciones, int escucha, int tuboLectura, int tuboEscritura,
                   std::uint16_t puerto)
    : opciones_(std::move(opciones)),
      escucha_(escucha),
      tuboLectura_(tuboLectura),
      tuboEscritura_(tuboEscritura),
      puerto_(puerto),
      mesa_(std::make_unique<Mesa>(opciones_.mesa, *this)) {}

Servidor::~Servidor() {
    mesa_.reset();  // its remote seats point into the connections
    for (auto& c : conexiones_) close(c->fd);
    close(escucha_);
    close(tuboLectura_);
    close(tuboEscritura_);
}

void Servidor::Parar() {
    const char b = 1;
    [[maybe_unused]] const auto r = write(tuboEscritura_, &b, 1);
}

void Servidor::Programar(std::chrono::milliseconds retardo, std::function<void()> accion) {
    pendientes_.push_back({std::chrono::steady_clock::now() + retardo, std::move(accion)});
}

int Servidor::EsperaMs() const {
    if (pendientes_.empty()) return 1000;
    const auto ahora = std::chrono::steady_clock::now();
    auto primero = pendientes_.front().cuando;
    for (const Pendiente& p : pendientes_) primero = std::min(primero, p.cuando);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(primero - ahora).count();
    return static_cast<int>(std::clamp<long long>(ms + 1, 0, 1000));
}

void Servidor::LanzarVencidos() {
    const auto ahora = std::chrono::steady_clock::now();
    std::vector<Pendiente> vencidos;
    for (auto it = pendientes_.begin(); it != pendientes_.end();) {
        if (it->cuando <= ahora) {
            vencidos.push_back(std::move(*it));
            it = pendientes_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pendiente& p : vencidos) p.accion();
}

int Servidor::Ejecutar() {
    Registrar("escuchando en %s:%u", opciones_.modo == Modo::Local ? "127.0.0.1" : "0.0.0.0",
              puerto_);
    while (!parar_) {
        std::vector<pollfd> fds = {{tuboLectura_, POLLIN, 0}, {escucha_, POLLIN, 0}};
        for (auto& c : conexiones_) {
            short ev = c->cerrar ? 0 : POLLIN;
            if (!c->salida.empty()) ev |= POLLOUT;
            fds.push_back({c->fd, ev, 0});
        }
        if (poll(fds.data(), fds.size(), EsperaMs()) < 0 && errno != EINTR) {
            Registrar("poll: %s", std::strerror(errno));
            return 1;
        }
        if (fds[0].revents & POLLIN) {
            Registrar("parada pedida");
            break;
        }
        // Connections accepted below are not in fds yet: walk only the ones polled.
        const std::size_t polled = conexiones_.size();
        for (std::size_t i = 0; i < polled; ++i) {
            Conexion& c = *conexiones_[i];
            const short re = fds[i + 2].revents;
            if (re & (POLLIN | POLLHUP | POLLERR)) Leer(c);
            if (!c.muerta && !c.salida.empty()) Escribir(c);
        }
        if (fds[1].revents & POLLIN) Aceptar();
        LanzarVencidos();
        // Frames the table queued during this round go out without waiting for
        // the next poll.
        for (auto& c : conexiones_)
            if (!c->muerta && !c->salida.empty()) Escribir(*c);
        Limpiar();
        if (mesa_->Terminada() && conexiones_.empty()) {
            Registrar("partida terminada y sin clientes: fin");
            break;
        }
    }
    return 0;
}

void Servidor::Aceptar() {
    for (;;) {
        sockaddr_in dir{};
        socklen_t largo = sizeof dir;
        const int fd = accept4(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo,
                               SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        char texto[INET_ADDRSTRLEN] = "?";
        inet_ntop(AF_INET, &dir.sin_addr, texto, sizeof texto);
        const std::string extremo = std::string(texto) + ":" + std::to_string(ntohs(dir.sin_port));
        if (conexiones_.size() >= kMaxConexiones) {
            Registrar("conexion de %s rechazada: demasiadas", extremo.c_str());
            close(fd);
            continue;
        }
        const int si = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
        auto c = std::make_unique<Conexion>();
        c->fd = fd;
        c->extremo = extremo;
        c->plazoCierre = std::chrono::steady_clock::now() + kPlazoNombre;
        const mensaje hola = comms::BuildWelcome();
        c->salida.append(hola.contenido, comms::kFrameSize);
        Registrar("conexion de %s", extremo.c_str());
        conexiones_.push_back(std::move(c));
    }
}

void Servidor::Leer(Conexion& c) {
    char buf[kLecturaMax];
    for (;;) {
        const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            if (!c.cerrar) c.entrada.Feed(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0 && errno == EINTR) continue;
        c.muerta = true;
        break;
    }
    while (!c.cerrar) {
        const auto m = c.entrada.Next();
        if (!m) break;
        Tramitar(c, *m);
    }
}

void Servidor::Tramitar(Conexion& c, const mensaje& m) {
    if (c.registrado) {
        if (c.asiento >= 0) mesa_->Recibir(c.asiento, m);
        return;
    }
    c.registrado = true;
    // The client sends its name NUL-terminated; a longer one is cut, and the
    // table cleans and renames what does not fit.
    const std::string nombre = comms::ParseNameFrame(m).value_or(
        std::string(comms::FrameText(m).substr(0, comms::kMaxNameLength)));
    const auto asiento = mesa_->Llegar(std::make_unique<Remoto>(c), nombre);
    if (!asiento) {
        Registrar("%s: no hay asiento libre", c.extremo.c_str());
        c.cerrar = true;
        c.plazoCierre = std::chrono::steady_clock::now() + kPlazoCierre;
        return;
    }
    c.asiento = *asiento;
}

void Servidor::Escribir(Conexion& c) {
    while (!c.salida.empty()) {
        const ssize_t n = send(c.fd, c.salida.data(), c.salida.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.salida.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        c.muerta = true;
        return;
    }
}

void Servidor::Limpiar() {
    const auto ahora = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < conexiones_.size();) {
        Conexion& c = *conexiones_[i];
        const bool sinNombre = !c.registrado && ahora >= c.plazoCierre;
        const bool fin =
            c.muerta || sinNombre || (c.cerrar && (c.salida.empty() || ahora >= c.plazoCierre));
        if (!fin) {
            ++i;
            continue;
        }
        Registrar("%s: desconectado", c.extremo.c_str());
        const int asiento = c.asiento;
        c.asiento = -1;
        auto propia = std::move(conexiones_[i]);
        conexiones_.erase(conexiones_.begin() + static_cast<long>(i));
        if (asiento >= 0) mesa_->Marchar(asiento);  // may queue frames for the others
        close(propia->fd);
        i = 0;  // Marchar may have closed others; start over
    }
}

}  // namespace zanfaro::server
