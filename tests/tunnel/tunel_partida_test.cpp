// Whole games through real tunnels (zfr4tun) on the loopback: the real server, two guests'
// robots each through a tunnel pair of their own, a third robot straight on the server.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <future>

#include "tests/robot/robot.h"
#include "tests/support/free_port.h"
#include "tests/support/start_program.h"
#include "tests/tunnel/cruce.h"

using namespace zanfaro::tunel;
using zanfaro::robot::JugarRobot;
using zanfaro::robot::OpcionesRobot;
using zanfaro::robot::ResultadoRobot;

namespace {

TEST(TunnelGame, TwoGuestsThroughTunnelsAndOneDirectFinishTheGame) {
    prueba::Carpeta carpeta("tunel-partida");
    std::ofstream(carpeta.ruta / kFicheroRed) << "version=1\nstun=\n";
    const int puerto = support::FreePort();
    prueba::Servidor servidor(puerto, carpeta.ruta);
    ASSERT_TRUE(servidor.Listo());

    std::vector<std::unique_ptr<prueba::ParTuneles>> pares;
    for (int i = 0; i < 2; ++i) {
        pares.push_back(std::make_unique<prueba::ParTuneles>(puerto, carpeta.ruta));
        ASSERT_TRUE(pares.back()->Cruzar(std::chrono::seconds(20))) << pares.back()->registro;
        EXPECT_EQ(pares.back()->ruta, Ruta::RedLocal);
    }
    std::vector<std::future<ResultadoRobot>> robots;
    for (int i = 0; i < 3; ++i) {
        OpcionesRobot o;
        o.nombre = "BOT" + std::to_string(i);
        o.iniciarCon = i == 2 ? 3 : 0;
        const std::uint16_t p = i < 2 ? pares[i]->puertoInvitado : puerto;
        robots.push_back(std::async(std::launch::async, JugarRobot, p, o));
        // One at a time, so that the third starts the game with the others seated.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::vector<ResultadoRobot> r;
    for (auto& f : robots) r.push_back(f.get());
    for (const ResultadoRobot& x : r) {
        SCOPED_TRACE(x.nombre);
        EXPECT_TRUE(x.terminada) << x.error;
        EXPECT_EQ(x.finales, zanfaro::robot::SumaDeManos(x));
        EXPECT_EQ(x.finales, r[0].finales);
    }
    // Once the game's connections are over, both ends of every tunnel end, and well.
    for (auto& par : pares) EXPECT_TRUE(par->TerminanBien(std::chrono::seconds(10)));
}

TEST(TunnelGame, AGuestWithoutAnswerIsToldWhyInWords) {
    prueba::Carpeta carpeta("tunel-sin-respuesta");
    std::ofstream(carpeta.ruta / kFicheroRed) << "version=1\nstun=\n";
    ProcesoTunel invitado;
    ASSERT_TRUE(invitado.Arrancar(prueba::Programa("zfr4tun"),
                                  {"invitado", "--datos", carpeta.ruta.string(), "--direccion",
                                   "127.0.0.1", "--plazo", "2"}));
    const std::string fallo = prueba::EsperaLinea(invitado, 'X', std::chrono::seconds(10));
    EXPECT_EQ(fallo, "X el otro jugador no contestó a tiempo");
}

}  // namespace
