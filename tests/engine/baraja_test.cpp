/*
 * Checks the cards, the random generator and the 40-card deck. The card tests fix how a value
 * index and a suit become a picture name, and what an empty or out-of-range card gives. The deck
 * tests rely on the constructor having shuffled already: they read Carta straight away, and only
 * the fixed-order test calls LlenarEnOrden first. A deck gets its generator when built, so a fixed
 * seed makes its order repeatable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/clases4.h"

// The value index follows strength: 0 is the two, 7 the ten, 8 the three and 9 the ace. Index 8 of
// Copas must therefore give COPA3, not COPA8.
TEST(Card, PictureNamesFollowTheFaceNotTheStrength) {
    struct Caso {
        int numero, palo;
        const char* fichero;
    } casos[] = {
        {0, PaloOros, "BMP4//ORO2.bmp"},   {7, PaloEspadas, "BMP4//ESPADA10.bmp"},
        {8, PaloCopas, "BMP4//COPA3.bmp"}, {9, PaloBastos, "BMP4//BASTO1.bmp"},
        {5, PaloOros, "BMP4//ORO8.bmp"},   {6, PaloCopas, "BMP4//COPA9.bmp"},
    };
    for (const auto& c : casos) EXPECT_STREQ(HacerCarta(c.numero, c.palo).FicheroCarta, c.fichero);
}

TEST(Card, NoPictureOutsideTheRangesLeavesTheNameAlone) {
    char nombre[20] = "previo";
    EXPECT_FALSE(NombreFicheroCarta(3, 4, nombre, sizeof nombre));
    EXPECT_FALSE(NombreFicheroCarta(10, 0, nombre, sizeof nombre));
    EXPECT_FALSE(NombreFicheroCarta(-1, -1, nombre, sizeof nombre));
    EXPECT_STREQ(nombre, "previo");
    // A short buffer still counts as success: 8 bytes take 7 characters and the terminator. The
    // result tells whether the card has a picture, not whether its name fitted.
    char corto[8];
    EXPECT_TRUE(NombreFicheroCarta(7, PaloEspadas, corto, sizeof corto));
    EXPECT_STREQ(corto, "BMP4//E");
}

TEST(Card, EmptyCardAndTrumpCards) {
    const TCarta nula = CartaVacia();
    EXPECT_EQ(nula.numero, -1);
    EXPECT_EQ(nula.palo, -1);
    EXPECT_STREQ(nula.FicheroCarta, "bmp4//INTER.bmp");
    EXPECT_STREQ(CartaTriunfo(PaloOros).FicheroCarta, "BMP4//ORO1.bmp");
    EXPECT_STREQ(CartaTriunfo(PaloEspadas).FicheroCarta, "BMP4//ESPADA1.bmp");
    EXPECT_EQ(CartaTriunfo(PaloBastos).numero, ValorAs);
    // A suit outside the four gives the blank picture, with an upper-case prefix where CartaVacia
    // has a lower-case one; EXPECT_STREQ tells them apart.
    EXPECT_STREQ(CartaTriunfo(7).FicheroCarta, "BMP4//INTER.bmp");
    EXPECT_STREQ(CartaTriunfo(-1).FicheroCarta, "BMP4//INTER.bmp");
}

TEST(Card, TheNameFollowsTheCardWhereverItIsCopied) {
    TCarta mano[3];
    mano[1] = HacerCarta(ValorTres, PaloCopas);
    EXPECT_STREQ(mano[1].FicheroCarta, "BMP4//COPA3.bmp");
    EXPECT_STREQ(mano[0].FicheroCarta, "bmp4//INTER.bmp");
    mano[2] = mano[1];
    mano[1] = CartaVacia();
    EXPECT_STREQ(mano[2].FicheroCarta, "BMP4//COPA3.bmp");
    EXPECT_STREQ(mano[1].FicheroCarta, "bmp4//INTER.bmp");
    mano[2].palo = PaloBastos;  // the name is the card's, not stored beside it
    EXPECT_STREQ(mano[2].FicheroCarta, "BMP4//BASTO3.bmp");
}

TEST(FixedGenerator, MatchesTheReferenceSequenceAndStaysIn31Bits) {
    // SplitMix64 from state 0 first yields 0xE220A8397B1DCDAF; we keep its top 31 bits.
    GeneradorFijo g(0);
    EXPECT_EQ(g(), static_cast<uint32_t>(0xE220A8397B1DCDAFull >> 33));
    GeneradorFijo h(12345);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(h(), 0x80000000u);
}

TEST(Deck, FixedOrderBeforeShuffling) {
    Baraja b{GeneradorFijo(1)};
    b.LlenarEnOrden();
    // Suits lie in blocks of ten by rising value, so a card sits at 10 * suit + value: entry 18 is
    // suit 1, value 8, the three of Copas.
    EXPECT_EQ(b.Carta[0].numero, 0);
    EXPECT_EQ(b.Carta[0].palo, PaloOros);
    EXPECT_EQ(b.Carta[9].numero, ValorAs);
    EXPECT_EQ(b.Carta[9].palo, PaloOros);
    EXPECT_EQ(b.Carta[39].numero, ValorAs);
    EXPECT_EQ(b.Carta[39].palo, PaloBastos);
    EXPECT_STREQ(b.Carta[18].FicheroCarta, "BMP4//COPA3.bmp");
}

TEST(Deck, ShuffleKeepsEveryCardOnceWithItsPicture) {
    Baraja b{GeneradorFijo(99)};
    for (int vuelta = 0; vuelta < 50; ++vuelta) {
        b.Barajar();
        std::set<std::pair<int, int>> vistas;
        for (int i = 0; i < CartasEnBaraja; ++i) {
            const TCarta& c = b.Carta[i];
            vistas.insert({c.numero, c.palo});
            EXPECT_STREQ(c.FicheroCarta, HacerCarta(c.numero, c.palo).FicheroCarta);
        }
        // The set drops duplicates, so 40 distinct pairs mean no card was lost or doubled in this
        // round.
        EXPECT_EQ(vistas.size(), 40u);
    }
}

TEST(Deck, SeedGivesTheSameDeckCardByCard) {
    // Pinned so that a seeded deal is the same on every platform (checked against an
    // independent SplitMix64 and Fisher-Yates); a change here changes every seeded game.
    Baraja b{GeneradorFijo(2026)};
    std::string deck;
    // Each card adds its value index and suit letter, 80 characters in all; the leading 1E is the
    // four of Espadas.
    for (int i = 0; i < CartasEnBaraja; ++i)
        deck += std::to_string(b.Carta[i].numero) + "OCEB"[b.Carta[i].palo];
    EXPECT_EQ(deck,
              "1E3O9O9E2B6E5B8C1C0B7E3E0E5E3B1O3C7C2O6C4O6O9B5C0C2E0O4C7O5O8E7B8B2C1B9C8O4E4B6B");
}

TEST(Deck, GeneratorOutputAbove31BitsIsHeldToThem) {
    // A generator breaking the contract still gives a permutation.
    Baraja b([] { return 0xFFFFFFFFu; });
    std::set<std::pair<int, int>> vistas;
    for (int i = 0; i < CartasEnBaraja; ++i) vistas.insert({b.Carta[i].numero, b.Carta[i].palo});
    EXPECT_EQ(vistas.size(), 40u);
}
