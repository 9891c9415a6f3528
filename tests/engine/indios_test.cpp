#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ayuda.h"
#include "engine/estrategia.h"

namespace {

enum { O = PaloOros, Co = PaloCopas, E = PaloEspadas, B = PaloBastos };

// An Indios table: trump card Oros two (so 35 cards are unseen by any seat), seat 0 leads,
// the four given cards go to the seats other than yo in seat order.
struct MesaIndios {
    TJuego juego{GeneradorFijo(1)};
    MesaIndios(int yo, std::initializer_list<TCarta> otras) {
        const std::string formato = "NI";
        juego.LeerFormato(formato.data(), formato.size());
        juego.num_partida = 1;
        juego.Resetear();
        juego.PrimerTirador = 0;
        juego.CartaPinta = C(0, O);
        auto c = otras.begin();
        for (int s = 0; s < NumAsientos; ++s) Dar(*juego.PJugador[s], {s == yo ? C(9, O) : *c++});
    }
};

struct CasoIndios {
    const char* nombre;
    int yo;
    std::initializer_list<TCarta> otras;
    int ganadas;  // of the 35 unseen cards, those that would take the trick
    int total, orden;
    int puja;
};

}  // namespace

TEST(IndiosDeal, BidsFromTheCardsItSees) {
    // Low off-suit cards: leading, nearly any card wins (only the Copas two and the Espadas
    // four lose); third to play after a Copas four, only trumps and higher Copas win.
    const auto bajas = {C(1, Co), C(0, E), C(0, B), C(2, E)};
    const CasoIndios casos[] = {
        {"leads against low off-suit cards", 0, bajas, 33, 0, 0, 1},
        {"third after a Copas four", 2, bajas, 17, 0, 2, 0},
        {"the trump ace is out", 1, {C(3, Co), C(9, O), C(0, B), C(2, E)}, 0, 0, 1, 0},
        {"only the trump ace is unseen above a trump king",
         3,
         {C(7, O), C(8, O), C(0, B), C(2, E)},
         1,
         0,
         3,
         0},
        {"last after a Copas two: 18 of 35", 4, {C(0, Co), C(0, E), C(0, B), C(1, E)}, 18, 2, 4, 1},
        // The last bidder may not make the total 1, whichever way the cards point.
        {"last, would bid 1, total 0", 4, {C(0, Co), C(0, E), C(0, B), C(1, E)}, 18, 0, 4, 0},
        {"last, would bid 0, total 1", 4, {C(3, Co), C(9, O), C(0, B), C(2, E)}, 0, 1, 4, 1},
        {"last, would bid 1, total 1", 4, {C(0, Co), C(0, E), C(0, B), C(1, E)}, 18, 1, 4, 1},
    };
    for (const auto& c : casos) {
        MesaIndios m(c.yo, c.otras);
        EXPECT_DOUBLE_EQ(ChanceIndios(m.juego, c.yo), c.ganadas / 35.0) << c.nombre;
        EXPECT_EQ(PujaOrdenadorIndios(m.juego, c.yo, c.total, c.orden), c.puja) << c.nombre;
        EXPECT_EQ(PujaOrdenadorAsiento(m.juego, c.yo, O, c.total, c.orden), c.puja) << c.nombre;
    }
}

TEST(IndiosDeal, NeverReadsItsOwnCard) {
    // The hand rule bids 1 on the trump ace; the Indios bid must not move whatever the seat
    // holds, since no player sees his own card.
    MesaIndios m(2, {C(1, Co), C(0, E), C(0, B), C(2, E)});
    TJugador& yo = *m.juego.PJugador[2];
    EXPECT_EQ(PujaOrdenadorPermitida(yo, O, 1, 2), 1);
    for (const TCarta propia : {C(9, O), C(0, Co), TCarta{}}) {
        Dar(yo, {propia});
        EXPECT_DOUBLE_EQ(ChanceIndios(m.juego, 2), 17 / 35.0);
        EXPECT_EQ(PujaOrdenadorIndios(m.juego, 2, 1, 2), 0);
    }
}

TEST(IndiosDeal, OtherDealsKeepTheHandRule) {
    TJuego juego{GeneradorFijo(7)};
    juego.num_partida = 5;  // built-in format: 5 cards, normal deal
    juego.Resetear();
    juego.AsignarCartas();
    for (int s = 0; s < NumAsientos; ++s)
        EXPECT_EQ(PujaOrdenadorAsiento(juego, s, juego.CartaPinta.palo, 2, s),
                  PujaOrdenadorPermitida(*juego.PJugador[s], juego.CartaPinta.palo, 2, s));
    EXPECT_EQ(PujaOrdenadorAsiento(juego, 5, juego.CartaPinta.palo, 0, 0), 0);
    EXPECT_EQ(ChanceIndios(juego, -1), 0.0);
}

TEST(IndiosDeal, DealtBidsAreAllowedAndAgreeWithPlay) {
    // Over dealt Indios deals every bid is one a human could make, and a seat whose chance
    // is 0 (or 1) never (or always) takes the forced trick.
    for (uint64_t semilla = 0; semilla < 300; ++semilla) {
        TJuego juego{GeneradorFijo(semilla)};
        juego.num_partida = 13 + static_cast<int>(semilla % 5);  // built-in Indios deals
        juego.repartidor = static_cast<int>(semilla % 5);
        juego.Resetear();
        juego.AsignarCartas();
        double chance[NumAsientos];
        int total = 0;
        for (int o = 0; o < NumAsientos; ++o) {
            const int s = (juego.PrimerTirador + o) % NumAsientos;
            chance[s] = ChanceIndios(juego, s);
            const int p = PujaOrdenadorIndios(juego, s, total, o);
            ASSERT_TRUE(PujaPermitida(p, 1, total, o)) << semilla << " " << o;
            total += p;
        }
        for (int o = 0; o < NumAsientos; ++o) {
            const int s = (juego.PrimerTirador + o) % NumAsientos;
            ASSERT_TRUE(juego.JugarCarta(s, ElegirCartaOrdenador(juego, s)));
        }
        const int ganador = juego.CerrarBaza();
        for (int s = 0; s < NumAsientos; ++s) {
            if (chance[s] == 0.0) {
                EXPECT_NE(s, ganador) << semilla;
            } else if (chance[s] == 1.0) {
                EXPECT_EQ(s, ganador) << semilla;
            }
        }
    }
}
