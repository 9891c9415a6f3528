#include "server/servidor.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "server/conexion.h"
#include "server/privada.h"
#include "server/registro.h"

namespace zanfaro::server {
namespace {

// A player's name comes within this of the first frame (a round trip and the
// client's own steps); a nameless connection younger than this is let go only
// when no older one can be.
constexpr auto kEsperaNombre = std::chrono::seconds(1);
// A removed client gets this long to take its last frames.
constexpr auto kPlazoCierre = std::chrono::seconds(2);
constexpr std::size_t kLecturaMax = 4096;
// A connection's bytes read in one round at most: a client that sends without
// pause must not keep the loop reading it, with its frames piling up unread
// and everyone else waiting.
constexpr std::size_t kLecturaPorRonda = 16 * kLecturaMax;

void NoBloqueante(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The longest listen queue the system allows: a burst of connects waits in it
// while the loop is busy instead of having its SYNs dropped (a second's retry).
int ColaDeEscucha() {
    std::ifstream f("/proc/sys/net/core/somaxconn");
    int n = 0;
    return f >> n && n > 0 ? n : SOMAXCONN;
}

// Mode 2 listens on IPv6 and IPv4 at once (one socket, IPv4 peers seen as mapped
// addresses), or on IPv4 alone where the machine has no IPv6; mode 0 on 127.0.0.1 only.
int AbrirEscucha(Modo modo, std::uint16_t puerto, std::string* error, bool* ocupado) {
    int fd = modo == Modo::Red ? socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    const bool seis = fd >= 0;
    if (!seis) fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    const int si = 1, no = 0;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    sockaddr_storage dir{};
    socklen_t largo = sizeof(sockaddr_in);
    if (seis) {
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
        auto* d6 = reinterpret_cast<sockaddr_in6*>(&dir);
        d6->sin6_family = AF_INET6;
        d6->sin6_port = htons(puerto);
        d6->sin6_addr = in6addr_any;
        largo = sizeof(sockaddr_in6);
    } else {
        auto* d4 = reinterpret_cast<sockaddr_in*>(&dir);
        d4->sin_family = AF_INET;
        d4->sin_port = htons(puerto);
        d4->sin_addr.s_addr = htonl(modo == Modo::Local ? INADDR_LOOPBACK : INADDR_ANY);
    }
    if (bind(fd, reinterpret_cast<sockaddr*>(&dir), largo) < 0 || listen(fd, ColaDeEscucha()) < 0) {
        if (errno == EADDRINUSE) {
            if (ocupado) *ocupado = true;
            *error = "el puerto " + std::to_string(puerto) +
                     " esta ocupado; hay ya otro servidor en marcha? (" + std::strerror(errno) +
                     ")";
        } else {
            *error = "no se puede abrir el puerto " + std::to_string(puerto) + ": " +
                     std::strerror(errno);
        }
        close(fd);
        return -1;
    }
    NoBloqueante(fd);
    return fd;
}

// Keys of the epoll registrations that are not connections (those carry
// their Conexion's address).
constexpr std::uint64_t kClaveTubo = 0;
constexpr std::uint64_t kClaveEscucha = 1;

void Registrar(int epoll, int fd, std::uint64_t clave) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = clave;
    epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &ev);
}

std::uint16_t PuertoDe(int fd) {
    sockaddr_storage dir{};
    socklen_t largo = sizeof dir;
    getsockname(fd, reinterpret_cast<sockaddr*>(&dir), &largo);
    return dir.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&dir)->sin6_port)
                                     : ntohs(reinterpret_cast<sockaddr_in*>(&dir)->sin_port);
}

// A peer's address as the log and the per-address limit see it: an IPv4 peer of the
// IPv6 socket in dotted form, as on an IPv4 socket; "extremo" adds the port.
std::string TextoPar(const sockaddr_storage& dir, std::string* extremo) {
    char texto[INET6_ADDRSTRLEN] = "?";
    std::uint16_t puerto = 0;
    bool seis = false;
    if (dir.ss_family == AF_INET6) {
        const auto& d6 = reinterpret_cast<const sockaddr_in6&>(dir);
        puerto = ntohs(d6.sin6_port);
        if (IN6_IS_ADDR_V4MAPPED(&d6.sin6_addr)) {
            inet_ntop(AF_INET, &d6.sin6_addr.s6_addr[12], texto, sizeof texto);
        } else {
            inet_ntop(AF_INET6, &d6.sin6_addr, texto, sizeof texto);
            seis = true;
        }
    } else {
        const auto& d4 = reinterpret_cast<const sockaddr_in&>(dir);
        puerto = ntohs(d4.sin_port);
        inet_ntop(AF_INET, &d4.sin_addr, texto, sizeof texto);
    }
    *extremo =
        (seis ? "[" + std::string(texto) + "]" : std::string(texto)) + ":" + std::to_string(puerto);
    return texto;
}

}  // namespace

void Remoto::Enviar(const mensaje& m) {
    if (c_.cerrar || c_.muerta) return;
    switch (c_.salida.Poner(m)) {
        case ColaSalida::Resultado::Puesta:
            if (c_.atrasada && c_.salida.Tamano() < kSalidaMaxChat / 2) {
                c_.atrasada = false;
                Registrar("%s: vuelve a leer; %llu tramas de chat perdidas", c_.extremo.c_str(),
                          static_cast<unsigned long long>(c_.salida.ChatDescartado()));
            }
            return;
        case ColaSalida::Resultado::ChatDescartado:
            if (!c_.atrasada)
                Registrar("%s: lee despacio; se le descarta el chat", c_.extremo.c_str());
            c_.atrasada = true;
            return;
        case ColaSalida::Resultado::Desbordada:
            Registrar("%s: no lee sus tramas; se cierra", c_.extremo.c_str());
            c_.muerta = true;
            return;
    }
}

void Remoto::Desconectar() {
    c_.cerrar = true;
    c_.asiento = -1;
    c_.plazoCierre = std::chrono::steady_clock::now() + kPlazoCierre;
}

void Remoto::Reubicar(int asiento) {
    if (c_.asiento >= 0) c_.asiento = asiento;
}

std::unique_ptr<Servidor> Servidor::Abrir(OpcionesServidor opciones, std::string* error,
                                          bool* ocupado) {
    if (ocupado) *ocupado = false;
    const int escucha = AbrirEscucha(opciones.modo, opciones.puerto, error, ocupado);
    if (escucha < 0) return nullptr;
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC | O_NONBLOCK) < 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        close(escucha);
        return nullptr;
    }
    const int epoll = epoll_create1(EPOLL_CLOEXEC);
    if (epoll < 0) {
        *error = std::string("epoll: ") + std::strerror(errno);
        close(escucha);
        close(tubo[0]);
        close(tubo[1]);
        return nullptr;
    }
    Registrar(epoll, tubo[0], kClaveTubo);
    Registrar(epoll, escucha, kClaveEscucha);
    return std::unique_ptr<Servidor>(
        new Servidor(std::move(opciones), escucha, tubo[0], tubo[1], epoll, PuertoDe(escucha)));
}

Servidor::Servidor(OpcionesServidor opciones, int escucha, int tuboLectura, int tuboEscritura,
                   int epoll, std::uint16_t puerto)
    : opciones_(std::move(opciones)),
      escucha_(escucha),
      tuboLectura_(tuboLectura),
      tuboEscritura_(tuboEscritura),
      epoll_(epoll),
      puerto_(puerto),
      mesa_(std::make_unique<Mesa>(opciones_.mesa, *this)),
      plazoVacio_(opciones_.plazoVacio.value_or(opciones_.modo == Modo::Local ? kPlazoVacioLocal
                                                                              : kPlazoVacioRed)),
      vacioDesde_(Reloj::now()) {}

Servidor::~Servidor() {
    mesa_.reset();  // its remote seats point into the connections
    for (auto& c : conexiones_) close(c->fd);
    close(escucha_);
    close(tuboLectura_);
    close(tuboEscritura_);
    close(epoll_);
}

void Servidor::Parar() {
    const char b = 1;
    [[maybe_unused]] const auto r = write(tuboEscritura_, &b, 1);
}

void Servidor::Programar(std::chrono::milliseconds retardo, std::function<void()> accion) {
    pendientes_.push({Reloj::now() + retardo, ordenPendientes_++, std::move(accion)});
}

// Until the next thing due: a delayed step, a connection's deadline or the
// idle limit; -1 (for ever) when nothing is due.
int Servidor::EsperaMs() const {
    std::optional<Reloj::time_point> primero;
    const auto antes = [&primero](Reloj::time_point t) {
        if (!primero || t < *primero) primero = t;
    };
    if (!pendientes_.empty()) antes(pendientes_.top().cuando);
    if (conexiones_.empty()) antes(vacioDesde_ + plazoVacio_);
    for (const auto& c : conexiones_)
        if (!c->registrado || c->cerrar) antes(c->plazoCierre);
    if (finHasta_ && !conexiones_.empty()) antes(*finHasta_);
    if (!primero) return -1;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(*primero - Reloj::now()).count();
    return static_cast<int>(std::clamp<long long>(ms + 1, 0, 24 * 3600 * 1000));
}

// Actions set while these run wait for the next round, however short their delay.
void Servidor::LanzarVencidos() {
    const auto ahora = Reloj::now();
    std::vector<std::function<void()>> vencidas;
    while (!pendientes_.empty() && pendientes_.top().cuando <= ahora) {
        vencidas.push_back(std::move(const_cast<Pendiente&>(pendientes_.top()).accion));
        pendientes_.pop();
    }
    for (auto& accion : vencidas) accion();
}

bool Servidor::Ocioso() const {
    return conexiones_.empty() && !mesa_->PartidaConPersonas() &&
           Reloj::now() - vacioDesde_ >= plazoVacio_;
}

int Servidor::Ejecutar() {
    const int codigo = Bucle();
    ResumirRegistro();
    return codigo;
}

int Servidor::Bucle() {
    Registrar("escuchando en %s:%u", opciones_.modo == Modo::Local ? "127.0.0.1" : "[::]", puerto_);
    // The registrations stay from round to round (rebuilding a poll list every
    // round cost a fifth of the server's time): a connection's is added when it
    // is accepted, goes when it is closed, and asks for write readiness only
    // while its frames wait for room. Frames go out at the end of the round
    // (EnviarRonda), answers included; frames that can go out at once never
    // wait for a timeout.
    std::array<epoll_event, 32> eventos;
    while (!parar_) {
        const int espera = QuedanTramas() ? 0 : EsperaMs();
        const int n = epoll_wait(epoll_, eventos.data(), static_cast<int>(eventos.size()), espera);
        if (n < 0 && errno != EINTR) {
            Registrar("epoll: %s", std::strerror(errno));
            return kSalidaError;
        }
        bool aceptar = false;
        for (int i = 0; i < n && !parar_; ++i) {
            const std::uint64_t clave = eventos[i].data.u64;
            if (clave == kClaveTubo) {
                Registrar("parada pedida");
                parar_ = true;
            } else if (clave == kClaveEscucha) {
                aceptar = true;
            } else {
                // Connections are closed only further down: the address holds.
                Conexion& c = *static_cast<Conexion*>(eventos[i].data.ptr);
                if (eventos[i].events & EPOLLOUT) PedirSalida(c, false);
                if (eventos[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) Leer(c);
            }
        }
        if (parar_) break;
        if (aceptar) Aceptar();
        LanzarVencidos();
        EnviarRonda();
        Limpiar();
        if (mesa_->Terminada() && conexiones_.empty()) {
            Registrar("partida terminada y sin clientes: fin");
            break;
        }
        if (!conexiones_.empty()) {
            vacioDesde_ = Reloj::now();
        } else if (Ocioso()) {
            Registrar("sin conexiones en %lld s: fin",
                      static_cast<long long>(plazoVacio_.count() / 1000));
            break;
        }
    }
    return kSalidaBien;
}

// At most a table's worth of newcomers a round: a crowd that connects faster than the loop
// accepts would otherwise keep it here, and the frames of the players already in would wait.
// The listening socket stays ready, so the rest are taken in the next rounds.
void Servidor::Aceptar() {
    for (std::size_t aceptadas = 0; aceptadas < kMaxConexiones; ++aceptadas) {
        sockaddr_storage dir{};
        socklen_t largo = sizeof dir;
        const int fd = accept4(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo,
                               SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        std::string extremo;
        const std::string texto = TextoPar(dir, &extremo);
        if (opciones_.privada && !ConexionDelMismoUsuario(fd)) {
            RegistrarLimitado(texto + " rechazadas",
                              "conexion de %s rechazada: mesa privada de otro usuario",
                              extremo.c_str());
            close(fd);
            continue;
        }
        if (!HacerSitio(texto, extremo)) {
            close(fd);
            continue;
        }
        const int si = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
        auto c = std::make_unique<Conexion>();
        c->fd = fd;
        c->extremo = extremo;
        c->ip = texto;
        c->llegada = Reloj::now();
        c->plazoCierre = c->llegada + opciones_.plazoNombre;
        c->salida.Poner(comms::BuildWelcome());
        RegistrarLimitado(texto + " conexiones", "conexion de %s", extremo.c_str());
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.ptr = c.get();
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev);
        conexiones_.push_back(std::move(c));
    }
}

// Room for one more connection from `ip`. In mode 2 one address may hold only
// a few connections without a seat. A full table lets a nameless connection
// go, so that a crowd of silent ones locks nobody out; and so that a crowd
// that keeps coming back does not push out a player whose name is on its way,
// the one to go comes from the address with the most nameless connections,
// is past the time a name takes to come if any such is there, and is never
// the youngest.
bool Servidor::HacerSitio(const std::string& ip, const std::string& extremo) {
    if (opciones_.modo == Modo::Red) {
        int sinAsiento = 0;
        for (const auto& c : conexiones_) sinAsiento += c->ip == ip && c->asiento < 0;
        if (sinAsiento >= kMaxSinAsientoPorDireccion) {
            RegistrarLimitado(ip + " rechazadas",
                              "conexion de %s rechazada: demasiadas sin asiento", extremo.c_str());
            return false;
        }
    }
    while (conexiones_.size() >= kMaxConexiones) {
        const auto it = Desalojable();
        if (it == conexiones_.end()) {
            RegistrarLimitado(ip + " rechazadas", "conexion de %s rechazada: demasiadas",
                              extremo.c_str());
            return false;
        }
        // A name already received but not yet read saves it.
        Leer(**it);
        if ((*it)->registrado) continue;  // seated now, or going through Limpiar
        RegistrarLimitado(ip + " desalojos", "%s: sin nombre; se cierra para dar sitio a %s",
                          (*it)->extremo.c_str(), extremo.c_str());
        close((*it)->fd);
        conexiones_.erase(it);
    }
    return true;
}

// The nameless connection to let go for a newcomer, or end() when none may go.
std::vector<std::unique_ptr<Conexion>>::iterator Servidor::Desalojable() {
    std::map<std::string, int> porDireccion;
    auto joven = conexiones_.end();  // connections are kept in the order they came
    for (auto it = conexiones_.begin(); it != conexiones_.end(); ++it) {
        if ((*it)->registrado) continue;
        ++porDireccion[(*it)->ip];
        joven = it;
    }
    if (joven == conexiones_.end()) return joven;
    const auto mas =
        std::max_element(porDireccion.begin(), porDireccion.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto ahora = Reloj::now();
    auto elegida = conexiones_.end();
    for (auto it = conexiones_.begin(); it != joven; ++it) {
        const Conexion& c = **it;
        if (c.registrado || c.ip != mas->first) continue;
        if (ahora - c.llegada >= kEsperaNombre) return it;
        if (elegida == conexiones_.end()) elegida = it;
    }
    return elegida;
}

void Servidor::Leer(Conexion& c) {
    char buf[kLecturaMax];
    for (std::size_t leidos = 0; leidos < kLecturaPorRonda;) {
        const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            leidos += static_cast<std::size_t>(n);
            if (!c.cerrar) c.entrada.Feed(buf, static_cast<std::size_t>(n));
            // A short read emptied the socket: no second call just to hear
            // EAGAIN (the poll is level-triggered, so what comes later, or the
            // peer's close, wakes it again).
            if (static_cast<std::size_t>(n) < sizeof buf) break;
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
        c.leida = true;
        Tramitar(c, *m);
    }
}

void Servidor::Tramitar(Conexion& c, const mensaje& m) {
    if (c.registrado) {
        if (c.asiento < 0) return;
        if (m.contenido[0] == 'C' && !c.chat.Admite(Reloj::now())) return LimitarChat(c, false);
        if (m.contenido[0] == 'C') LimitarChat(c, true);
        mesa_->Recibir(c.asiento, m);
        return;
    }
    c.registrado = true;
    // The name goes to the table as sent: it cuts and cleans what does not fit
    // and tells the client the name it ends up with.
    const auto nombre = comms::ParseNameFrame(m, comms::Reading::Tolerant);
    const auto asiento = opciones_.privada && personaPrivada_
                             ? std::nullopt
                             : mesa_->Llegar(std::make_unique<Remoto>(c), nombre.value_or(""));
    if (!asiento) {
        RegistrarLimitado(c.ip + " sin asiento", "%s: no hay asiento libre", c.extremo.c_str());
        c.cerrar = true;
        c.plazoCierre = std::chrono::steady_clock::now() + kPlazoCierre;
        return;
    }
    c.asiento = *asiento;
    personaPrivada_ = true;
}

// A sender past its allowance loses the excess; the log tells when that
// starts and how much it lost once it slows down.
void Servidor::LimitarChat(Conexion& c, bool admitido) {
    if (!admitido) {
        if (c.chatTirado++ == 0)
            Registrar("%s: chat demasiado rapido; se descarta el exceso", c.extremo.c_str());
        return;
    }
    if (c.chatTirado == 0) return;
    Registrar("%s: %llu tramas de chat descartadas", c.extremo.c_str(),
              static_cast<unsigned long long>(c.chatTirado));
    c.chatTirado = 0;
}

void Servidor::Limpiar() {
    const auto ahora = std::chrono::steady_clock::now();
    if (mesa_->Terminada() && !finHasta_) finHasta_ = ahora + opciones_.plazoTrasFin;
    const bool tarde = finHasta_ && ahora >= *finHasta_;
    for (std::size_t i = 0; i < conexiones_.size();) {
        Conexion& c = *conexiones_[i];
        const bool sinNombre = !c.registrado && ahora >= c.plazoCierre;
        const bool fuera = c.salida.Vacia();  // all its frames went out
        const bool fin =
            c.muerta || sinNombre || tarde || (c.cerrar && (fuera || ahora >= c.plazoCierre));
        if (!fin) {
            ++i;
            continue;
        }
        if (tarde && !c.muerta)
            Registrar("%s: sigue ahi tras el final; se cierra", c.extremo.c_str());
        RegistrarLimitado(c.ip + " desconexiones", "%s: desconectado", c.extremo.c_str());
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
