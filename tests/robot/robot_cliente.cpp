// The robot's socket, its timers and its main loop.
#include "tests/robot/robot_cliente.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "engine/cjuego.h"

namespace zanfaro::robot {

// Two passes are needed because the score of a seat depends on the others: the first counts the
// seats whose tricks equal their bid, the second tells the engine's rule whether a seat was the
// only one. With bids 1,0,2,1,0 and tricks 1,1,2,0,1, seats 0 and 2 match, so hechos is 2 and
// neither counts as alone.
std::array<int, comms::kSeats> SumaDeManos(const ResultadoRobot& r) {
    std::array<int, comms::kSeats> suma{};
    for (const auto& m : r.manos) {
        int hechos = 0;
        for (int s = 0; s < comms::kSeats; ++s) hechos += m.pedidas[s] == m.hechas[s];
        for (int s = 0; s < comms::kSeats; ++s) {
            const bool hizo = m.pedidas[s] == m.hechas[s];
            suma[s] += IncrementoPuntos(m.pedidas[s], m.hechas[s], m.triunfo == PaloOros,
                                        hizo && hechos == 1);
        }
    }
    return suma;
}

OpcionesRobot RobotSinPausa(int i) {
    OpcionesRobot r;
    r.nombre = "BOT" + std::to_string(i);
    // With five seats, robots 0 to 3 get 0 and never ask to start; robot 4 gets 5 and asks once
    // all the seats are taken.
    r.iniciarCon = i == comms::kSeats - 1 ? comms::kSeats : 0;
    r.continuarAntes = true;
    r.plazo = std::chrono::seconds(60);
    return r;
}

ResultadoRobot JugarRobot(std::uint16_t puerto, const OpcionesRobot& opciones) {
    RobotCliente robot(puerto, opciones);
    return robot.Jugar();
}

namespace {
// Each robot its own jitter and junk, the same on every run.
std::uint64_t Semilla(const std::string& nombre) {
    // Mixes the name in byte by byte, so the order of the letters matters, and overflow simply
    // wraps in unsigned arithmetic. Reading the bytes as unsigned keeps the result the same
    // whether plain char is signed or not. Robots with equal names get equal seeds.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : nombre) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

RobotCliente::RobotCliente(std::uint16_t puerto, const OpcionesRobot& o)
    : puerto_(puerto), o_(o), juego_(GeneradorFijo(1)), azar_(Semilla(o.nombre)) {
    r_.nombre = o.nombre;
}

RobotCliente::~RobotCliente() {
    if (fd_ >= 0) close(fd_);
}

// Keeps the first fault only, since later ones are often just its consequences. Setting it also
// ends the game loop, through Acabado.
void RobotCliente::Fallo(const std::string& que) {
    if (r_.error.empty())
        r_.error = "[" + r_.nombre + " asiento " + std::to_string(yo_) + " mano " +
                   std::to_string(juego_.num_partida) + " fase " + std::to_string(fase_) + "] " +
                   que;
}

bool RobotCliente::Acabado() const {
    return r_.terminada || r_.salio || r_.expulsado || !r_.error.empty();
}

// Retries for a while, as a freshly started server may not listen yet.
bool RobotCliente::Conectar() {
    // One buffer large enough for either address family. The host is tried as numeric IPv4, then
    // as numeric IPv6; a host name fits neither and fails at once, without the retries below.
    sockaddr_storage dir{};
    socklen_t largo = sizeof(sockaddr_in);
    auto* d4 = reinterpret_cast<sockaddr_in*>(&dir);
    auto* d6 = reinterpret_cast<sockaddr_in6*>(&dir);
    if (inet_pton(AF_INET, o_.host.c_str(), &d4->sin_addr) == 1) {
        d4->sin_family = AF_INET;
        d4->sin_port = htons(puerto_);
    } else if (inet_pton(AF_INET6, o_.host.c_str(), &d6->sin6_addr) == 1) {
        d6->sin6_family = AF_INET6;
        d6->sin6_port = htons(puerto_);
        largo = sizeof(sockaddr_in6);
    } else {
        return false;
    }
    const auto hasta = Reloj::now() + std::chrono::seconds(5);
    for (;;) {
        // Each try gets a new socket, as one whose connect failed cannot be relied on for another.
        // fd_ goes back to -1 after closing, so the destructor does not close the same descriptor
        // twice.
        fd_ = socket(dir.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return false;
        if (connect(fd_, reinterpret_cast<sockaddr*>(&dir), largo) == 0) break;
        close(fd_);
        fd_ = -1;
        if (Reloj::now() >= hasta) return false;
        // With no descriptors to watch, this is just a 20 ms sleep between tries.
        poll(nullptr, 0, 20);
    }
    // Without this, TCP may hold back small writes until earlier ones are acknowledged, which
    // would distort the timings and slow down the byte-by-byte mode.
    const int si = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
    return true;
}

namespace {
// The type letter of a request, for the benchmark's classes.
char TipoPeticion(const mensaje& m) {
    switch (comms::ParseClientFrame(m).kind) {
        case comms::ClientFrameKind::Quien:
            return 'Q';
        case comms::ClientFrameKind::Cartas:
            return 'C';
        case comms::ClientFrameKind::Pedir:
            return 'P';
        case comms::ClientFrameKind::Bid:
            return 'B';
        case comms::ClientFrameKind::TrumpChoice:
            return 'S';
        case comms::ClientFrameKind::TirarCartas:
            return 'T';
        case comms::ClientFrameKind::Play:
            return 'J';
        case comms::ClientFrameKind::QuienGana:
            return 'G';
        case comms::ClientFrameKind::Click:
            return 'K';
        default:
            return '?';
    }
}
}  // namespace

// send may take only part of a frame, so the loop goes on from hecho until the whole frame is out.
// MSG_NOSIGNAL turns a connection closed by the server into an ordinary error instead of a signal
// that would end the process.
bool RobotCliente::Enviar(const mensaje& m, bool peticion) {
    std::size_t hecho = 0;
    while (hecho < static_cast<std::size_t>(comms::kFrameSize)) {
        const std::size_t trozo = o_.goteo ? 1 : comms::kFrameSize - hecho;
        const ssize_t n = send(fd_, m.contenido + hecho, trozo, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fallo("envio fallido");
            return false;
        }
        hecho += static_cast<std::size_t>(n);
    }
    // The clock starts once the last byte is handed over, so the sending itself is not measured. A
    // request made while another is still pending replaces it, and the earlier one is then never
    // recorded.
    if (peticion) {
        Peticion p;
        p.tipo = TipoPeticion(m);
        p.mano = juego_.num_partida;
        p.indice = cuentaTipo_[static_cast<unsigned char>(p.tipo)]++;
        p.enviada = Reloj::now();
        peticion_ = p;
    }
    return true;
}

bool RobotCliente::EnviarTexto(const char* texto) {
    return Enviar(comms::FrameFromText(texto));
}

// The next whole frame, or nullopt at the deadline or when the server closed.
std::optional<mensaje> RobotCliente::Recibir(Reloj::time_point hasta) {
    for (;;) {
        // One read can bring several frames or only part of one, so frames already buffered are
        // given out first, even when the deadline has passed.
        if (auto m = entrada_.Next()) return m;
        const auto resta =
            std::chrono::duration_cast<std::chrono::milliseconds>(hasta - Reloj::now()).count();
        // The remainder is cut to whole milliseconds: with 0.6 ms left, poll does not wait and the
        // call can return empty slightly early. Jugar then finds nothing due and calls again.
        if (resta < 0) return std::nullopt;
        pollfd p{fd_, POLLIN, 0};
        const int n = poll(&p, 1, o_.sinDormir ? 0 : static_cast<int>(resta));
        if (n == 0 && o_.sinDormir) continue;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        char buf[4096];
        const ssize_t k = recv(fd_, buf, sizeof buf, 0);
        // A close by the server is a fault only while the robot still has something to do; after
        // an ending it is expected.
        if (k <= 0) {
            if (!Acabado()) Fallo("el servidor cerro la conexion");
            return std::nullopt;
        }
        entrada_.Feed(buf, static_cast<std::size_t>(k));
    }
}

ResultadoRobot RobotCliente::Jugar() {
    const auto limite = Reloj::now() + o_.plazo;
    if (!Conectar()) {
        Fallo("no conecta");
        return r_;
    }
    // The server speaks first: the name goes out only after one whole frame has come, whose
    // content is not looked at and which is not counted in tramas.
    if (!Recibir(limite)) {
        Fallo("sin primera trama");
        return r_;
    }
    if (!Enviar(comms::BuildNameFrame(o_.nombre), false)) return r_;
    fase_ = 12;
    while (!Acabado()) {
        // Without continuarAntes a due continuation runs only when Recibir comes back empty, so
        // buffered frames go before it. The timer is cleared before the call so that a new time
        // set during it is not lost.
        if (o_.continuarAntes && temporizador_ && Reloj::now() >= *temporizador_) {
            temporizador_.reset();
            Continuar();
            Reanudar();
            continue;
        }
        if (o_.continuarAntes && clic_ && Reloj::now() >= *clic_) {
            clic_.reset();
            Clic();
            Reanudar();
            continue;
        }
        // Waits no longer than the nearest of the three times: with the limit 60 s away and a
        // continuation due in 250 ms, it waits at most 250 ms.
        auto hasta = limite;
        if (temporizador_) hasta = std::min(hasta, *temporizador_);
        if (clic_) hasta = std::min(hasta, *clic_);
        const auto m = Recibir(hasta);
        if (m) {
            ++r_.tramas;
            // Whatever frame comes next closes the pending measurement, whether or not it is the
            // answer to that request.
            if (peticion_) {
                peticion_->ms =
                    std::chrono::duration<double, std::milli>(Reloj::now() - peticion_->enviada)
                        .count();
                r_.peticiones.push_back(*peticion_);
                peticion_.reset();
            }
            Tratar(*m);
            continue;
        }
        // An empty result may mean a closed connection rather than a time reached, and Recibir has
        // then already noted the fault.
        if (Acabado()) break;
        const auto ahora = Reloj::now();
        if (temporizador_ && ahora >= *temporizador_) {
            temporizador_.reset();
            Continuar();
            Reanudar();
        } else if (clic_ && ahora >= *clic_) {
            clic_.reset();
            Clic();
            Reanudar();
        } else if (ahora >= limite) {
            Fallo("plazo agotado");
        }
    }
    // The robot takes itself off the table only after a finished game and with a known seat, as
    // the built frame is dereferenced unchecked. No answer is awaited, but a failed send still
    // leaves a fault in the result.
    if (r_.terminada && yo_ >= 0) Enviar(*comms::BuildRemove(yo_), false);
    return r_;
}

}  // namespace zanfaro::robot
