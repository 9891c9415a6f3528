// Soak: whole games of the built-in format, one zfr4sv process each, against
// one to five robots that misbehave as real clients and networks do: they
// drop out and come back, send their frames byte by byte, send junk, frames
// for other seats and frames out of phase, and stall. Every game must end,
// every robot's scores must agree with its own engine's and the others', and
// the server's memory must not grow. Prints the games, the faults injected,
// hangs, crashes and inconsistent scores; exits non-zero on any of them.
// Usage: soak_server [games] [--paralelo J] [--semilla S] [--programa PATH]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/cjuego.h"
#include "settings/zfr4data.h"
#include "tests/robot/robot.h"
#include "tests/support/start_program.h"

namespace {

using namespace zanfaro;
using namespace std::chrono_literals;
using Reloj = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The server's waits, shortened so that stalls reach them within a game.
constexpr int kReenvioMs = 300;
constexpr int kSilencioMs = 1500;
// A game (robots and server) that has not ended in this time hangs.
constexpr auto kPlazoPartida = 90s;
// More growth of the server's resident memory within one game than this is a
// leak. Under AddressSanitizer freed memory waits in its quarantine, so the
// resident size grows by design: only a gross leak shows there.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kCrecimientoMaxKiB = 64 * 1024;
#else
constexpr long kCrecimientoMaxKiB = 4096;
#endif

struct Totales {
    std::mutex m;
    int partidas = 0, robots = 0;
    int goteos = 0, basuras = 0, caidas = 0, vueltas = 0, pausas = 0, tempranas = 0;
    int cuelgues = 0, caidasServidor = 0, inconsistentes = 0, fallosRobot = 0;
    std::vector<long> crecimientosKiB;
    std::vector<std::string> informes;
};

long RssKiB(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind("VmRSS:", 0) == 0) return std::stol(linea.substr(6));
    return -1;
}

// zfr4sv on a port of its choosing, its log in a file of the game's folder.
struct Proceso {
    pid_t pid = -1;
    std::uint16_t puerto = 0;
    fs::path log;

    Proceso(const std::string& programa, const fs::path& carpeta, std::uint64_t semilla)
        : log(carpeta / "zfr4sv.log") {
        pid = support::StartProgram(
            {.program = programa,
             .args = {"0", "--puerto", "0", "--semilla", std::to_string(semilla), "--retardo-puja",
                      "20", "--plazo-reenvio", std::to_string(kReenvioMs), "--plazo-silencio",
                      std::to_string(kSilencioMs), "--nivel", "basico"},
             .folder = carpeta.string(),
             .errors = log.string()});
        // "escuchando en 127.0.0.1:N" is among its first lines.
        const auto hasta = Reloj::now() + 20s;
        while (puerto == 0 && Reloj::now() < hasta) {
            std::ifstream f(log);
            std::stringstream s;
            s << f.rdbuf();
            const std::string t = s.str();
            const auto p = t.find("127.0.0.1:");
            if (p != std::string::npos && t.find('\n', p) != std::string::npos)
                puerto = static_cast<std::uint16_t>(std::stoi(t.substr(p + 10)));
            else
                std::this_thread::sleep_for(2ms);
        }
    }
    // The exit status: the code, 128 + signal, or -1 when still running at `hasta`.
    int Esperar(Reloj::time_point hasta) {
        int estado = 0;
        while (waitpid(pid, &estado, WNOHANG) == 0) {
            if (Reloj::now() >= hasta) return -1;
            std::this_thread::sleep_for(5ms);
        }
        pid = -1;
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    }
    ~Proceso() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// What one robot is told to do wrong.
struct Plan {
    robot::OpcionesRobot o;
    bool vuelve = false;  // comes back after it drops out
};

Plan Planear(std::mt19937_64& azar, int i, int robots) {
    const auto tirada = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
    Plan p;
    robot::OpcionesRobot& o = p.o;
    o.nombre = "SOAK" + std::to_string(i);
    o.iniciarCon = i == 0 ? robots : 0;
    o.continuarAntes = true;
    o.guardarTempranas = true;
    o.plazo = std::chrono::duration_cast<std::chrono::milliseconds>(kPlazoPartida);
    o.goteo = tirada(4) == 0;
    o.enviarBasura = tirada(4) == 0;
    if (tirada(5) == 0) {
        o.pausasPorMil = 1 + tirada(3);
        o.pausa =
            std::chrono::milliseconds(tirada(2) ? 50 + tirada(250) : kSilencioMs + tirada(800));
    }
    if (tirada(3) == 0) {  // paced a little, with jitter, as a client on a busy machine
        o.ritmo = std::chrono::milliseconds(tirada(3));
        o.vaiven = std::chrono::milliseconds(tirada(4));
    }
    if (tirada(4) == 0) {
        o.salirEnMano = 1 + tirada(27);
        o.salirEnBaza = 1 + tirada(3);
        o.salirCuando = static_cast<robot::OpcionesRobot::Momento>(tirada(3));
        p.vuelve = tirada(5) != 0;
    }
    return p;
}

// One robot and, when it drops out and comes back, its second life.
robot::ResultadoRobot Vivir(std::uint16_t puerto, Plan p, Totales& t, bool* volvio) {
    robot::ResultadoRobot r = robot::JugarRobot(puerto, p.o);
    *volvio = false;
    if (r.salio && p.vuelve) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + r.tramas % 40));
        robot::OpcionesRobot o = p.o;
        o.salirEnMano = 0;
        o.iniciarCon = 0;
        o.alSentarse = nullptr;
        *volvio = true;
        const int pausas = r.pausas, tempranas = r.tempranas;
        r = robot::JugarRobot(puerto, o);
        r.pausas += pausas;
        r.tempranas += tempranas;
    }
    std::lock_guard<std::mutex> l(t.m);
    return r;
}

// What the robots of one game saw go wrong.
struct Veredicto {
    bool cuelgue = false;
    bool inconsistente = false;
    int fallosRobot = 0;
    std::vector<std::string> problemas;
};

Veredicto Juzgar(const std::vector<robot::ResultadoRobot>& rs, const std::vector<char>& volvio) {
    Veredicto v;
    const robot::ResultadoRobot* ref = nullptr;
    for (std::size_t i = 0; i < rs.size(); ++i) {
        const auto& r = rs[i];
        const bool tardia = volvio[i] && r.asiento < 0 && !r.espero;  // came back after the end
        if (r.salio && !volvio[i]) continue;
        if (!r.error.empty() && !tardia) {
            if (r.error.find("plazo agotado") != std::string::npos)
                v.cuelgue = true;
            else if (r.error.find("puntos finales") != std::string::npos)
                v.inconsistente = true;
            else
                ++v.fallosRobot;
            v.problemas.push_back(r.error);
            continue;
        }
        if (tardia || !r.terminada) continue;
        if (!ref) ref = &r;
        if (r.finales != ref->finales) v.inconsistente = true;
        if (r.manos.size() == 27 && r.finales != robot::SumaDeManos(r)) v.inconsistente = true;
    }
    return v;
}

// The faults the game's robots were told to make, added to the totals (held locked).
void ContarFallos(const std::vector<Plan>& planes, const std::vector<robot::ResultadoRobot>& rs,
                  const std::vector<char>& volvio, Totales& t) {
    for (std::size_t i = 0; i < planes.size(); ++i) {
        t.goteos += planes[i].o.goteo;
        t.basuras += planes[i].o.enviarBasura;
        t.caidas += planes[i].o.salirEnMano > 0 && i < rs.size() && (rs[i].salio || volvio[i]);
        t.vueltas += volvio[i];
        if (i < rs.size()) {
            t.pausas += rs[i].pausas;
            t.tempranas += rs[i].tempranas;
        }
    }
}

void JugarPartida(int g, std::uint64_t semilla, const std::string& programa, Totales& t) {
    std::mt19937_64 azar(semilla * 7919 + static_cast<std::uint64_t>(g));
    const int n = 1 + static_cast<int>(azar() % 5);
    const fs::path carpeta = fs::temp_directory_path() /
                             ("zfr4-soak-" + std::to_string(getpid()) + "-" + std::to_string(g));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    Proceso srv(programa, carpeta, semilla + static_cast<std::uint64_t>(g));
    std::vector<Plan> planes;
    for (int i = 0; i < n; ++i) planes.push_back(Planear(azar, i, n));

    std::atomic<bool> fin{false};
    long rssInicial = -1, rssMax = -1;
    std::atomic<bool> sentados{false};
    std::thread memoria([&] {
        while (!fin) {
            const long kib = RssKiB(srv.pid);
            if (kib > 0 && sentados) {
                if (rssInicial < 0) rssInicial = kib;
                rssMax = std::max(rssMax, kib);
            }
            std::this_thread::sleep_for(10ms);
        }
    });

    std::vector<std::future<robot::ResultadoRobot>> fs_;
    std::vector<char> volvio(n, 0);
    for (int i = 0; i < n && srv.puerto != 0; ++i) {
        auto sentado = std::make_shared<std::promise<void>>();
        auto listo = sentado->get_future();
        planes[i].o.alSentarse = [sentado] { sentado->set_value(); };
        bool* v = reinterpret_cast<bool*>(&volvio[i]);
        fs_.push_back(std::async(std::launch::async, Vivir, srv.puerto, planes[i], std::ref(t), v));
        if (listo.wait_for(10s) != std::future_status::ready) break;
    }
    sentados = true;
    std::vector<robot::ResultadoRobot> rs;
    for (auto& f : fs_) rs.push_back(f.get());
    // The memory watch ends before the wait reaps the process and clears its pid.
    fin = true;
    memoria.join();
    const int estado = srv.puerto == 0 ? -3 : srv.Esperar(Reloj::now() + 20s);

    Veredicto v = Juzgar(rs, volvio);
    const bool cuelgue = v.cuelgue || estado == -1 || static_cast<int>(rs.size()) != n;
    const bool caida = estado != 0 && estado != -1;
    const bool inconsistente = v.inconsistente;
    const int fallosRobot = v.fallosRobot;
    const std::vector<std::string>& problemas = v.problemas;
    const long crecimiento = rssInicial < 0 ? 0 : rssMax - rssInicial;
    std::lock_guard<std::mutex> l(t.m);
    ++t.partidas;
    t.robots += n;
    ContarFallos(planes, rs, volvio, t);
    t.cuelgues += cuelgue;
    t.caidasServidor += caida;
    t.inconsistentes += inconsistente;
    t.fallosRobot += fallosRobot;
    t.crecimientosKiB.push_back(crecimiento);
    const bool mal =
        cuelgue || caida || inconsistente || fallosRobot > 0 || crecimiento > kCrecimientoMaxKiB;
    if (mal) {
        std::string informe = "partida " + std::to_string(g) + ": robots " + std::to_string(n) +
                              ", salida " + std::to_string(estado) + ", memoria +" +
                              std::to_string(crecimiento) + " KiB, log " + srv.log.string();
        for (const auto& p : problemas) informe += "\n    " + p;
        t.informes.push_back(informe);
    } else {
        fs::remove_all(carpeta);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int partidas = 100, paralelo = 4;
    std::uint64_t semilla = 1;
    std::string programa = std::string(ZANFARO_GAME_DIR) + "/zfr4sv";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--paralelo" && i + 1 < argc)
            paralelo = std::max(1, std::atoi(argv[++i]));
        else if (a == "--semilla" && i + 1 < argc)
            semilla = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--programa" && i + 1 < argc)
            programa = argv[++i];
        else
            partidas = std::atoi(argv[i]);
    }
    signal(SIGPIPE, SIG_IGN);
    Totales t;
    std::atomic<int> siguiente{0};
    const auto t0 = Reloj::now();
    std::vector<std::thread> hilos;
    for (int h = 0; h < paralelo; ++h)
        hilos.emplace_back([&] {
            for (int g = siguiente++; g < partidas; g = siguiente++)
                JugarPartida(g, semilla, programa, t);
        });
    for (auto& h : hilos) h.join();
    const double s = std::chrono::duration<double>(Reloj::now() - t0).count();

    std::sort(t.crecimientosKiB.begin(), t.crecimientosKiB.end());
    const long maxKiB = t.crecimientosKiB.empty() ? 0 : t.crecimientosKiB.back();
    const long medKiB =
        t.crecimientosKiB.empty() ? 0 : t.crecimientosKiB[t.crecimientosKiB.size() / 2];
    const int fallos = t.goteos + t.basuras + t.caidas + t.vueltas + t.pausas;
    for (const auto& i : t.informes) std::printf("%s\n", i.c_str());
    std::printf("partidas: %d (%d robots) en %.1f s\n", t.partidas, t.robots, s);
    std::printf(
        "fallos inyectados: %d (robots que gotean %d, que mandan basura y tramas de otro asiento o "
        "fase %d, caidas %d, vueltas %d, paradas %d)\n",
        fallos, t.goteos, t.basuras, t.caidas, t.vueltas, t.pausas);
    std::printf("tramas llegadas antes de su fase y guardadas por los robots: %d\n", t.tempranas);
    std::printf("cuelgues: %d\ncaidas del servidor: %d\npuntuaciones inconsistentes: %d\n",
                t.cuelgues, t.caidasServidor, t.inconsistentes);
    std::printf("fallos de protocolo vistos por los robots: %d\n", t.fallosRobot);
    std::printf(
        "memoria del servidor en una partida: crecimiento mediana %ld KiB, maximo %ld KiB\n",
        medKiB, maxKiB);
    const bool bien = t.cuelgues == 0 && t.caidasServidor == 0 && t.inconsistentes == 0 &&
                      t.fallosRobot == 0 && maxKiB <= kCrecimientoMaxKiB && t.partidas == partidas;
    return bien ? 0 : 1;
}
