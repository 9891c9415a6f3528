/*
 * Checks who wins a trick, which cards may be played and how a trick is played out and closed. The
 * table keeps its cards in playing order, so the winner is first an index into CartasMesa and
 * becomes a seat by counting on from the leader, modulo 5. SePuedeTirarEsa gives the reason for
 * refusing a card, while PuedeTirar gives a yes or no that also covers bad seats and empty slots.
 * The last test takes a whole trick through JugarCarta and CerrarBaza, with CartasCuadran checking
 * the cards on the way.
 */
#include <gtest/gtest.h>

#include "ayuda.h"

namespace {

enum { O = PaloOros, Co = PaloCopas, E = PaloEspadas, B = PaloBastos };

struct CasoMesa {
    const char* nombre;
    int triunfo;
    std::initializer_list<TCarta> mesa;
    int mayor;  // table index of the winning card
    // 1 when a trump lies on a trick led in another suit; a trump lead stays 0 even if a higher
    // trump follows.
    int fallado;
};

}  // namespace

TEST(Rules, WinningCardAndTrumping) {
    const CasoMesa casos[] = {
        {"led card alone", O, {C(3, Co)}, 0, 0},
        {"higher of the led suit", O, {C(3, Co), C(5, Co), C(4, Co)}, 1, 0},
        {"three beats king, ace beats three", E, {C(7, Co), C(8, Co), C(9, Co)}, 2, 0},
        {"off-suit non-trump never wins", O, {C(0, Co), C(9, E), C(9, B)}, 0, 0},
        {"a trump takes it", O, {C(9, Co), C(0, O), C(8, Co)}, 1, 1},
        {"over-trump", O, {C(9, Co), C(3, O), C(5, O), C(1, O)}, 2, 1},
        {"a trump led cannot be trumped", O, {C(2, O), C(9, O), C(9, Co)}, 1, 0},
        {"off-suit after a trump lead", Co, {C(2, Co), C(9, O)}, 0, 0},
    };
    for (const auto& c : casos) {
        TJuego juego{GeneradorFijo(1)};
        juego.CartaPinta = C(0, c.triunfo);
        Mesa(juego, 3, c.mesa);
        EXPECT_EQ(juego.IndiceMayorMesa(), c.mayor) << c.nombre;
        EXPECT_EQ(juego.MayorMesa().numero, juego.CartasMesa[c.mayor].numero) << c.nombre;
        EXPECT_EQ(juego.HanFallado(), c.fallado) << c.nombre;
        // Seat 3 leads. In the over-trump row index 2 wins, and (3 + 2) % 5 wraps round to seat 0.
        EXPECT_EQ(juego.GanadorBaza(), (3 + c.mayor) % 5) << c.nombre;
    }
    TJuego vacia{GeneradorFijo(1)};
    // An empty table has no winner: -1 is not a seat, so test for it before indexing PJugador.
    EXPECT_EQ(vacia.GanadorBaza(), -1);
    EXPECT_EQ(vacia.MayorMesa().palo, -1);
}

namespace {

struct CasoTiro {
    const char* nombre;
    int triunfo;
    std::initializer_list<TCarta> mesa;
    std::initializer_list<TCarta> mano;
    // Entries left out are 0, the same value as a legal card, so the loop below stops at the size
    // of the hand.
    int errores[8];  // per slot
};

}  // namespace

TEST(Rules, LegalCardTable) {
    // Reasons for a refusal: 1 does not follow suit, 2 does not over-trump, 3 does not follow with
    // a higher card though the hand has one, 4 is not a trump though the hand is void and has one.
    // The card to beat is the current winner, not the lead: against 1 and 7 of Copas, the 5 gets 3
    // because the hand also holds the 8. Once a trick is trumped, following is enough, so a 1 is
    // accepted on a led 4.
    const CasoTiro casos[] = {
        {"follow and beat when able",
         O,
         {C(4, Co)},
         {C(2, Co), C(6, Co), C(9, E), C(1, O)},
         {3, 0, 3, 3}},
        {"follow, nothing higher: any of the suit",
         O,
         {C(8, Co)},
         {C(2, Co), C(6, Co), C(9, E)},
         {0, 0, 1}},
        {"void with trumps: must trump", O, {C(4, Co)}, {C(2, O), C(6, E), C(9, B)}, {0, 4, 4}},
        {"void without trumps: anything", O, {C(4, Co)}, {C(0, E), C(6, B)}, {0, 0}},
        {"trumped, holding the led suit: follow",
         O,
         {C(4, Co), C(0, O)},
         {C(1, Co), C(9, O)},
         {0, 1}},
        {"trumped, void: over-trump when able",
         O,
         {C(4, Co), C(3, O)},
         {C(1, O), C(5, O), C(9, E)},
         {2, 0, 2}},
        {"trumped higher than any own trump: anything",
         O,
         {C(4, Co), C(9, O)},
         {C(1, O), C(5, E)},
         {0, 0}},
        {"trump led: follow and beat in trumps",
         O,
         {C(4, O)},
         {C(2, O), C(7, O), C(9, Co)},
         {3, 0, 3}},
        {"equal value counts as not below", O, {C(4, Co), C(6, Co)}, {C(6, Co)}, {0}},
        {"winner is a later card of the led suit",
         B,
         {C(1, Co), C(7, Co)},
         {C(5, Co), C(8, Co)},
         {3, 0}},
    };
    for (const auto& c : casos) {
        TJuego juego{GeneradorFijo(1)};
        juego.CartaPinta = C(0, c.triunfo);
        Mesa(juego, 1, c.mesa);
        Dar(*juego.PJugador[2], c.mano);
        for (int s = 0; s < static_cast<int>(c.mano.size()); ++s) {
            EXPECT_EQ(juego.SePuedeTirarEsa(2, s), c.errores[s]) << c.nombre << " slot " << s;
            EXPECT_EQ(juego.PuedeTirar(2, s), c.errores[s] == 0) << c.nombre << " slot " << s;
        }
    }
}

TEST(Rules, LeaderPlaysAnythingAndBadSlotsAreRefused) {
    TJuego juego{GeneradorFijo(1)};
    juego.CartaPinta = C(0, O);
    Dar(*juego.PJugador[0], {C(1, Co), TCarta{}, C(3, E)});
    EXPECT_EQ(juego.SePuedeTirarEsa(0, 2), TiroValido);
    EXPECT_TRUE(juego.PuedeTirar(0, 0));
    EXPECT_FALSE(juego.PuedeTirar(0, 1));  // empty slot
    EXPECT_FALSE(juego.PuedeTirar(0, 8));
    EXPECT_FALSE(juego.PuedeTirar(0, -1));
    EXPECT_FALSE(juego.PuedeTirar(5, 0));
    // The table is still empty, so even seat 7 gets the code of a legal card. That code alone does
    // not prove there is a card to play; PuedeTirar refused seat 5 above.
    EXPECT_EQ(juego.SePuedeTirarEsa(7, 0), TiroValido);
    Mesa(juego, 4, {C(4, Co)});
    EXPECT_EQ(juego.SePuedeTirarEsa(0, 99), TiroSeguirPalo);  // out of range reads as no card
    // The texts are indexed by the refusal code, so their order must match the codes.
    EXPECT_STREQ(MensajesTiro[TiroSuperarTriunfo],
                 "TIENES QUE TIRAR UN TRIUNFO\nY ASEGÚRATE DE QUE LO SUPERAS");
}

TEST(Rules, PlayingATrickMovesCardsAndGivesTheTrick) {
    TJuego juego{GeneradorFijo(1)};
    juego.num_partida = 1;
    // Indexed by deal number, so entry 1 belongs to num_partida 1: one card per seat and a single
    // trick.
    juego.num_cartas[1] = 1;
    juego.Resetear();
    juego.CartaPinta = C(0, E);
    const TCarta cartas[5] = {C(4, Co), C(9, Co), C(0, E), C(8, Co), C(2, B)};
    for (int s = 0; s < 5; ++s) Dar(*juego.PJugador[s], {cartas[s]});
    juego.PrimerTirador = 2;
    // Seats play in the order 2, 3, 4, 0, 1. ASSERT stops at a refused card, as the checks below
    // need all five on the table.
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(juego.JugarCarta((2 + k) % 5, 0));
    EXPECT_FALSE(juego.JugarCarta(0, 0));      // already played
    EXPECT_EQ(juego.CartasMesa[0].numero, 0);  // seat 2's trump led
    EXPECT_TRUE(juego.CartasCuadran());        // mid-trick: the table cards count as played
    EXPECT_EQ(juego.CerrarBaza(), 2);  // trump led, highest trump is seat 2's two (only trump)
    EXPECT_EQ(juego.PJugador[2]->hechas, 1);
    // A seat without a trick stays at -1, while the first trick takes the winner to 1, not to 0.
    EXPECT_EQ(juego.PJugador[0]->hechas, -1);
    EXPECT_EQ(juego.PrimerTirador, 2);
    EXPECT_EQ(juego.Baza, 2);
    EXPECT_EQ(juego.indice, 0);
    EXPECT_TRUE(juego.CartasCuadran());
    juego.PJugador[0]->carta[0] = C(9, Co);  // a card both played and in a hand
    EXPECT_FALSE(juego.CartasCuadran());
    // The duplicate has to go first, so that the next failure comes from the count alone: two
    // tricks won, one played.
    juego.PJugador[0]->carta[0] = TCarta{};
    juego.PJugador[3]->hechas = 1;  // more tricks won than played
    EXPECT_FALSE(juego.CartasCuadran());
}
