/*
 * Checks the state of a game before any card is played: its starting values, the list of deals and
 * the dealing itself. A format is a run of letters that LeerFormato turns into a kind and a card
 * count for each deal, ended by an 'X' entry. To deal, a test sets num_partida and repartidor,
 * then calls Resetear and AsignarCartas in that order, since Resetear also sets who leads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ayuda.h"

TEST(Game, StartingState) {
    TJuego juego{GeneradorFijo(7)};
    EXPECT_EQ(juego.fase, 0);
    EXPECT_EQ(juego.num_partida, 0);
    EXPECT_EQ(juego.ahoraque, -1);
    EXPECT_EQ(juego.quenumerosoy, -1);
    EXPECT_EQ(juego.HacerClick, 1);
    EXPECT_EQ(juego.SonidoResto, 1);
    EXPECT_EQ(juego.CuadroStatus->limitelineas, 8);
    EXPECT_STREQ(juego.CartaNula.FicheroCarta, "bmp4//INTER.bmp");
    for (const auto& j : juego.PJugador) {
        EXPECT_EQ(j->hechas, 0);
        // No bid yet is -1, because 0 is a bid a player can make.
        EXPECT_EQ(j->pedidas, -1);
        EXPECT_EQ(j->ordohum, -1);
        EXPECT_EQ(j->servocl, -1);
        EXPECT_EQ(j->num_cartas(), 0);
        EXPECT_EQ(j->nombre[0], '\0');
    }
}

TEST(Format, BuiltIn) {
    TJuego juego{GeneradorFijo(7)};
    std::string letras(juego.tipopartida, 28);
    EXPECT_EQ(letras, "NNNNNNNNNNNNNIIIIISSSSSOOOOO");
    const int cartas[28] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 1,
                            1, 1, 1, 1, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    for (int k = 0; k < 28; ++k) EXPECT_EQ(juego.num_cartas[k], cartas[k]) << k;
    EXPECT_EQ(juego.UltimaPartida(), 27);
}

TEST(Format, ReceivedRuns) {
    struct Caso {
        const char* nombre;
        std::string run;
        int leidas;
        std::string tipos;   // tipopartida from 0 up to and including the 'X'
        std::string cartas;  // num_cartas as digits for the same entries
    } casos[] = {
        {"digits and kinds", "N5ITSO8X", 7, "N5ITSO8X", "05188888"},
        {"first letter is the never-played deal 0", "1I2X", 3, "1I2X", "1128"},
        {"stops at the first byte that is no letter", std::string("N12\0\0\0", 6), 3, "N12X",
         "0128"},
        {"unknown letter ends the run", "N3Q4X", 2, "N3X", "038"},
        {"empty run", "", 0, "X", "8"},
        {"only the terminator", "X", 0, "X", "8"},
        {"28 letters fill every deal, no terminator", std::string(28, '1'), 28,
         std::string(28, '1') + "X", std::string(28, '1') + "8"},
        {"longer run without X stops at 28", std::string(60, 'I'), 28, std::string(28, 'I') + "X",
         std::string(28, '1') + "8"},
    };
    for (const auto& c : casos) {
        TJuego juego{GeneradorFijo(7)};
        EXPECT_EQ(juego.LeerFormato(c.run.data(), c.run.size()), c.leidas) << c.nombre;
        EXPECT_EQ(std::string(juego.tipopartida, c.tipos.size()), c.tipos) << c.nombre;
        std::string cartas;
        for (std::size_t k = 0; k < c.cartas.size(); ++k)
            cartas += static_cast<char>('0' + juego.num_cartas[k]);
        EXPECT_EQ(cartas, c.cartas) << c.nombre;
        // The last deal is the number of entries less the 'X' and deal 0, so "N12X" gives 2. A
        // lone 'X' would give -1 and is held to 0.
        EXPECT_EQ(juego.UltimaPartida(), static_cast<int>(c.tipos.size()) - 2 < 0
                                             ? 0
                                             : static_cast<int>(c.tipos.size()) - 2)
            << c.nombre;
    }
}

TEST(Format, ReadsNoFurtherThanTheLength) {
    TJuego juego{GeneradorFijo(7)};
    const char run[] = "N88X";
    // Only "N8" is within the length, so entry 2 becomes the end mark although the run has another
    // 8 there. A null run then counts as empty and replaces the format just read.
    EXPECT_EQ(juego.LeerFormato(run, 2), 2);
    EXPECT_EQ(juego.tipopartida[2], 'X');
    EXPECT_EQ(juego.LeerFormato(nullptr, 10), 0);
    EXPECT_EQ(juego.tipopartida[0], 'X');
}

TEST(DealOut, DealingOrderAndTrumpCard) {
    for (int nc : {1, 3, 8}) {
        TJuego juego{GeneradorFijo(11)};
        juego.num_partida = 1;
        juego.num_cartas[1] = nc;
        juego.repartidor = 4;
        juego.Resetear();
        juego.AsignarCartas();
        EXPECT_EQ(juego.PrimerTirador, 0);
        EXPECT_EQ(juego.QuienLeTocaTirar, 0);
        // The deck was shuffled by AsignarCartas; dealing reads it from entry 0.
        const Baraja& b = *juego.Pbaraja;
        for (int s = 0; s < 5; ++s) {
            TJugador esperado;
            for (int k = 0; k < nc; ++k)
                esperado.carta[k] = b.Carta[5 * k + s];  // seat 0 is first after dealer 4
            // AsignarCartas leaves each hand sorted, so the expected one must be sorted too before
            // slots are compared; all 8 are checked, the empty ones included.
            esperado.ordenar();
            for (int k = 0; k < 8; ++k) {
                EXPECT_EQ(juego.PJugador[s]->carta[k].numero, esperado.carta[k].numero)
                    << nc << " " << s << " " << k;
                EXPECT_EQ(juego.PJugador[s]->carta[k].palo, esperado.carta[k].palo)
                    << nc << " " << s << " " << k;
            }
            EXPECT_EQ(juego.PJugador[s]->num_cartas(), nc);
        }
        // The trump card is the first one not dealt, entry 15 for 3 cards each. With 8 each all 40
        // are dealt, so the last one, entry 39, serves instead.
        const TCarta& pinta = b.Carta[nc == 8 ? 39 : 5 * nc];
        EXPECT_EQ(juego.CartaPinta.numero, pinta.numero) << nc;
        EXPECT_EQ(juego.CartaPinta.palo, pinta.palo) << nc;
        EXPECT_TRUE(juego.CartasCuadran());
    }
}

TEST(DealOut, EightCardsTrumpIsTheDealersLastCard) {
    TJuego juego{GeneradorFijo(5)};
    juego.num_partida = 9;  // 8 cards in the built-in format
    juego.repartidor = 2;
    juego.Resetear();
    juego.AsignarCartas();
    const TJugador& dealer = *juego.PJugador[2];
    // With dealer 2, seat 3 gets the first card and entry 39 falls to seat (3 + 39) % 5 = 2, the
    // dealer. Sorting may have moved it, so the whole hand is searched.
    bool tiene = false;
    for (const auto& c : dealer.carta)
        tiene |= c.numero == juego.CartaPinta.numero && c.palo == juego.CartaPinta.palo;
    EXPECT_TRUE(tiene);
    EXPECT_EQ(juego.PrimerTirador, 3);
}

TEST(DealOut, ResetearLeavesHandsAndClearsTheDeal) {
    TJuego juego{GeneradorFijo(3)};
    juego.num_partida = 4;
    juego.repartidor = 1;
    juego.AsignarCartas();
    // These values differ from the cleared ones, so a field that Resetear missed would show.
    for (auto& j : juego.PJugador) {
        j->pedidas = 2;
        j->hechas = 1;
    }
    juego.Baza = 3;
    juego.indice = 2;
    juego.CartasMesa[0] = C(1, 1);
    juego.CartasSalidas[1][1] = 3;
    TCarta antes = juego.PJugador[2]->carta[0];
    juego.Resetear();
    EXPECT_EQ(juego.Baza, 1);
    EXPECT_EQ(juego.indice, 0);
    // Resetear puts the lead on the dealer, seat 1. Dealing after it moves the lead to the next
    // seat, as the tests above show, so a reset after the deal would leave the wrong seat leading.
    EXPECT_EQ(juego.PrimerTirador, 1);
    EXPECT_EQ(juego.CartasMesa[0].palo, -1);
    EXPECT_EQ(juego.CartasSalidas[1][1], -1);
    for (const auto& j : juego.PJugador) {
        EXPECT_EQ(j->pedidas, -1);
        // A reset leaves -1 tricks made, unlike the 0 of a new game.
        EXPECT_EQ(j->hechas, -1);
        EXPECT_EQ(j->num_cartas(), 4);
    }
    EXPECT_EQ(juego.PJugador[2]->carta[0].numero, antes.numero);
}
