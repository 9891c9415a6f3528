// The zfr4sv program itself: command line, settings file, signals, exit.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comms/client_frames.h"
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
// `errores`, or to /dev/null when it is empty.
pid_t Lanzar(const fs::path& carpeta, const std::vector<std::string>& args,
             const std::string& errores = "") {
    return support::StartProgram({.program = kPrograma,
                                  .args = args,
                                  .folder = carpeta.string(),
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
        const std::uint16_t puerto = support::FreePort();
        const pid_t pid = Lanzar(dir.Path(), {modo, "--puerto", std::to_string(puerto)});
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
    const std::uint16_t puerto = support::FreePort();
    const std::string errores = (dir.Path() / "stderr").string();
    const pid_t pid = Lanzar(dir.Path(), {"0", "--puerto", std::to_string(puerto)}, errores);
    std::unique_ptr<Crudo> pesado;
    for (int i = 0; i < 500 && !(pesado && pesado->Conectado()); ++i) {
        if (pesado) usleep(10000);  // not listening yet
        pesado = std::make_unique<Crudo>(puerto);
    }
    Crudo& c = *pesado;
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

}  // namespace
}  // namespace zanfaro::pruebas
