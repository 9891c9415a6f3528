#include <gtest/gtest.h>

#include "ayuda.h"

namespace {

enum { O = PaloOros, Co = PaloCopas, E = PaloEspadas, B = PaloBastos };

}  // namespace

TEST(Hand, NumCartasCountsUpToTheLastOccupiedSlot) {
    TJugador j = Mano({C(1, O), C(2, Co), C(3, E), C(4, B)});
    EXPECT_EQ(j.num_cartas(), 4);
    j.carta[3] = TCarta{};
    EXPECT_EQ(j.num_cartas(), 3);
    j.carta[0] = TCarta{};
    EXPECT_EQ(j.num_cartas(), 3);  // a gap does not shorten the hand
    EXPECT_EQ(Mano({}).num_cartas(), 0);
}

TEST(Hand, CountingQueries) {
    // Slot 1 played: the queries never match the gap.
    TJugador j = Mano({C(9, O), TCarta{}, C(8, O), C(9, E), C(2, O), C(6, E)});
    EXPECT_EQ(j.CuentaNum(9), 2);
    EXPECT_EQ(j.CuentaNum(-1), 0);
    EXPECT_EQ(j.CuentaPalo(O), 3);
    EXPECT_EQ(j.CuentaPalo(Co), 0);
    EXPECT_EQ(j.CuentaPalo(-1), 0);
    EXPECT_EQ(j.CuentaMayor(8, O), 2);
    EXPECT_EQ(j.CuentaMayor(6, E), 2);
    EXPECT_EQ(j.FalloAlgo(O), 1);  // no Copas, no Bastos
    EXPECT_EQ(Mano({C(0, O), C(0, Co), C(0, E), C(0, B)}).FalloAlgo(O), 0);
    EXPECT_EQ(Mano({C(0, Co), C(0, E), C(0, B)}).FalloAlgo(O), 0);  // the missing suit is s itself
    EXPECT_EQ(j.supera(8, O), 1);
    EXPECT_EQ(j.supera(9, Co), 0);
    EXPECT_EQ(j.supera(7, E), 1);
}

TEST(Hand, OrdenarGroupsBySuitKeepingDealtOrder) {
    TJugador j = Mano({C(5, B), C(9, O), TCarta{}, C(1, E), C(0, O), C(7, B), C(3, Co)});
    j.ordenar();
    const int esperado[][2] = {{9, O}, {0, O}, {3, Co}, {1, E}, {5, B}, {7, B}, {-1, -1}, {-1, -1}};
    for (int i = 0; i < HuecosMano; ++i) {
        EXPECT_EQ(j.carta[i].numero, esperado[i][0]) << i;
        EXPECT_EQ(j.carta[i].palo, esperado[i][1]) << i;
    }
}

TEST(CardChoice, EveryQuery) {
    // Slot: 0 five of Oros, 1 empty, 2 knight of Oros, 3 ace of Oros, 4 two of Oros,
    // 5 king of Copas, 6 four of Espadas.
    const TJugador j = Mano({C(2, O), TCarta{}, C(6, O), C(9, O), C(0, O), C(7, Co), C(1, E)});
    struct Caso {
        int num, palo, condicion, hueco;
    } casos[] = {
        {9, O, 0, 3},  {8, O, 0, -1}, {7, Co, 0, 5},  // held / not held
        {0, O, 1, 3},  {0, B, 1, -1},                 // highest of a suit
        {0, O, 2, 4},  {0, B, 2, -1},                 // lowest of a suit
        {0, 0, 3, 3},  {0, 0, 4, 4},                  // highest / lowest of the hand
        {4, O, 5, 2},  {9, O, 5, 0},  {0, B, 5, 0},   // beats by the least; none: slot 0
        {6, O, 6, 0},  {0, O, 6, 0},  {3, Co, 6, 0},  // closest below; none: first card
        {0, O, 7, 5},  {0, O, 8, 6},                  // highest / lowest of other suits
        {0, O, 12, 0}, {0, O, -1, 0},                 // unknown query
    };
    for (const auto& c : casos)
        EXPECT_EQ(j.CartaQue(c.num, c.palo, c.condicion), c.hueco) << c.condicion << " " << c.num;
}

TEST(CardChoice, EdgeHands) {
    const TJugador vacia = Mano({});
    EXPECT_EQ(vacia.CartaQue(0, 0, 3), 0);
    EXPECT_EQ(vacia.CartaQue(0, 0, 4), -1);
    // Every card of the suit: queries 7 and 8 fall back to the first card, here slot 1.
    const TJugador oros = Mano({TCarta{}, C(3, O), C(8, O)});
    EXPECT_EQ(oros.CartaQue(0, O, 7), 1);
    EXPECT_EQ(oros.CartaQue(0, O, 8), 1);
    EXPECT_EQ(oros.CartaQue(0, O, 6), 1);
    // Equal values: the first slot holding the highest wins.
    EXPECT_EQ(Mano({C(4, O), C(9, Co), C(9, E)}).CartaQue(0, 0, 3), 1);
    // Query 6 for the knight with five and two of the suit gives the five.
    EXPECT_EQ(Mano({C(0, E), C(2, E), C(9, E)}).CartaQue(6, E, 6), 1);
}
