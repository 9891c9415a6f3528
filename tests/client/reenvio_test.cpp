// The server sends the seat in turn its turn frame again every few seconds until it answers.
// A person who takes longer than that to bid, to choose trumps or to play finds the copies
// waiting behind the open dialog, or meets one on its way while the answer is going out:
// the client asks once for each turn, answers once, and the game goes on.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <algorithm>

#include "client/ayudas_mesa.h"
#include "client/ui/fases.h"
#include "comms/server_frames.h"
#include "tests/client/arnes.h"
#include "tests/client/guiones.h"

using namespace prueba;
using namespace zanfaro::comms;

namespace {

constexpr int kCopias = 3;  // a person slower than three intervals

void VariasVeces(Guion& s, const mensaje& m, int veces) {
    for (int i = 0; i < veces; ++i) s.Enviar(m);
}

int Cuenta(const std::vector<std::string>& v, const std::string& t) {
    return static_cast<int>(std::count(v.begin(), v.end(), t));
}

// One bidding phase from seat 1 with the client (seat 0) last; its own turn comes with
// copies, and `propia` is the bid it must send once.
bool PujasConCopias(Guion& s, const std::vector<int>& pujas, const char* propia) {
    std::vector<SeatValue> pares;
    s.Enviar(*BuildBids(1, pares));
    for (int seat = 1; seat <= 4; ++seat) {
        pares.push_back({seat, pujas[seat]});
        s.Enviar(*BuildBids((seat + 1) % 5, pares));
    }
    VariasVeces(s, *BuildBids(0, pares), kCopias);
    if (!s.Esperar(propia)) return false;
    pares.push_back({0, pujas[0]});
    s.Enviar(*BuildBids(-1, pares));
    return true;
}

// The first trick from seat 1 in the layout of the scripts: the own turn comes with copies
// while the player thinks, and one more copy crosses the card on its way.
bool BazaConCopias(Guion& s, bool cruzada) {
    if (!s.Esperar("6TIRARCARTAS#")) return false;
    std::vector<SeatValue> pares;
    s.Enviar(*BuildPlays(1, pares));
    for (int seat = 1; seat <= 4; ++seat) {
        pares.push_back({seat, 0});
        s.Enviar(*BuildPlays((seat + 1) % 5, pares));
    }
    VariasVeces(s, *BuildPlays(0, pares), kCopias);
    if (!s.Esperar("6T=0>00#")) return false;
    if (cruzada) s.Enviar(*BuildPlays(0, pares));
    pares.push_back({0, 0});
    s.Enviar(*BuildPlays(-1, pares));
    s.Enviar(BuildTrickComplete());
    if (!s.Esperar("7QUIENGANA#")) return false;
    s.Enviar(*BuildTrickWinner(GanadorBaza(0), false));
    if (!s.Esperar("7CLICK#")) return false;
    s.Enviar(BuildAfterTrick(false));
    return s.Esperar("6TIRARCARTAS#");
}

}  // namespace

// A two-round auction won by the client: its blind bid, its trump choice and its fixed
// second-round bid each come with copies; each is asked (or answered on its own) once.
TEST(ResentTurn, AnAuctionedDealAsksEachTurnOnce) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "NT") || !Repartir(s, 0, 8) || !s.Esperar("5PEDIR#")) return;
        if (!PujasConCopias(s, {8, 1, 2, 0, 1}, "5P=0>08#")) return;
        VariasVeces(s, *BuildAuctionWinner(0), kCopias);
        if (!s.Esperar("5GP=3#")) return;
        s.Enviar(*BuildSecondTrump(3));
        if (!s.Esperar("5PEDIR#")) return;
        if (!PujasConCopias(s, {8, 1, 2, 0, 1}, "5P=0>08#")) return;
        s.Enviar(*BuildBidEnd(-1));
        s.Esperar("6TIRARCARTAS#");
    });
    mesa.preguntas.cuantas = {8};
    mesa.preguntas.palos = {3};
    Jugador jugador;
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(mesa.AvanzarHastaElFin([&] { jugador.Paso(*mesa.ventana); }));
    TJuego& j = mesa.J();
    EXPECT_EQ(mesa.preguntas.subastados, std::vector<int>{1}) << "one bid dialog in all";
    EXPECT_TRUE(mesa.preguntas.palos.empty());
    EXPECT_EQ(Cuenta(mesa.lineas, zanfaro::ayudas::kTeTocaPedir), 2) << "once a round";
    EXPECT_TRUE(mesa.preguntas.mensajes.empty());
    EXPECT_EQ(j.CartaPinta.palo, 3);
    EXPECT_EQ(j.PJugador[0]->pedidas, 8);
    EXPECT_EQ(j.fase, 26);
}

// The own turn to play comes with copies while the player thinks, and one more copy crosses
// the card on its way: the turn is told once, the card goes out once and lands on the table,
// and the trick goes on without the turn reopening.
TEST(ResentTurn, ACardTurnIsAskedOnce) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "N2") || !Repartir(s, 0, 2) || !s.Esperar("5PEDIR#")) return;
        if (!PujasConCopias(s, {0, 1, 0, 0, 0}, "5P=0>00#")) return;
        s.Enviar(*BuildBidEnd(-1));
        BazaConCopias(s, true);
    });
    mesa.preguntas.cuantas = {0};
    Jugador jugador;
    jugador.clics = {CentroHueco(1), CentroHueco(2)};
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(mesa.AvanzarHastaElFin([&] { jugador.Paso(*mesa.ventana); }));
    TJuego& j = mesa.J();
    EXPECT_EQ(Cuenta(mesa.lineas, zanfaro::ayudas::kTeTocaJugar), 1);
    EXPECT_EQ(Cuenta(mesa.sonidos, "a:tocks.wav"), 2) << "one bid turn and one card turn";
    EXPECT_EQ(jugador.clics.size(), 1u) << "no card was asked for after the own card";
    EXPECT_TRUE(mesa.preguntas.mensajes.empty());
    EXPECT_EQ(j.PJugador[0]->carta[0].numero, -1) << "the own card was placed";
    EXPECT_EQ(j.Baza, 2);
    EXPECT_EQ(j.fase, 26);
}

// In an Indios deal the own card goes out as soon as the turn comes: the copies that follow
// it, waiting or crossing, send nothing more.
TEST(ResentTurn, AnIndiosCardGoesOutOnce) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "NI") || !Repartir(s, 0, 1) || !s.Esperar("5PEDIR#")) return;
        if (!PujasConCopias(s, {0, 1, 0, 1, 1}, "5P=0>00#")) return;
        s.Enviar(*BuildBidEnd(-1));
        if (!s.Esperar("6TIRARCARTAS#")) return;
        std::vector<SeatValue> pares;
        s.Enviar(*BuildPlays(1, pares));
        for (int seat = 1; seat <= 4; ++seat) {
            pares.push_back({seat, 0});
            s.Enviar(*BuildPlays((seat + 1) % 5, pares));
        }
        VariasVeces(s, *BuildPlays(0, pares), kCopias);
        if (!s.Esperar("6T=0>00#")) return;
        pares.push_back({0, 0});
        s.Enviar(*BuildPlays(-1, pares));
        s.Enviar(BuildTrickComplete());
        s.Esperar("7QUIENGANA#");
    });
    mesa.preguntas.cuantas = {0};
    Jugador jugador;
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(mesa.AvanzarHastaElFin([&] { jugador.Paso(*mesa.ventana); }));
    EXPECT_EQ(mesa.preguntas.prohibidas.size(), 1u);
    EXPECT_EQ(mesa.J().fase, 34);
    EXPECT_EQ(mesa.J().PJugador[0]->carta[0].numero, -1);
}

// The own turn comes with the card just played by the seat before: the playable cards, and
// the one Return plays, follow that card. Seat 4 leads Copas; the client must follow with its
// Copas in slot 1, not the Oros of slot 0.
TEST(TurnCue, ThePlayableCardsCountTheCardJustPlayed) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "N2") || !Repartir(s, 0, 2) || !s.Esperar("5PEDIR#")) return;
        if (!PujasConCopias(s, {0, 1, 0, 0, 0}, "5P=0>00#")) return;
        s.Enviar(*BuildBidEnd(-1));
        if (!s.Esperar("6TIRARCARTAS#")) return;
        std::vector<SeatValue> pares;
        s.Enviar(*BuildPlays(4, pares));
        pares.push_back({4, 1});
        s.Enviar(*BuildPlays(0, pares));
        s.Esperar("6T=0>01#");
    });
    mesa.preguntas.cuantas = {0};
    bool pulsada = false;
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(mesa.AvanzarHastaElFin([&] {
        Jugador().Paso(*mesa.ventana);
        if (mesa.J().fase == zanfaro::kFaseTiroPropio && !pulsada)
            pulsada = mesa.ventana->Entrada().TeclaDeMesa(Qt::Key_Return);
    }));
    EXPECT_EQ(HuecosJugables(*mesa.ventana->PJuego), std::vector<int>{1});
    EXPECT_TRUE(mesa.preguntas.mensajes.empty());
}

// A damaged turn frame (a pair for a seat or a slot that is not there, a next seat that is no
// seat) is not read, and so is no repeat of anything: the real turn frame after it, with no
// more pairs than the damaged one claimed, still asks the player.
TEST(ResentTurn, ADamagedTurnFrameHidesNoLaterTurn) {
    struct Caso {
        const char* danada;
        bool enPujas;
    };
    const Caso casos[] = {{"5P=X>3491#", true}, {"6T=X>3290#", false}, {"6T=7>#", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.danada);
        Mesa mesa([&c](Guion& s) {
            if (!Registro(s, "ANA", "N2") || !Repartir(s, 4, 2) || !s.Esperar("5PEDIR#")) return;
            if (c.enPujas) {
                s.Enviar(c.danada);
                s.Enviar(*BuildBids(0, {}));
                s.Esperar("5P=0>00#");
                return;
            }
            if (!Pujas(s, 0, {0, 1, 0, 0, 0})) return;
            s.Enviar(*BuildBidEnd(-1));
            if (!s.Esperar("6TIRARCARTAS#")) return;
            s.Enviar(c.danada);
            s.Enviar(*BuildPlays(0, {}));
            s.Esperar("6T=0>00#");
        });
        mesa.preguntas.cuantas = {0};
        Jugador jugador;
        jugador.clics = {CentroHueco(1)};
        mesa.ventana->Entrada().EvLButtonDown(10, 10);
        EXPECT_TRUE(mesa.AvanzarHastaElFin([&] { jugador.Paso(*mesa.ventana); }));
        for (int s = 1; s < 5; ++s) EXPECT_NE(mesa.J().PJugador[s]->pedidas, 4) << "seat " << s;
    }
}
