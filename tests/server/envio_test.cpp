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
// another within microseconds, so frames wait and go out grouped. Each robot
// checks every frame against the rules and its own hand flow; with frames
// held or not, each must see the same frames and the same game.
std::vector<robot::ResultadoRobot> JugarCinco(std::chrono::microseconds retencion) {
    server::OpcionesServidor o;
    o.mesa.formato = PARTIDAORIGINAL;
    o.mesa.nombres.assign(PISOORIGINAL.begin(), PISOORIGINAL.end());
    o.mesa.semilla = 1000;
    o.mesa.retardoPuja = std::chrono::milliseconds(0);
    o.mesa.nivel = NivelOrdenador::Basico;
    o.retencion = retencion;
    ServidorEnHilo srv(o);
    std::vector<std::unique_ptr<robot::RobotEnMarcha>> robots;
    for (int i = 0; i < 5; ++i) {
        robots.push_back(
            std::make_unique<robot::RobotEnMarcha>(srv.Puerto(), robot::RobotSinPausa(i)));
        if (!robots.back()->Sentado(std::chrono::seconds(10))) break;
    }
    std::vector<robot::ResultadoRobot> vistos;
    for (auto& r : robots) vistos.push_back(r->Resultado());
    return vistos;
}

TEST(Sending, HeldFramesChangeNothingTheClientsSee) {
    const auto sinRetener = JugarCinco(std::chrono::microseconds(0));
    const auto reteniendo = JugarCinco(server::kRetencion);
    ASSERT_EQ(sinRetener.size(), 5u);
    ASSERT_EQ(reteniendo.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& a = sinRetener[i];
        const auto& b = reteniendo[i];
        EXPECT_EQ(a.error, "");
        EXPECT_EQ(b.error, "");
        EXPECT_TRUE(a.terminada && b.terminada);
        EXPECT_EQ(a.asiento, b.asiento);
        EXPECT_EQ(a.tramas, b.tramas);
        EXPECT_EQ(a.peticiones.size(), b.peticiones.size());
        EXPECT_EQ(a.finales, b.finales);
        ASSERT_EQ(a.manos.size(), b.manos.size());
        for (std::size_t m = 0; m < a.manos.size(); ++m) {
            EXPECT_EQ(a.manos[m].pedidas, b.manos[m].pedidas);
            EXPECT_EQ(a.manos[m].hechas, b.manos[m].hechas);
        }
    }
}

}  // namespace
}  // namespace zanfaro::pruebas
