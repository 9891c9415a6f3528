// While the table waits for one seat, the others' frames may wait a moment to
// go out together, but never for that seat's answer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "comms/client_frames.h"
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

TEST(Onlookers, GetTheTurnFrameWhileTheSeatInTurnThinks) {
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

}  // namespace
}  // namespace zanfaro::pruebas
