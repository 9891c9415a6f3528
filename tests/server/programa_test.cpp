// The zfr4sv program itself: command line, settings file, signals, exit.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "comms/client_frames.h"
#include "comms/frame_gatherer.h"
#include "comms/server_frames.h"
#include "settings/zfr4data.h"
#include "tests/robot/robot.h"
#include "tests/server/crudo.h"
#include "tests/support/free_port.h"
#include "tests/support/start_program.h"
#include "tests/support/temp_folder.h"

namespace zanfaro::pruebas {
namespace {

namespace fs = std::filesystem;

const std::string kPrograma = std::string(ZANFARO_GAME_DIR) + "/zfr4sv";

// Starts zfr4sv in `carpeta` with the arguments; stderr goes to the file
// `errores`, or to /dev/null when it is empty. It asks no router for a port:
// the tests speak to loopback only.
pid_t Lanzar(const fs::path& carpeta, const std::vector<std::string>& args,
             const std::string& errores = "") {
    return support::StartProgram({.program = kPrograma,
                                  .args = args,
                                  .folder = carpeta.string(),
                                  .environment = {{"ZFR4_MAPEO", "no"}},
                                  .errors = errores.empty() ? "/dev/null" : errores});
}

// The exit status, waiting at most `plazo`; -1 when it has not ended (then it is killed).
int Esperar(pid_t pid, std::chrono::seconds plazo = std::chrono::seconds(20)) {
    const auto hasta = std::chrono::steady_clock::now() + plazo;
    int estado = 0;
    while (waitpid(pid, &estado, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= hasta) {
            kill(pid, SIGKILL);
            waitpid(pid, &estado, 0);
            return -1;
        }
        usleep(10000);
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -2;
}

// Starts zfr4sv with the arguments and a free port, and waits until it
// listens there (a sanitizer build starts slowly). Listening on every
// interface may find loopback's free port taken as another connection's own
// port (exit code 3): then it tries another. The pid, or -1.
pid_t LanzarEscuchando(const fs::path& carpeta, std::vector<std::string> args,
                       std::uint16_t& puerto, const std::string& errores = "") {
    args.push_back("--puerto");
    args.push_back("");
    for (int intento = 0; intento < 5; ++intento) {
        puerto = support::FreePort();
        args.back() = std::to_string(puerto);
        const pid_t pid = Lanzar(carpeta, args, errores);
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < hasta && waitpid(pid, nullptr, WNOHANG) == 0) {
            if (Crudo(puerto).Conectado()) return pid;
            usleep(10000);
        }
    }
    return -1;
}

TEST(Program, BadCommandLinesGiveTheUsageAndExitCode2) {
    support::TempFolder dir;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"1"},
                                               {"0", "--puerto"},
                                               {"0", "--puerto", "70000"},
                                               {"2", "--nada", "1"},
                                               {"0x"}})
        EXPECT_EQ(Esperar(Lanzar(dir.Path(), args)), 2);
}

// Mode 2 listens on every interface, loopback included.
TEST(Program, EndsCleanlyOnSigtermAndSigintInBothModes) {
    for (const auto& [modo, senal] : {std::pair{"0", SIGTERM}, std::pair{"2", SIGINT}}) {
        SCOPED_TRACE(modo);
        support::TempFolder dir;
        std::uint16_t puerto = 0;
        const pid_t pid = LanzarEscuchando(dir.Path(), {modo}, puerto);
        ASSERT_GT(pid, 0);
        // Once a robot has been seated the server is surely running its loop.
        robot::OpcionesRobot o;
        o.nombre = "SOLO";
        o.plazo = std::chrono::milliseconds(1500);
        bool sentado = false;
        o.alSentarse = [&] { sentado = true; };
        robot::JugarRobot(puerto, o);
        EXPECT_TRUE(sentado);
        kill(pid, senal);
        EXPECT_EQ(Esperar(pid), 0);
    }
}

// Another program on the port: the player's launcher or client learns it from
// the exit code and the message, never from a server that silently is not there.
TEST(Program, APortInUseIsToldWithItsOwnExitCode) {
    support::TempFolder dir;
    const int ocupa = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(ocupa, reinterpret_cast<sockaddr*>(&d), sizeof d), 0);
    ASSERT_EQ(listen(ocupa, 1), 0);
    socklen_t largo = sizeof d;
    getsockname(ocupa, reinterpret_cast<sockaddr*>(&d), &largo);
    const std::string errores = (dir.Path() / "stderr").string();
    const pid_t pid = Lanzar(
        dir.Path(), {"0", "--puerto", std::to_string(ntohs(d.sin_port)), "--silencio"}, errores);
    EXPECT_EQ(Esperar(pid), 3);
    close(ocupa);
    std::ifstream f(errores);
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(texto.find("ocupado"), std::string::npos) << texto;
}

TEST(Program, TakesFormatAndComputerNamesFromTheSettingsFile) {
    support::TempFolder dir;
    DatosZfr4 datos = DatosOriginales();
    datos.formato = "1S";
    datos.jugadores = {"UNO", "DOS", "TRES", "CUATRO", "CINCO"};
    ASSERT_TRUE(EscribirDatos(dir.Path(), datos));
    const std::uint16_t puerto = support::FreePort();
    const pid_t pid =
        Lanzar(dir.Path(), {"0", "--puerto", std::to_string(puerto), "--semilla", "3"});
    robot::OpcionesRobot o;
    o.nombre = "DOS";  // a human named like a listed name keeps it; the computers skip it
    o.iniciarCon = 1;
    const auto r = robot::JugarRobot(puerto, o);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.terminada);
    EXPECT_EQ(r.formato, "O1S");
    EXPECT_EQ(r.nombres, (std::array<std::string, 5>{"DOS", "UNO", "TRES", "CUATRO", "CINCO"}));
    EXPECT_EQ(Esperar(pid), 0);  // game over and the only client gone
}

// What a stranger can make the server repeat: a seated client sending frames
// out of turn without pause, and a crowd connecting and leaving. The log
// counts what it leaves out instead of writing thousands of lines a second.
TEST(Program, APeerCannotFillTheLog) {
    support::TempFolder dir;
    std::uint16_t puerto = 0;
    const std::string errores = (dir.Path() / "stderr").string();
    const pid_t pid = LanzarEscuchando(dir.Path(), {"0"}, puerto, errores);
    ASSERT_GT(pid, 0);
    Crudo c(puerto);
    ASSERT_TRUE(c.Conectado());
    ASSERT_FALSE(c.Leer().empty());
    c.Mandar(Trama(comms::BuildNameFrame("PESADO")));
    ASSERT_EQ(c.Leer()[0], '1');
    std::string fuera;
    for (int i = 0; i < 2000; ++i) fuera += Trama(comms::BuildQuienGana());
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < 10; ++k) {
        c.Mandar(fuera);
        for (int i = 0; i < 100; ++i) Crudo otra(puerto);
    }
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() + 1;
    usleep(500000);
    kill(pid, SIGTERM);
    EXPECT_EQ(Esperar(pid), 0);
    std::ifstream f(errores);
    int lineas = 0, resumenes = 0;
    for (std::string l; std::getline(f, l);) {
        ++lineas;
        resumenes += l.find("omitidas") != std::string::npos;
    }
    EXPECT_LT(lineas, 100 + 40 * segundos) << "for 20000 refused frames and 1000 connections";
    EXPECT_GT(resumenes, 0);
}

// Whether a frame is one the server may send while players gather, whole
// and read from its first byte: a stream out of step fails this at once.
bool TramaDeReunion(const mensaje& m, bool primera) {
    using comms::ServerFrameKind;
    switch (comms::ClassifyServerFrame(m)) {
        case ServerFrameKind::Other:
            return primera && comms::FrameText(m) == "0BIENVENIDO#";
        case ServerFrameKind::Roster:
            return comms::ParseRoster(m).has_value();
        case ServerFrameKind::NewName:
            return comms::ParseNewName(m).has_value();
        case ServerFrameKind::Chat:
            return comms::ParseChatRelay(m).has_value();
        case ServerFrameKind::Left:
            return comms::ParseLeft(m).has_value();
        default:
            return false;
    }
}

// Reads a joining player's frames up to its first roster: true when it was
// seated, false when the server closed it (a full table) or said nothing.
bool Sentado(int fd) {
    comms::FrameGatherer g;
    char buf[1024];
    for (;;) {
        while (const auto m = g.Next())
            if (m->contenido[0] == '1') return true;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 1000) != 1) return false;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        g.Feed(buf, static_cast<std::size_t>(n));
    }
}

// A player from 127.0.0.(k/2) that joins, chats, and leaves again and again
// until `parar`; `entradas` counts the times it was seated.
void IrYVenir(std::uint16_t puerto, int k, const std::atomic<bool>& parar,
              std::atomic<int>& entradas) {
    for (int vez = 0; !parar; ++vez) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK + static_cast<unsigned>(k / 2));
        bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
        dir.sin_port = htons(puerto);
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0) {
            std::string va = Trama(
                comms::BuildNameFrame("J" + std::to_string(k) + "_" + std::to_string(vez % 100)));
            for (int c = 0; c < 10; ++c)  // the one for its own seat is relayed
                va += Trama(*comms::BuildChat(c % comms::kSeats, "hola"));
            send(fd, va.data(), va.size(), MSG_NOSIGNAL);
            entradas += Sentado(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(2 + vez % 10));
        }
        close(fd);
    }
}

// A reader whose small socket fills again and again while players from
// several addresses join, chat and leave: every frame it gets is whole and
// in step, none is lost in between, and it is not dropped.
TEST(Program, AFullSocketLosesNoFrameWhileTheTableChurns) {
    support::TempFolder dir;
    std::uint16_t puerto = 0;
    const pid_t pid = LanzarEscuchando(dir.Path(), {"2"}, puerto);
    ASSERT_GT(pid, 0);
    const auto lector = std::make_unique<Crudo>(puerto, 2048);
    ASSERT_TRUE(lector->Conectado());
    lector->Mandar(Trama(comms::BuildNameFrame("LECTOR")));

    std::atomic<bool> parar{false};
    std::atomic<int> entradas{0};
    std::vector<std::thread> idas;
    for (int k = 2; k < 12; ++k) {
        idas.emplace_back([&, k] { IrYVenir(puerto, k, parar, entradas); });
    }
    // The reader takes a little at a time, with pauses, so that its socket fills.
    comms::FrameGatherer g;
    int tramas = 0, malas = 0, rosters = 0;
    bool cerrada = false;
    const auto leer = [&](std::chrono::milliseconds durante) {
        const auto hasta = std::chrono::steady_clock::now() + durante;
        char buf[300];
        while (!cerrada && std::chrono::steady_clock::now() < hasta) {
            pollfd p{lector->Fd(), POLLIN, 0};
            if (poll(&p, 1, 50) != 1) continue;
            const ssize_t n = recv(lector->Fd(), buf, sizeof buf, 0);
            if (n <= 0) {
                cerrada = true;
                break;
            }
            g.Feed(buf, static_cast<std::size_t>(n));
            while (const auto m = g.Next()) {
                if (!TramaDeReunion(*m, tramas == 0)) ++malas;
                rosters += m->contenido[0] == '1';
                ++tramas;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    };
    leer(std::chrono::seconds(4));
    parar = true;
    for (auto& t : idas) t.join();
    leer(std::chrono::seconds(2));
    EXPECT_FALSE(cerrada) << "the honest reader was dropped";
    EXPECT_EQ(malas, 0) << "of " << tramas << " frames";
    // Each join and each leave sends a roster to everyone seated.
    EXPECT_GE(rosters, 2 * entradas);
    kill(pid, SIGTERM);
    EXPECT_EQ(Esperar(pid), 0);
}

}  // namespace
}  // namespace zanfaro::pruebas
