// The game client against a scripted server that brings it to each phase and
// then sends mutated server frames: the client reads them without a crash
// or a read past a frame (the sanitizer build checks), keeps running, and
// still notices when the server goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "client/ui/fases.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "tests/client/arnes.h"
#include "tests/client/guiones.h"
#include "tests/robustness/mutations.h"

using namespace prueba;
using namespace zanfaro::comms;

namespace zanfaro::robustez {
namespace {

constexpr int kTramas = 120;

std::vector<mensaje> Base() {
    std::array<RosterSeat, kSeats> plazas;
    plazas[0] = {true, false, "ANA"};
    plazas[3] = {true, true, "BOT3"};
    return {Interino({"ANA", "LUIS"}),
            Interino({"ANA"}, true),
            Final("ANA", "N2ITS"),
            *BuildFinalRoster(plazas, "N12345678ITSO12345678ITSOOO"),
            *BuildNewName("ANA1"),
            *BuildDealer(3),
            Reparto(2),
            Reparto(8),
            Reparto(1),
            *BuildBids(0, {}),
            *BuildBids(0, {{1, 8}, {2, 0}, {3, 2}, {4, 1}}),
            *BuildBids(-1, {{1, 1}, {2, 0}, {3, 2}, {4, 1}, {0, 0}}),
            *BuildBidEnd(-1),
            *BuildBidEnd(2),
            *BuildAuctionWinner(0),
            *BuildAuctionWinner(2),
            *BuildSecondTrump(1),
            *BuildPlays(0, {}),
            *BuildPlays(0, {{1, 7}, {2, 0}, {3, 1}, {4, 0}}),
            *BuildPlays(-1, {{1, 0}, {2, 1}, {3, 1}, {4, 0}, {0, 0}}),
            BuildTrickComplete(),
            *BuildTrickWinner(0, false),
            *BuildTrickWinner(4, true),
            BuildAfterTrick(false),
            BuildAfterTrick(true),
            *BuildChatRelay(2, "hola"),
            BuildWait(),
            *BuildJoin(3, "PACO"),
            *BuildReconnect(2, {10, -20, 30, 0, 5}),
            *BuildLeft(4),
            BuildNothingWaiting(),
            BuildFinal({1, 2, 3, 4, 5})};
}

// A mutated frame, except the two that end the client on purpose: its own
// seat taken out and the final scores (both are tested with the flow).
mensaje Mutada(SeededRandom& a, const std::vector<mensaje>& base) {
    for (;;) {
        mensaje m = base[a.Below(base.size())];
        const int veces = static_cast<int>(a.Below(4));
        for (int i = 0; i < veces; ++i) MutateFixed(a, m.contenido, kFrameSize);
        if (m.contenido[0] == 'X' && m.contenido[1] == '0') continue;
        if (m.contenido[0] == '8') continue;
        return m;
    }
}

// Where the script stops the normal flow and starts sending junk.
enum class Punto { TrasNombre, TrasInterino, TrasFinal, TrasReparto, EnPujas, EnBazas, TrasMano };

bool LlegarA(ServidorGuion& s, Punto p) {
    if (p == Punto::TrasNombre) {
        if (!s.Aceptar()) return false;
        s.Enviar(BuildWelcome());
        return s.Esperar("ANA");
    }
    if (p == Punto::TrasInterino) {
        if (!s.Aceptar()) return false;
        s.Enviar(BuildWelcome());
        if (!s.Esperar("ANA")) return false;
        s.Enviar(Interino({"ANA"}));
        return true;
    }
    if (!Registro(s, "ANA", "N2ITS")) return false;
    if (p == Punto::TrasFinal) return true;
    if (!Repartir(s, 0, 2)) return false;
    if (p == Punto::TrasReparto) return true;
    if (!s.Esperar("5PEDIR#")) return false;
    if (p == Punto::EnPujas) {
        s.Enviar(*BuildBids(1, {}));
        s.Enviar(*BuildBids(2, {{1, 1}}));
        return true;
    }
    if (!Pujas(s, 1, {0, 0, 0, 1, 0})) return false;
    s.Enviar(*BuildBidEnd(-1));
    if (p == Punto::EnBazas) {
        if (!s.Esperar("6TIRARCARTAS#")) return false;
        s.Enviar(*BuildPlays(4, {}));
        s.Enviar(*BuildPlays(0, {{4, 0}}));
        return true;
    }
    return Bazas(s, 1, 2) && s.Esperar("3QUIEN#");
}

// What one session showed.
struct Fin {
    bool terminado = false;  // the script ended and the client ended its game
    std::vector<std::string> mensajes;
};

// One client against a script that brings it to `p`, sends the mutated
// frames and then either takes the client's seat out ("X0#", which the
// client must reach through all the junk) or just closes the connection.
Fin Sesion(Punto p, bool cerrarSinMas) {
    static const std::vector<mensaje> base = Base();
    const int n = static_cast<int>(p);
    ServidorGuion srv;
    Mesa mesa(srv.Puerto());
    // Answers that cycle, so a bid the rules forbid is followed by one they allow.
    for (int i = 0; i < 2000; ++i) mesa.preguntas.cuantas.push_back(i % 9);
    for (int i = 0; i < 200; ++i) mesa.preguntas.palos.push_back(i % 4);
    srv.Ejecutar([p, n, cerrarSinMas](ServidorGuion& s) {
        if (!LlegarA(s, p)) {
            s.Cerrar();
            return;
        }
        SeededRandom a(0xc11e0000u + static_cast<std::uint64_t>(n));
        for (int i = 0; i < kTramas && s.Errores().empty(); ++i) {
            const mensaje m = Mutada(a, base);
            // Whole frames, or in pieces, or two at once.
            if (a.OneIn(3)) {
                std::size_t hecho = 0;
                for (std::size_t t : Pieces(a, kFrameSize)) {
                    s.EnviarBytes(m.contenido + hecho, t);
                    hecho += t;
                }
            } else {
                s.Enviar(m);
            }
        }
        if (!cerrarSinMas) {
            s.Enviar(*BuildLeft(0));
            s.EsperarCierre();
        }
        s.Cerrar();
    });
    Jugador jugador;
    SeededRandom clics(0xc11c0000u + static_cast<std::uint64_t>(n));
    mesa.ventana->Entrada().EvLButtonDown(10, 10);  // leaves the presentation: connects
    Fin f;
    f.terminado = support::WaitProcessingEvents(
        [&] {
            jugador.Paso(*mesa.ventana);
            // The player clicks on any card of the hand, now and then at other
            // times too, once the game is under way (the start button lies there).
            if (mesa.J().fase == kFaseTiroPropio ||
                (mesa.J().fase >= kFaseMesaLista && clics.OneIn(20))) {
                const auto [x, y] = CentroHueco(1 + static_cast<int>(clics.Below(8)));
                mesa.ventana->Entrada().EvLButtonDown(x, y);
            }
            return srv.Terminado() && mesa.J().finjuego == 1;
        },
        std::chrono::milliseconds(30000));
    EXPECT_TRUE(f.terminado) << "the client is still playing in phase " << mesa.J().fase << " with "
                             << mesa.ventana->Sesion().TramasEnEspera() << " frames waiting";
    for (int c : mesa.salidas) EXPECT_EQ(c, 0);
    // A client that ended the link on a frame it could not read makes the
    // script's later sends fail: that is one of its allowed ends.
    for (const std::string& e : srv.Errores()) {
        if (e != "send failed") ADD_FAILURE() << e;
    }
    f.mensajes = mesa.preguntas.mensajes;
    return f;
}

bool Contiene(const std::vector<std::string>& v, const char* t) {
    return std::find(v.begin(), v.end(), t) != v.end();
}

constexpr Punto kPuntos[] = {Punto::TrasNombre,  Punto::TrasInterino, Punto::TrasFinal,
                             Punto::TrasReparto, Punto::EnPujas,      Punto::EnBazas,
                             Punto::TrasMano};

// The client reads through the junk to the frame that takes its seat, or
// stops earlier on a roster it cannot read.
TEST(MutatedClient, MutatedServerFramesInEveryPhase) {
    for (const Punto p : kPuntos) {
        SCOPED_TRACE("phase point " + std::to_string(static_cast<int>(p)));
        const Fin f = Sesion(p, false);
        EXPECT_TRUE(Contiene(f.mensajes, "El servidor te desconectó.") ||
                    Contiene(f.mensajes, "Paquete recibido erroneo"));
    }
}

// The server sends its frames and closes at once.
TEST(MutatedClient, ServerGoneRightAfterItsFrames) {
    for (const Punto p : kPuntos) {
        SCOPED_TRACE("phase point " + std::to_string(static_cast<int>(p)));
        const Fin f = Sesion(p, true);
        EXPECT_TRUE(Contiene(f.mensajes, "El servidor se desconectó.") ||
                    Contiene(f.mensajes, "Paquete recibido erroneo"));
    }
}

// Start modes and addresses the launcher would never give: after the click
// on the title screen the client says what is wrong and connects nowhere.
TEST(MutatedClient, OddStartModesAndAddressesGiveTheirMessage) {
    const char* kModo = "No sé cómo has abierto la mesa. Ábrela desde el menú Zanfaro4.";
    const char* kDireccion = "La dirección no es válida.";
    const std::string largo(300, '7');
    struct Caso {
        int modo;  // what zfr4cl makes of its first argument: its first byte less '0'
        const char* direccion;
        std::string tecleada;  // the address dialog's answer in mode 1
        const char* mensaje;
    };
    const Caso casos[] = {{9, "", "", kModo},
                          {'a' - '0', "", "", kModo},
                          {-'0', "", "", kModo},
                          {'\xff' - '0', "", "", kModo},
                          {3, "", "", kDireccion},
                          {3, "999.999.1.1", "", kDireccion},
                          {3, largo.c_str(), "", kDireccion},
                          {3, "127.0.0.1:0", "", kDireccion},
                          {3, "[::1]:99999", "", kDireccion},
                          {3, "%s%n%s", "", kDireccion},
                          {1, "", "", kDireccion},
                          {1, "", "local host", kDireccion},
                          {1, "", std::string(5000, '1'), kDireccion}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modo) + " " + std::string(c.direccion).substr(0, 20) + " " +
                     c.tecleada.substr(0, 20));
        CarpetaJuego carpeta;
        PreguntasGuion preguntas;
        preguntas.direccion = c.tecleada;
        std::vector<int> salidas;
        TEntornoCliente e;
        e.carpeta = carpeta.Ruta();
        e.terminar = [&](int codigo) { salidas.push_back(codigo); };
        TZanfaroWindow v(nullptr, c.modo, c.direccion, &preguntas, e);
        v.SetupWindow();
        v.PararTimer(50);
        v.Entrada().EvLButtonDown(10, 10);
        EXPECT_TRUE(support::WaitProcessingEvents([&] { return !preguntas.mensajes.empty(); },
                                                  std::chrono::milliseconds(5000)));
        ASSERT_FALSE(preguntas.mensajes.empty());
        EXPECT_EQ(preguntas.mensajes.back(), c.mensaje);
        for (int codigo : salidas) EXPECT_EQ(codigo, 0);
    }
}

// Mode 3 with a host name and a port of its own: the name is looked up and the port written
// with it is the one tried, not the game's own.
TEST(MutatedClient, AHostNameWithAPortReachesTheServer) {
    ServidorGuion srv;
    CarpetaJuego carpeta;
    PreguntasGuion preguntas;
    TEntornoCliente e;
    e.carpeta = carpeta.Ruta();
    e.terminar = [](int) {};
    const std::string direccion = "localhost:" + std::to_string(srv.Puerto());
    TZanfaroWindow v(nullptr, 3, direccion.c_str(), &preguntas, e);
    v.SetupWindow();
    v.PararTimer(50);
    srv.Ejecutar([](ServidorGuion& s) {
        if (!s.Aceptar()) return;
        s.Enviar(std::string("hola"));
        s.Esperar("ANA");
    });
    v.Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return srv.Terminado(); }));
    for (const std::string& err : srv.Errores()) ADD_FAILURE() << err;
    EXPECT_TRUE(preguntas.mensajes.empty());
}

// Answers as the scripted player does, but gives up the process with a clear
// message once the same question has come back too often: a question that no
// answer can close would otherwise hang the test.
struct PreguntasContadas : PreguntasGuion {
    int veces = 0;
    int PedirCuantas(int pinta, int cuantasNo, int sonsubastados) override {
        if (++veces > 50) {
            std::fprintf(stderr, "the bid question came back %d times (forbidden %d)\n", veces,
                         cuantasNo);
            std::abort();
        }
        return PreguntasGuion::PedirCuantas(pinta, cuantasNo, sonsubastados);
    }
};

// A deal frame whose own two cards are damaged leaves the hand empty; as the
// last bidder with nothing bid, 0 is then the only bid in range and the
// last-bidder rule forbids it.
TEST(MutatedClient, DamagedOwnHandNeverTrapsTheBidQuestion) {
    ServidorGuion srv;
    CarpetaJuego carpeta;
    PreguntasContadas preguntas;
    TEntornoCliente e;
    e.carpeta = carpeta.Ruta();
    e.puerto = srv.Puerto();
    e.terminar = [](int) {};
    TZanfaroWindow v(nullptr, 0, "", &preguntas, e);
    v.SetupWindow();
    v.PararTimer(50);
    srv.Ejecutar([](ServidorGuion& s) {
        if (!Registro(s, "ANA", "N2") || !s.Esperar("3QUIEN#")) return;
        s.Enviar(*BuildDealer(0));
        if (!s.Esperar("4CARTAS#")) return;
        mensaje m = Reparto(2);
        for (int k = 2; k < 6; ++k) m.contenido[k] = 'x';
        s.Enviar(m);
        if (!s.Esperar("5PEDIR#")) return;
        std::vector<SeatValue> pares;
        s.Enviar(*BuildBids(1, pares));
        for (int i = 1; i <= 4; ++i) {
            pares.push_back({i, 0});
            s.Enviar(*BuildBids((i + 1) % 5, pares));
        }
        s.Cerrar();
    });
    Jugador jugador;
    v.Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(support::WaitProcessingEvents(
        [&] {
            jugador.Paso(v);
            return srv.Terminado() && v.PJuego->finjuego == 1;
        },
        std::chrono::milliseconds(20000)));
    EXPECT_LE(preguntas.veces, 2);
}

}  // namespace
}  // namespace zanfaro::robustez
