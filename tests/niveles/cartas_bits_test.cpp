// The card-set rules the levels play out with, held to the engine's own on random positions.
#include "engine/niveles/cartas_bits.h"

#include <gtest/gtest.h>

#include "engine/niveles/simulacion.h"

namespace {

using namespace niveles;

// Random positions: a deal of 1..8 cards, some tricks played at random, part of a trick.
TEST(CardSets, LegalCardsAndWinnersMatchTheEngine) {
    // Picks sizes, dealers, trumps, cards and bids; the fixed seed makes a failing deal come back
    // on the next run.
    GeneradorFijo g(7);
    long comprobadas = 0;
    for (int partida = 0; partida < 3000; ++partida) {
        TJuego j{GeneradorFijo(partida + 1)};
        j.num_partida = 1;
        j.num_cartas[1] = 1 + static_cast<int>(g() % HuecosMano);
        j.repartidor = static_cast<int>(g() % NumAsientos);
        j.Resetear();
        j.AsignarCartas();
        // In about a quarter of the deals the trump suit is drawn apart from the deal, before any
        // card is laid.
        if (g() % 4 == 0) j.CartaPinta = CartaTriunfo(static_cast<int>(g() % NumPalos));
        for (int t = 0; t < j.num_cartas[1]; ++t) {
            for (int k = 0; k < NumAsientos; ++k) {
                const int s = (j.PrimerTirador + k) % NumAsientos;
                // Taken before the card is played: the winner check below needs the hand and trick
                // as they were, after j has moved on.
                const ManoBits m = DesdeJuego(j);
                const Mazo legales = Legales(m.mano[s], m.baza, m.triunfo);
                int opciones[HuecosMano], n = 0;
                for (int h = 0; h < HuecosMano; ++h) {
                    const int c = CartaDe(j.PJugador[s]->carta[h]);
                    const bool bit = c != SinCarta && (legales & BitDe(c));
                    ASSERT_EQ(j.PuedeTirar(s, h), bit) << "deal " << partida << " seat " << s;
                    if (bit) opciones[n++] = h;
                    ++comprobadas;
                }
                // The slot loop cannot see a card that is in the set but in no slot; the count
                // can.
                ASSERT_EQ(Cuenta(legales), n);
                ASSERT_GT(n, 0);
                j.JugarCarta(s, opciones[g() % n]);
                const ManoBits d = DesdeJuego(j);
                ASSERT_EQ(d.baza.Ganador(), j.GanadorBaza());
                // Ganadoras must be non-empty exactly when some card of the hand would take the
                // trick. The lambda lays each card on a copy of the trick and looks whether the
                // last one laid, b.n - 1, is the best; an empty trick counts as true on both
                // sides.
                ASSERT_EQ(Ganadoras(m.mano[s], m.baza, m.triunfo) != 0 || m.baza.n == 0, [&] {
                    for (Mazo r = m.mano[s]; r; r &= r - 1) {
                        BazaBits b = m.baza;
                        Echar(b, MasBaja(r), m.triunfo);
                        if (b.mejor == b.n - 1) return true;
                    }
                    return m.baza.n == 0;
                }());
            }
            j.CerrarBaza();
        }
        int pedidas[NumAsientos], hechas[NumAsientos];
        for (int s = 0; s < NumAsientos; ++s) {
            j.PJugador[s]->pedidas = static_cast<int>(g() % 3);
            pedidas[s] = j.PJugador[s]->pedidas;
            hechas[s] = std::max(j.PJugador[s]->hechas, 0);
        }
        j.VerGanadores();
        for (int s = 0; s < NumAsientos; ++s)
            ASSERT_EQ(PuntosAsiento(pedidas, hechas, j.CartaPinta.palo, s),
                      j.PJugador[s]->score[1] - j.PJugador[s]->score[0]);
    }
    // One-card deals alone would give 3000 x 5 seats x 8 slots = 120000 checks, so a lower count
    // means the loops were cut short.
    EXPECT_GT(comprobadas, 100000);
}

}  // namespace
