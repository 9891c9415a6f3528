// Connections that attack the server: silent ones that never send a name,
// crowds from one address, a chat flood, and a server nobody uses.
#include <gtest/gtest.h>

#include <future>

#include "comms/client_frames.h"
#include "comms/server_frames.h"
#include "tests/robot/robot.h"
#include "tests/server/crudo.h"
#include "tests/server/servidor_prueba.h"

namespace zanfaro::pruebas {
namespace {

using namespace std::chrono_literals;

robot::OpcionesRobot Solo(const std::string& nombre) {
    robot::OpcionesRobot o;
    o.nombre = nombre;
    o.iniciarCon = 1;
    o.plazo = 20s;
    return o;
}

TEST(Connections, ANamelessConnectionIsClosedAfterItsTime) {
    auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
    o.plazoNombre = 300ms;
    ServidorEnHilo srv(o);
    Crudo c(srv.Puerto());
    EXPECT_FALSE(c.Leer().empty());
    EXPECT_TRUE(c.EsperarCierre(3000));
}

// A full connection table lets the oldest nameless connection go.
TEST(Connections, SilentConnectionsDoNotLockAPlayerOut) {
    ServidorEnHilo srv(MesaDePrueba("1"));
    std::vector<std::unique_ptr<Crudo>> mudas;
    for (int i = 0; i < 16; ++i) {
        mudas.push_back(std::make_unique<Crudo>(srv.Puerto()));
        EXPECT_FALSE(mudas.back()->Leer().empty());  // accepted
    }
    const auto r = robot::JugarRobot(srv.Puerto(), Solo("PEPE"));
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.terminada);
    EXPECT_TRUE(mudas.front()->EsperarCierre(1000));
}

// In mode 2 one address holds few connections without a seat.
TEST(Connections, OneAddressHoldsAtMostFiveSeatlessConnectionsInMode2) {
    auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
    o.modo = server::Modo::Red;
    ServidorEnHilo srv(o);
    std::vector<std::unique_ptr<Crudo>> mudas;
    for (int i = 0; i < server::kMaxSinAsientoPorDireccion; ++i) {
        mudas.push_back(std::make_unique<Crudo>(srv.Puerto()));
        EXPECT_FALSE(mudas.back()->Leer().empty());
    }
    Crudo sexta(srv.Puerto());
    EXPECT_EQ(sexta.Leer(), "");
    EXPECT_TRUE(sexta.Cerrada());
    // A connection that takes a seat no longer counts.
    mudas.front()->Mandar(Trama(comms::BuildNameFrame("UNO")));
    EXPECT_EQ(mudas.front()->Leer()[0], '1');
    Crudo otra(srv.Puerto());
    EXPECT_FALSE(otra.Leer().empty());
}

// One player floods chat; the one who reads slowly is not dropped for it,
// and gets only what the sender's allowance lets through.
TEST(Connections, AChatFloodIsLimitedAndNobodyIsDroppedForIt) {
    ServidorEnHilo srv(MesaDePrueba("1"));
    Crudo flood(srv.Puerto());
    Crudo lento(srv.Puerto(), 4096);
    ASSERT_FALSE(flood.Leer().empty());
    flood.Mandar(Trama(comms::BuildNameFrame("FLOOD")));
    ASSERT_EQ(flood.Leer()[0], '1');
    ASSERT_FALSE(lento.Leer().empty());
    lento.Mandar(Trama(comms::BuildNameFrame("LENTO")));
    std::string chat;
    for (int i = 0; i < 8000; ++i) chat += Trama(*comms::BuildChat(0, "> mucho texto"));
    // The flood goes out from a thread while the slow one does not read.
    auto envio = std::async(std::launch::async, [&] { flood.Mandar(chat); });
    envio.wait();
    std::this_thread::sleep_for(500ms);
    int chats = 0;
    for (std::string t = lento.Leer(1000); !t.empty(); t = lento.Leer(300)) chats += t[0] == 'C';
    EXPECT_FALSE(lento.Cerrada());
    EXPECT_GT(chats, 0);
    EXPECT_LT(chats, 40);
}

// A server nobody connects to ends by itself after its idle time, whether
// nobody ever came or everybody left while players gathered.
TEST(Connections, AnIdleServerEnds) {
    auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
    o.plazoVacio = 400ms;
    {
        ServidorEnHilo srv(o);
        EXPECT_TRUE(srv.TerminaEn(3s));
    }
    ServidorEnHilo srv(o);
    auto c = std::make_unique<Crudo>(srv.Puerto());
    c->Leer();
    c->Mandar(Trama(comms::BuildNameFrame("VUELVO")));
    c->Leer();
    EXPECT_FALSE(srv.TerminaEn(1s)) << "a connected player keeps it";
    c.reset();
    EXPECT_TRUE(srv.TerminaEn(3s));
}

}  // namespace
}  // namespace zanfaro::pruebas
