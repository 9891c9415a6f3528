// Where friends reach the inviter, and which offered address an invited connector takes.
#include "connector/direcciones.h"

#include <gtest/gtest.h>

namespace {

using namespace zanfaro::irc;
using zanfaro::comms::LeerDireccion;
using zanfaro::mapeo::Mapeo;
using zanfaro::mapeo::Resultado;

TEST(DireccionesAnfitrion, WaysFoundAndWhatThePlayerReads) {
    Resultado mapeado;
    mapeado.mapeo = Mapeo{};
    mapeado.mapeo->ipPublica = "85.93.10.11";
    // The mapped address carries this port, while the machine's own addresses take the 1234 passed
    // to Decidir.
    mapeado.mapeo->puertoPublico = 40000;
    // A failed result has a cause and no mapping. The cause reaches the player's text when nothing
    // can be reached from outside; in the row with a public IPv6 address it does not appear.
    Resultado sinRouter;
    sinRouter.causa = "el router no contesta a UPnP";
    const struct {
        const char* ipv4;
        const char* ipv6;
        const Resultado* mapeo;
        const char* lista;
        bool internet;
        const char* aviso;
    } casos[] = {
        {"192.168.1.10", "", &mapeado, "85.93.10.11:40000,192.168.1.10:1234", true,
         "Tus amigos pueden conectar a 85.93.10.11:40000 (router)"},
        {"85.93.10.4", "", nullptr, "85.93.10.4:1234", true,
         "Tus amigos pueden conectar a 85.93.10.4:1234 (directa)"},
        {"192.168.1.10", "2a0c:9a40:8e1::61", &sinRouter,
         "[2a0c:9a40:8e1::61]:1234,192.168.1.10:1234", true,
         "Tus amigos pueden conectar a [2a0c:9a40:8e1::61]:1234 (IPv6)"},
        {"127.0.0.1", "2a0c:9a40:8e1::61", nullptr, "[2a0c:9a40:8e1::61]:1234", true,
         "Tus amigos pueden conectar a [2a0c:9a40:8e1::61]:1234 (IPv6)"},
        {"85.93.10.4", "2a0c::4", nullptr, "[2a0c::4]:1234,85.93.10.4:1234", true,
         "Tus amigos pueden conectar a [2a0c::4]:1234 (IPv6) o a 85.93.10.4:1234 (directa)"},
        // A link-local or unique local IPv6 address reaches nobody outside.
        {"192.168.1.10", "fd00::5", &sinRouter, "192.168.1.10:1234", false,
         "Desde internet no se llega a tu máquina: el router no contesta a UPnP. Desde tu red "
         "local, a 192.168.1.10:1234"},
        {"100.64.0.9", "", nullptr, "100.64.0.9:1234", false,
         "Desde internet no se llega a tu máquina: sin mapeo. Desde tu red local, a "
         "100.64.0.9:1234"},
        {"127.0.0.1", "", nullptr, "", false,
         "Tu máquina no tiene dirección de red: solo se puede jugar en ella"},
    };
    for (const auto& c : casos) {
        const DireccionesAnfitrion d = Decidir(c.ipv4, c.ipv6, c.mapeo, 1234);
        EXPECT_EQ(TextoListaDirecciones(d.direcciones), c.lista) << c.ipv4 << " " << c.ipv6;
        EXPECT_EQ(d.desdeInternet, c.internet) << c.ipv4;
        EXPECT_EQ(d.aviso, c.aviso);
        // Comparing pointers picks the row that was given a working mapping; after a failed result
        // or none, mapeo must stay empty.
        EXPECT_EQ(d.mapeo.has_value(), c.mapeo == &mapeado && c.internet);
    }
}

TEST(DireccionesAnfitrion, AnInvitedConnectorKeepsOnlyAddressesAndTakesOneItReaches) {
    // A peer's list: names, blanks and broken parts are dropped, never looked up.
    const auto lista = LeerListaDirecciones(
        "[2a0c::61]:1234,mesa.example.org,85.93.10.11:40000,,1.2.3.4 ;rm,192.168.1.10");
    // Of the six parts three survive, in their original order, and the last one, which came
    // without a port, gets 1234.
    EXPECT_EQ(TextoListaDirecciones(lista), "[2a0c::61]:1234,85.93.10.11:40000,192.168.1.10:1234");
    EXPECT_TRUE(LeerListaDirecciones("").empty());

    // Records each host in the order it is tried, so the test sees which addresses were probed as
    // well as which one won.
    std::vector<std::string> probadas;
    auto soloLan = [&](const zanfaro::comms::Direccion& d) {
        probadas.push_back(d.host);
        return d.host == "192.168.1.10";
    };
    // Without IPv6 here the IPv6 address is not even tried.
    EXPECT_EQ(ElegirDireccion(lista, false, soloLan), LeerDireccion("192.168.1.10"));
    EXPECT_EQ(probadas, (std::vector<std::string>{"85.93.10.11", "192.168.1.10"}));
    EXPECT_EQ(ElegirDireccion(lista, true, [](auto&) { return true; }),
              LeerDireccion("[2a0c::61]:1234"));
    // Nothing answers: the first usable one all the same.
    EXPECT_EQ(ElegirDireccion(lista, false, [](auto&) { return false; }),
              LeerDireccion("85.93.10.11:40000"));
    // The fallback to the first address covers usable ones only: with IPv6 off nothing is left of
    // this list, so there is no result even though the probe would accept anything.
    EXPECT_EQ(ElegirDireccion(LeerListaDirecciones("[::1]"), false, [](auto&) { return true; }),
              std::nullopt);
}

}  // namespace
