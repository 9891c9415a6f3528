// How the server sends: the onlookers' frames may wait a moment to go out
// together, but never for the seat in turn's answer, and the grouping of
// frames into sends changes nothing a client sees.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "comms/client_frames.h"
#include "settings/zfr4data.h"
#include "tests/robot/en_marcha.h"
#include "tests/server/crudo.h"
#include "tests/server/servidor_prueba.h"

namespace zanfaro::pruebas {
namespace {

// The next frame that starts with `inicio`, skipping the others; empty when
// none comes within `plazoMs`.
std::string LeerHasta(Crudo& c, char inicio, int plazoMs) {
    for (;;) {
        const std::string t = c.Leer(plazoMs);
        if (t.empty() || t[0] == inicio) return t;
    }
}

TEST(Sending, OnlookersGetTheTurnFrameWhileTheSeatInTurnThinks) {
    ServidorEnHilo srv(MesaDePrueba("1"));
    Crudo a(srv.Puerto());
    Crudo b(srv.Puerto());
    ASSERT_TRUE(a.Conectado() && b.Conectado());
    for (Crudo* c : {&a, &b}) EXPECT_FALSE(c->Leer().empty());  // welcome
    a.Mandar(Trama(comms::BuildNameFrame("ANA")));
    ASSERT_EQ(LeerHasta(a, '1', 5000)[0], '1');
    b.Mandar(Trama(comms::BuildNameFrame("BEA")));
    ASSERT_EQ(LeerHasta(b, '1', 5000)[0], '1');
    // The end of the gathering first: a "3QUIEN#" before it counts for nothing.
    a.Mandar(Trama(comms::BuildFinConexion()) + Trama(comms::BuildQuien()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    b.Mandar(Trama(comms::BuildQuien()));
    for (Crudo* c : {&a, &b}) ASSERT_EQ(LeerHasta(*c, '3', 5000).substr(0, 3), "3R=");
    for (Crudo* c : {&a, &b}) c->Mandar(Trama(comms::BuildCartas()));
    for (Crudo* c : {&a, &b}) ASSERT_EQ(LeerHasta(*c, '4', 5000).substr(0, 2), "4C");
    // The first client asks for the bids; whoever is in turn then stays
    // silent, and both must still see whose turn it is.
    a.Mandar(Trama(comms::BuildPedir()));
    const std::string deA = LeerHasta(a, '5', 2000);
    const std::string deB = LeerHasta(b, '5', 2000);
    ASSERT_FALSE(deA.empty());
    EXPECT_EQ(deA, deB);
}

// Five unpaced robots and no bid delay, as in the benchmark: moves follow one
// another within microseconds and frames go out in every grouping. Each robot
// checks every frame against the rules and its own hand flow, and all five
// see the same game to its end.
TEST(Sending, FiveUnpacedRobotsSeeTheSameWholeGame) {
    server::OpcionesServidor o;
    o.mesa.formato = PARTIDAORIGINAL;
    o.mesa.nombres.assign(PISOORIGINAL.begin(), PISOORIGINAL.end());
    o.mesa.semilla = 1000;
    o.mesa.retardoPuja = std::chrono::milliseconds(0);
    o.mesa.nivel = NivelOrdenador::Basico;
    ServidorEnHilo srv(o);
    std::vector<std::unique_ptr<robot::RobotEnMarcha>> robots;
    for (int i = 0; i < 5; ++i) {
        robots.push_back(
            std::make_unique<robot::RobotEnMarcha>(srv.Puerto(), robot::RobotSinPausa(i)));
        ASSERT_TRUE(robots.back()->Sentado(std::chrono::seconds(10)));
    }
    std::vector<robot::ResultadoRobot> vistos;
    for (auto& r : robots) vistos.push_back(r->Resultado());
    for (const auto& r : vistos) {
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.terminada);
        EXPECT_EQ(r.finales, vistos[0].finales);
        EXPECT_EQ(r.manos.size(), 27u);
    }
}

// A seated client that keeps asking but never reads: its answers pile up
// until the server drops it, and the server goes on serving others.
TEST(Sending, AClientThatNeverReadsIsDropped) {
    ServidorEnHilo srv(MesaDePrueba("1"));
    Crudo lento(srv.Puerto(), 4096);
    ASSERT_FALSE(lento.Leer().empty());
    lento.Mandar(Trama(comms::BuildNameFrame("LENTO")));
    // A server that stopped reading without dropping it makes a send give
    // up, instead of the test waiting for ever.
    const timeval plazo{5, 0};
    setsockopt(lento.Fd(), SOL_SOCKET, SO_SNDTIMEO, &plazo, sizeof plazo);
    std::string pide;
    for (int i = 0; i < 400; ++i) pide += Trama(comms::BuildDameMsg());
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < hasta &&
           send(lento.Fd(), pide.data(), pide.size(), MSG_NOSIGNAL) > 0) {
    }
    EXPECT_TRUE(lento.EsperarCierre(10000));
    Crudo otro(srv.Puerto());
    EXPECT_FALSE(otro.Leer().empty());
}

}  // namespace
}  // namespace zanfaro::pruebas
