// Single decisions of the "fuerte" level on crafted tables whose right answer is certain:
// the level weighs each option by play-outs, so a fault in the sampling loop or in the
// points it sums shows up as a wrong choice or a wrong expected figure here.
#include <gtest/gtest.h>

#include "engine/niveles/fuerte.h"

namespace {

using niveles::IndiceCarta;

struct Carta {
    int palo, numero;
};

constexpr int As = 9, Tres = 8, Dos = 0;
// The weighted means of equal points, up to rounding.
constexpr double Cerca = 1e-9;

// A deal of two cards with oros as trumps (the shown trump card left undealt), seat 0 leading.
void Preparar(TJuego& j, const Carta (&manos)[NumAsientos][2]) {
    j.num_partida = 1;
    j.num_cartas[1] = 2;
    j.repartidor = NumAsientos - 1;
    j.Resetear();
    j.PrimerTirador = j.QuienLeTocaTirar = 0;
    for (int s = 0; s < NumAsientos; ++s) {
        for (auto& c : j.PJugador[s]->carta) c = j.CartaNula;
        for (int i = 0; i < 2; ++i) {
            j.PJugador[s]->carta[i].palo = manos[s][i].palo;
            j.PJugador[s]->carta[i].numero = manos[s][i].numero;
        }
    }
    j.CartaPinta.palo = PaloOros;
    j.CartaPinta.numero = 3;
}

// The top two trumps take both tricks whoever leads: any bid but two is lost for sure, and
// where the last bidder may not bid two, the smaller loss is chosen.
TEST(StrongDecisions, AnImpossibleBidIsNeverChosen) {
    const Carta manos[NumAsientos][2] = {
        {{PaloCopas, As}, {PaloEspadas, Dos}}, {{PaloCopas, 1}, {PaloOros, 4}},
        {{PaloCopas, 2}, {PaloBastos, 5}},     {{PaloCopas, 3}, {PaloOros, 6}},
        {{PaloOros, As}, {PaloOros, Tres}},
    };
    struct Caso {
        int orden, total, elegida;
    };
    for (const Caso c : {Caso{0, 0, 2}, Caso{4, 0, 1}}) {
        TJuego j{GeneradorFijo(1)};
        Preparar(j, manos);
        j.PrimerTirador = (4 - c.orden + NumAsientos) % NumAsientos;  // seat 4 bids at orden
        const niveles::Valoracion v = niveles::ValorarPuja(j, 4, PaloOros, c.total, c.orden);
        EXPECT_NEAR(v.puntos[0], -20, Cerca) << "orden " << c.orden;
        EXPECT_NEAR(v.puntos[1], -10, Cerca);
        EXPECT_EQ(v.opciones & niveles::BitDe(2), c.elegida == 2 ? niveles::BitDe(2) : 0);
        if (c.elegida == 2) {
            EXPECT_NEAR(v.puntos[2], 40, Cerca);
        }
        EXPECT_EQ(v.elegida, c.elegida);
        EXPECT_EQ(v.Mejor(), c.elegida);
        EXPECT_EQ(niveles::JugadorFuerte{}.Puja(j, 4, PaloOros, c.total, c.orden), c.elegida);
    }
}

// Seat 4, needing both tricks, trumps the led copas last: either trump takes this trick, but
// only the low one keeps the ace for the sure last trick.
TEST(StrongDecisions, ASureTrickIsKept) {
    const Carta manos[NumAsientos][2] = {
        {{PaloCopas, As}, {PaloEspadas, Dos}}, {{PaloCopas, 1}, {PaloOros, 4}},
        {{PaloCopas, 2}, {PaloBastos, 5}},     {{PaloCopas, 3}, {PaloOros, 6}},
        {{PaloOros, As}, {PaloOros, Dos}},
    };
    TJuego j{GeneradorFijo(2)};
    Preparar(j, manos);
    for (int s = 0; s < NumAsientos; ++s) j.PJugador[s]->pedidas = j.PJugador[s]->hechas = 0;
    j.PJugador[4]->pedidas = 2;
    for (int s = 0; s < 4; ++s) ASSERT_TRUE(j.JugarCarta(s, 0));
    const niveles::Valoracion v = niveles::ValorarCarta(j, 4);
    const int dos = IndiceCarta(PaloOros, Dos), as = IndiceCarta(PaloOros, As);
    EXPECT_EQ(v.opciones, niveles::BitDe(dos) | niveles::BitDe(as));
    EXPECT_NEAR(v.puntos[dos], 40, Cerca);
    EXPECT_LT(v.puntos[as], 30);
    EXPECT_EQ(v.elegida, dos);
    EXPECT_EQ(niveles::JugadorFuerte{}.Carta(j, 4), 1);  // the two's slot
}

}  // namespace
