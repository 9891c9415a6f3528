// Whole games across the test internet, each from the invitation on: the real connector in
// each home (conector_de_prueba: its dialogs answered as the player would), the real server
// the inviter's connector starts, and robot clients (cliente_robot) where the connectors start
// zfr4cl, computer seats filling the table. Each game must end with the final frame at every
// client and scores that match the deals they saw. It prints, for the closing note, the time
// from "Vamos allá" to each client's first roster and the round trip of the clients' requests.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "settings/zfr4data.h"
#include "tests/internet/internet.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using internet::Internet;
using namespace std::chrono_literals;

const fs::path kBin = ZANFARO_TEST_BIN_DIR;
const fs::path kJuego = ZANFARO_GAME_DIR;

// The fields of a client's result file: "clave valor...".
std::map<std::string, std::string> Campos(const fs::path& p) {
    std::map<std::string, std::string> c;
    std::istringstream todo(support::ReadFile(p));
    std::string linea;
    while (std::getline(todo, linea)) {
        const auto sp = linea.find(' ');
        c[linea.substr(0, sp)] = sp == std::string::npos ? "" : linea.substr(sp + 1);
    }
    return c;
}

// One player's machine: a program folder with its settings file, the real server, the robot
// as its client and the pictures, and the connector running there.
struct Jugador {
    std::string host, nombre;
    fs::path carpeta;
    pid_t pid = -1;
    fs::path Resultado() const { return carpeta / "resultado.txt"; }
};

Jugador Preparar(const Internet& red, const std::string& host, const std::string& nombre,
                 const std::string& irc) {
    static int partida = 0;
    Jugador j{host, nombre,
              fs::path(red.carpeta()) / (host + "-" + nombre + "-" + std::to_string(++partida))};
    fs::create_directories(j.carpeta);
    DatosZfr4 d = DatosOriginales();
    d.nombre = nombre;
    d.servidorIRC = irc;
    d.puertoIRC = internet::kPuertoIrc;
    d.formato = "123";
    EscribirDatos(j.carpeta, d);
    fs::create_symlink(kJuego / "zfr4sv", j.carpeta / "zfr4sv");
    fs::create_symlink(kBin / "cliente_robot", j.carpeta / "zfr4cl");
    fs::create_symlink(kJuego / "bmp4", j.carpeta / "bmp4");
    return j;
}

void Arrancar(const Internet& red, Jugador& j, std::vector<std::string> args, int personas) {
    args.insert(args.begin(), j.carpeta.string());
    j.pid = red.Arrancar(j.host, {.program = (kBin / "conector_de_prueba").string(),
                                  .args = args,
                                  .environment = {{"ZANFARO_DATOS", j.carpeta.string()},
                                                  {"ZFR4_MAPEO", "si"},
                                                  {"ZFR4_PERSONAS", std::to_string(personas)},
                                                  {"ZFR4_RESULTADO", j.Resultado().string()},
                                                  {"QT_QPA_PLATFORM", "offscreen"}},
                                  .output = (j.carpeta / "salida.log").string(),
                                  .errors = (j.carpeta / "salida.log").string(),
                                  .noInput = true});
}

bool Esperar(const std::function<bool()>& hecho, std::chrono::seconds plazo) {
    const auto hasta = std::chrono::steady_clock::now() + plazo;
    while (!hecho()) {
        if (std::chrono::steady_clock::now() > hasta) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

double Percentil(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5))];
}

// What a game gave, for the checks and the figures.
struct Partida {
    std::string avisoAnfitrion, avisoInvitado;
    std::vector<double> rtt;
    std::vector<long long> primeras;
    long long vamos = 0;
};

// The inviter at `anfitrion` invites the player at `invitado`; both in the channel of the
// IRC server at `irc`. Fails the test unless both clients end the game with right scores.
Partida Jugar(const Internet& red, const std::string& anfitrion, const std::string& invitado,
              const std::string& irc) {
    Partida p;
    Jugador ana = Preparar(red, anfitrion, "ANA", irc), luis = Preparar(red, invitado, "LUIS", irc);
    Arrancar(red, luis, {}, 2);
    Arrancar(red, ana, {"invita", "LUIS"}, 2);
    const bool acabada = Esperar(
        [&] {
            return fs::exists(ana.Resultado()) && fs::exists(luis.Resultado()) &&
                   !Campos(ana.Resultado()).empty() && !Campos(luis.Resultado()).empty() &&
                   support::ReadFile(ana.Resultado()).find("\nrtt") != std::string::npos &&
                   support::ReadFile(luis.Resultado()).find("\nrtt") != std::string::npos;
        },
        120s);
    for (Jugador* j : {&ana, &luis}) {
        if (j->pid > 0) ::kill(j->pid, SIGTERM), ::waitpid(j->pid, nullptr, 0);
    }
    EXPECT_TRUE(acabada) << "ANA: " << support::ReadFile(ana.carpeta / "conector.txt")
                         << support::ReadFile(ana.carpeta / "salida.log")
                         << "\nLUIS: " << support::ReadFile(luis.carpeta / "conector.txt")
                         << support::ReadFile(luis.carpeta / "salida.log");
    for (const Jugador* j : {&ana, &luis}) {
        auto c = Campos(j->Resultado());
        EXPECT_EQ(c["terminada"], "1") << j->nombre << ": " << c["error"];
        EXPECT_EQ(c["cuentas"], "1") << j->nombre;
        EXPECT_EQ(c["manos"], "3") << j->nombre;
        EXPECT_EQ(c["error"], "") << j->nombre;
        p.primeras.push_back(std::atoll(c["primera"].c_str()));
        std::istringstream rtt(c["rtt"]);
        for (double ms; rtt >> ms;) p.rtt.push_back(ms);
    }
    p.vamos = std::atoll(support::ReadFile(ana.carpeta / "vamos.ms").c_str());
    p.avisoAnfitrion = support::ReadFile(ana.carpeta / "conector.txt");
    p.avisoInvitado = support::ReadFile(luis.carpeta / "conector.txt");
    // What each player saw, where ZFR4_CAPTURAS names a folder (the pictures of docs/).
    const char* capturas = std::getenv("ZFR4_CAPTURAS");
    for (const Jugador* j : {&ana, &luis})
        if (capturas && fs::exists(j->carpeta / "conector.png"))
            fs::copy_file(j->carpeta / "conector.png",
                          fs::path(capturas) / (j->host + "-conector.png"),
                          fs::copy_options::overwrite_existing);
    return p;
}

void Cifras(const char* camino, const Partida& p) {
    long long hasta = 0;
    for (long long t : p.primeras) hasta = std::max(hasta, t - p.vamos);
    std::printf(
        "%-8s invitación aceptada -> primera trama en cada cliente: %lld ms; ida y vuelta "
        "de %zu peticiones: mediana %.2f ms, p99 %.2f ms\n",
        camino, hasta, p.rtt.size(), Percentil(p.rtt, 0.5), Percentil(p.rtt, 0.99));
}

class Partidas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        red = new Internet(
            (fs::temp_directory_path() / ("zfr4-partidas-" + std::to_string(::getpid()))).string());
    }
    static void TearDownTestSuite() {
        delete red;
        red = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(red->ok()) << red->error(); }
    static Internet* red;
};
Internet* Partidas::red = nullptr;

// The direct LAN path: both players in home A, the invited one reaching the LAN address.
TEST_F(Partidas, OnTheSameHomeNetwork) {
    const Partida p = Jugar(*red, "hA", "hA2", internet::kIrc);
    EXPECT_NE(p.avisoInvitado.find("Conectando con la partida en 192.168.1.10:1234"),
              std::string::npos)
        << p.avisoInvitado;
    Cifras("LAN", p);
    EXPECT_TRUE(Esperar([&] { return red->Mapeos().empty(); }, 10s)) << red->Mapeos();
}

// Host behind router A, guest behind B: the host's connector maps the port, tells the
// player, the guest comes in through the mapping; the mapping goes with the server.
TEST_F(Partidas, ThroughAMappingOnTheHostsRouter) {
    const Partida p = Jugar(*red, "hA", "hB", internet::kIrc);
    EXPECT_NE(p.avisoAnfitrion.find("Tus amigos pueden conectar a 85.93.10.11:1234 (router)"),
              std::string::npos)
        << p.avisoAnfitrion;
    EXPECT_NE(p.avisoInvitado.find("Conectando con la partida en 85.93.10.11:1234"),
              std::string::npos)
        << p.avisoInvitado;
    Cifras("router", p);
    // The server ends with the game, and its mapping with it.
    EXPECT_TRUE(Esperar([&] { return red->Mapeos().empty(); }, 10s)) << red->Mapeos();
}

// The IPv6-only pair.
TEST_F(Partidas, OverIPv6) {
    const Partida p = Jugar(*red, "h6a", "h6b", internet::kIrc6);
    EXPECT_NE(p.avisoAnfitrion.find("Tus amigos pueden conectar a [2a0c:9a40:8e1::61]:1234 (IPv6)"),
              std::string::npos)
        << p.avisoAnfitrion;
    EXPECT_NE(p.avisoInvitado.find("Conectando con la partida en [2a0c:9a40:8e1::61]:1234"),
              std::string::npos)
        << p.avisoInvitado;
    Cifras("IPv6", p);
}

}  // namespace
