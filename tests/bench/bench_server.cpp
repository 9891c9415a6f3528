// Server benchmark: whole games of the built-in format, five robot clients on
// loopback with no pace and no bid delay (each runs a due continuation
// before it reads the next frame). Prints, for the server in a thread or for
// each zfr4sv program given:
// - the time from a request to its answer for the requests the server
//   answers at once (own bid, own card, suit, click, "5PEDIR#",
//   "7QUIENGANA#", and the last arrival of a barrier: "3QUIEN#", "4CARTAS#",
//   "6TIRARCARTAS#"), median and 99th percentile, and that p99 against a
//   bare loopback ping-pong of 255-byte frames measured between the games (as
//   many warm round trips as there are answers, so both rest on as many);
// - the same for the barrier arrivals that wait for the others;
// - the time of a whole game, games/s and frames/s;
// - a signature of the final scores (fixed seeds and seat order: a change
//   that should not alter play leaves it unchanged, whichever program);
// - the machine's load and cores at the start and the end, and the options
//   each server ran with, so that figures from different runs can be told apart.
// Usage: bench_server [games] [--programa PATH]... [--programa-sin-nivel PATH]...
//                     [--clientes-despiertos]
// With --clientes-despiertos the robots poll their sockets without sleeping:
// what is left of a game's time is then the server's own (and the loopback's),
// with none of the clients' wake-ups, which on a virtual machine can make up
// most of it.
// Programs given run in turn, game by game and in alternate order, so that
// they meet the same load;
// the computer level is set to "basico" (today's player), except for programs
// from before the levels, given with --programa-sin-nivel.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "server/registro.h"
#include "server/servidor.h"
#include "settings/zfr4data.h"
#include "tests/robot/robot.h"
#include "tests/support/free_port.h"
#include "tests/support/start_program.h"

namespace {

using namespace zanfaro;
using Reloj = std::chrono::steady_clock;

double Percentil(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

void SinRetardo(int fd) {
    const int si = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
}

bool Todo(int fd, char* d, std::size_t n, bool enviar) {
    while (n > 0) {
        const ssize_t k = enviar ? send(fd, d, n, MSG_NOSIGNAL) : recv(fd, d, n, 0);
        if (k <= 0) return false;
        d += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// A 255-byte frame to an echo thread and back over loopback, `n` times: the
// floor under any request and answer. Round trips in ms. The first round trips
// of a new connection and thread run cold (page faults, the echo thread's first
// wake-ups) and are left out: counted, they made the 99th percentile of a run
// swing threefold with where they fell.
constexpr int kPingPongEnFrio = 50;
constexpr int kPingPongPorPartida = 2000;

std::vector<double> PingPong(int n) {
    const int escucha = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(escucha, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
    listen(escucha, 1);
    socklen_t largo = sizeof dir;
    getsockname(escucha, reinterpret_cast<sockaddr*>(&dir), &largo);
    std::thread eco([escucha] {
        const int fd = accept(escucha, nullptr, nullptr);
        SinRetardo(fd);
        char b[255];
        while (Todo(fd, b, sizeof b, false) && Todo(fd, b, sizeof b, true)) {
        }
        close(fd);
    });
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
    SinRetardo(fd);
    std::vector<double> v;
    char b[255] = "5P=1>12#";
    for (int i = -kPingPongEnFrio; i < n; ++i) {
        const auto t0 = Reloj::now();
        if (!Todo(fd, b, sizeof b, true) || !Todo(fd, b, sizeof b, false)) break;
        if (i >= 0)
            v.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
    }
    close(fd);
    eco.join();
    close(escucha);
    return v;
}

// The load averages of /proc/loadavg and the cores, the machine's and this
// process's own.
std::string Maquina() {
    std::ifstream f("/proc/loadavg");
    double l1 = 0, l5 = 0, l15 = 0;
    f >> l1 >> l5 >> l15;
    cpu_set_t cpus;
    const int propios = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : -1;
    char texto[160];
    std::snprintf(texto, sizeof texto,
                  "carga %.2f %.2f %.2f (1, 5, 15 min), %u nucleos, %d para esta prueba", l1, l5,
                  l15, std::thread::hardware_concurrency(), propios);
    return texto;
}

// The server's options but the port and the seed, which change with each game.
std::vector<std::string> Opciones(bool conNivel) {
    std::vector<std::string> v = {"0", "--retardo-puja", "0", "--silencio"};
    if (conNivel) v.insert(v.end(), {"--nivel", "basico"});
    return v;
}

std::string Unidas(const std::vector<std::string>& v) {
    std::string r;
    for (const auto& a : v) r += (r.empty() ? "" : " ") + a;
    return r;
}

bool Escucha(std::uint16_t puerto) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = htons(puerto);
    const bool si = connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0;
    close(fd);
    return si;
}

// The server of one game: in this process's thread, or a zfr4sv program.
class ServidorDePartida {
  public:
    ServidorDePartida(const std::string& programa, bool conNivel, std::uint64_t semilla) {
        if (programa.empty()) {
            server::OpcionesServidor o;
            o.puerto = 0;
            o.mesa.formato = PARTIDAORIGINAL;
            o.mesa.nombres.assign(PISOORIGINAL.begin(), PISOORIGINAL.end());
            o.mesa.semilla = semilla;
            o.mesa.retardoPuja = std::chrono::milliseconds(0);
            o.mesa.nivel = NivelOrdenador::Basico;
            std::string error;
            srv_ = server::Servidor::Abrir(o, &error);
            if (!srv_) {
                std::fprintf(stderr, "%s\n", error.c_str());
                std::exit(1);
            }
            puerto_ = srv_->Puerto();
            hilo_ = std::thread([this] { srv_->Ejecutar(); });
            return;
        }
        // The program reads no settings file here: it plays the built-in format.
        // A free port may be taken by another program before this one binds it
        // (exit code 3): then it tries another, a few times.
        for (int intento = 0;; ++intento) {
            puerto_ = static_cast<std::uint16_t>(support::FreePort());
            std::vector<std::string> args = Opciones(conNivel);
            args.insert(args.end(), {"--puerto", std::to_string(puerto_), "--semilla",
                                     std::to_string(semilla)});
            pid_ = support::StartProgram({.program = programa, .args = args, .folder = "/"});
            if (Arranca()) return;
            // A program that did not start ends the benchmark instead of being
            // waited for forever.
            if (intento == 4) {
                std::fprintf(stderr, "%s no arranca o no escucha\n", programa.c_str());
                std::exit(1);
            }
        }
    }
    // Waits until the program listens; false when it ended first.
    bool Arranca() {
        while (!Escucha(puerto_)) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    ~ServidorDePartida() { Terminar(); }
    // Waits for the server to end (the game over, the robots gone); the CPU
    // time the program used, user and system, in ms (0 for the thread).
    double Terminar() {
        if (hilo_.joinable()) hilo_.join();
        if (pid_ <= 0) return 0;
        rusage uso{};
        wait4(pid_, nullptr, 0, &uso);
        pid_ = -1;
        const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return ms(uso.ru_utime) + ms(uso.ru_stime);
    }
    std::uint16_t Puerto() const { return puerto_; }

  private:
    std::unique_ptr<server::Servidor> srv_;
    std::thread hilo_;
    pid_t pid_ = -1;
    std::uint16_t puerto_ = 0;
};

struct Partida {
    std::vector<robot::ResultadoRobot> robots;
    double ms = 0;     // from the first connection to the last robot done
    double cpuMs = 0;  // the server program's CPU time
};

Partida JugarUna(const std::string& programa, bool conNivel, std::uint64_t semilla,
                 bool despiertos) {
    ServidorDePartida srv(programa, conNivel, semilla);
    const auto t0 = Reloj::now();
    std::vector<std::future<robot::ResultadoRobot>> fs;
    for (int i = 0; i < 5; ++i) {
        robot::OpcionesRobot r = robot::RobotSinPausa(i);
        r.sinDormir = despiertos;
        // Seat order fixed: each robot connects once the previous one sits.
        auto sentado = std::make_shared<std::promise<void>>();
        auto listo = sentado->get_future();
        r.alSentarse = [sentado] { sentado->set_value(); };
        fs.push_back(std::async(std::launch::async, robot::JugarRobot, srv.Puerto(), r));
        listo.wait();
    }
    Partida p;
    for (auto& f : fs) p.robots.push_back(f.get());
    p.ms = std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
    p.cpuMs = srv.Terminar();
    return p;
}

struct Cifras {
    std::vector<double> deUna, barreras, partidas, ping, cpu;
    std::uint64_t tramas = 0;
    std::uint64_t firma = 1469598103934665603ull;
    double segundos = 0;
};

// Splits a game's requests: a barrier's last arrival is answered at once, the
// others wait for it.
void Clasificar(const Partida& p, Cifras& c) {
    std::map<std::tuple<char, int, int>, std::vector<const robot::Peticion*>> barreras;
    for (const auto& r : p.robots) {
        for (const auto& q : r.peticiones) {
            if (q.tipo == 'Q' || q.tipo == 'C' || q.tipo == 'T')
                barreras[{q.tipo, q.mano, q.indice}].push_back(&q);
            else if (q.tipo != '?')
                c.deUna.push_back(q.ms);
        }
    }
    for (auto& [clave, v] : barreras) {
        auto ultima = std::max_element(v.begin(), v.end(),
                                       [](auto* a, auto* b) { return a->enviada < b->enviada; });
        for (auto it = v.begin(); it != v.end(); ++it)
            (it == ultima ? c.deUna : c.barreras).push_back((*it)->ms);
    }
}

void Imprimir(const std::string& quien, bool conNivel, const Cifras& c, int partidas,
              bool despiertos) {
    const double pingMed = Percentil(c.ping, 0.5), ping99 = Percentil(c.ping, 0.99);
    const double med = Percentil(c.deUna, 0.5), p99 = Percentil(c.deUna, 0.99);
    std::printf("== %s\n", quien.empty() ? "servidor en un hilo" : quien.c_str());
    if (quien.empty())
        std::printf("opciones: modo 0, retardo de puja 0 ms, nivel basico, semillas 1000...\n");
    else
        std::printf("opciones: %s --puerto P --semilla 1000...\n",
                    Unidas(Opciones(conNivel)).c_str());
    std::printf("partidas: %d (27 manos, 5 robots, sin retardo de puja%s)\n", partidas,
                despiertos ? ", clientes despiertos" : "");
    std::printf("partida entera: mediana %.1f ms, p99 %.1f ms; partidas/s %.1f\n",
                Percentil(c.partidas, 0.5), Percentil(c.partidas, 0.99), partidas / c.segundos);
    if (!c.cpu.empty())
        std::printf("CPU del servidor por partida: mediana %.1f ms\n", Percentil(c.cpu, 0.5));
    std::printf("tramas/s (recibidas por los robots): %.0f\n",
                static_cast<double>(c.tramas) / c.segundos);
    std::printf("ping-pong de 255 bytes: mediana %.1f us, p99 %.1f us (%zu)\n", pingMed * 1000,
                ping99 * 1000, c.ping.size());
    std::printf(
        "respondidas en el acto: mediana %.1f us, p99 %.1f us (%zu); p99 / p99 ping-pong "
        "%.2fx, p99 / mediana ping-pong %.2fx\n",
        med * 1000, p99 * 1000, c.deUna.size(), p99 / ping99, p99 / pingMed);
    std::printf("barreras (esperan a los demas): mediana %.1f us, p99 %.1f us (%zu)\n",
                Percentil(c.barreras, 0.5) * 1000, Percentil(c.barreras, 0.99) * 1000,
                c.barreras.size());
    std::printf("firma: %016llx\n", static_cast<unsigned long long>(c.firma));
}

constexpr int kSalidaUso = 2;

void Uso(std::FILE* f) {
    std::fprintf(f,
                 "uso: bench_server [partidas] [--programa RUTA]... "
                 "[--programa-sin-nivel RUTA]... [--clientes-despiertos]\n"
                 "  partidas: cuantas partidas juega cada servidor (20 si no se dice)\n"
                 "  --clientes-despiertos: los robots esperan sus tramas sin dormir\n");
}

// A whole positive number, or nullopt.
std::optional<int> Partidas(const std::string& a) {
    char* fin = nullptr;
    const long n = std::strtol(a.c_str(), &fin, 10);
    if (a.empty() || *fin != '\0' || n <= 0 || n > 1000000) return std::nullopt;
    return static_cast<int>(n);
}

// What the command line asks for.
struct Argumentos {
    int partidas = 20;
    bool despiertos = false;
    std::vector<std::string> programas;  // empty: the server in a thread
    std::vector<bool> conNivel;
};

// The command line read; nullopt with *salida set when the run ends here
// (--help, or a bad argument).
std::optional<Argumentos> LeerArgumentos(int argc, char** argv, int* salida) {
    Argumentos r;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Uso(stdout);
            *salida = 0;
            return std::nullopt;
        }
        if ((a == "--programa" || a == "--programa-sin-nivel") && i + 1 < argc) {
            // Absolute: the program runs from "/".
            r.programas.push_back(std::filesystem::absolute(argv[++i]).string());
            r.conNivel.push_back(a == "--programa");
        } else if (a == "--clientes-despiertos") {
            r.despiertos = true;
        } else if (const auto n = Partidas(a)) {
            r.partidas = *n;
        } else {
            std::fprintf(stderr, "bench_server: argumento no valido: %s\n", a.c_str());
            Uso(stderr);
            *salida = kSalidaUso;
            return std::nullopt;
        }
    }
    if (r.programas.empty()) {
        r.programas.push_back("");
        r.conNivel.push_back(false);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int salida = 0;
    const auto args = LeerArgumentos(argc, argv, &salida);
    if (!args) return salida;
    const int partidas = args->partidas;
    const bool despiertos = args->despiertos;
    const std::vector<std::string>& programas = args->programas;
    const std::vector<bool>& conNivel = args->conNivel;
    signal(SIGPIPE, SIG_IGN);
    std::printf("maquina al empezar: %s\n", Maquina().c_str());
    server::SilenciarRegistro(true);
    std::vector<Cifras> cifras(programas.size());
    for (int g = 0; g < partidas; ++g) {
        // Each game in the other order, so that neither side always goes first.
        for (std::size_t j = 0; j < programas.size(); ++j) {
            const std::size_t k = g % 2 == 0 ? j : programas.size() - 1 - j;
            Cifras& c = cifras[k];
            // As many round trips as the requests a game answers at once, so that both
            // 99th percentiles rest on as many samples.
            const auto ping = PingPong(kPingPongPorPartida);
            c.ping.insert(c.ping.end(), ping.begin(), ping.end());
            Partida p = JugarUna(programas[k], conNivel[k], 1000 + static_cast<std::uint64_t>(g),
                                 despiertos);
            for (const auto& r : p.robots) {
                if (!r.error.empty() || !r.terminada) {
                    std::fprintf(stderr, "partida %d: %s\n", g, r.error.c_str());
                    return 1;
                }
                c.tramas += r.tramas;
            }
            Clasificar(p, c);
            c.partidas.push_back(p.ms);
            if (!programas[k].empty()) c.cpu.push_back(p.cpuMs);
            c.segundos += p.ms / 1000;
            for (int v : p.robots[0].finales)
                c.firma = (c.firma ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
        }
    }
    std::printf("maquina al acabar: %s\n", Maquina().c_str());
    for (std::size_t k = 0; k < programas.size(); ++k)
        Imprimir(programas[k], conNivel[k], cifras[k], partidas, despiertos);
    return 0;
}
