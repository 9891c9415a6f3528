/*
 * Checks how many tricks a seat bids, from the computer's valuation of its hand to the rules that
 * limit the result. CuantasPide either values the hand itself or, for the own seat, asks a
 * PreguntaPuja, and the answer is clamped either way. It works from the tricks bid so far and the
 * place in the bidding, where 4 is the last of the five seats and may not make the total equal the
 * tricks of the deal. RecortarPuja, PujaPermitida and PujaPermitidaCercana are checked on plain
 * numbers, without a hand.
 */
#include <gtest/gtest.h>

#include "ayuda.h"

namespace {

// Card numbers in the tables run by strength, not by face value: 0 is the two, 6 the knight, 7 the
// king, 8 the three and 9 the ace. The unnamed namespace lets other test files define the same
// short names without a clash.
enum { O = PaloOros, Co = PaloCopas, E = PaloEspadas, B = PaloBastos };

// mano only refers to an array that lives as long as the table it is written in. Keep the rows in
// a local array; a row returned from a helper would be left pointing at a dead array.
struct CasoPuja {
    const char* nombre;
    std::initializer_list<TCarta> mano;
    // total holds the tricks already bid and orden the place in the bidding, from 0 for the first
    // to 4 for the last. A triunfo of -1 means that the trump is not known yet.
    int triunfo, total, orden;
    int puja;  // the computer bid after the final clamp
};

}  // namespace

TEST(ComputerBid, EdgeCases) {
    // Several hands appear twice with another total and orden, which isolates the effect of the
    // earlier bids. The five-card hand with two aces bids 1; as last bidder with 4 already bid, 4
    // + 1 would equal the 5 tricks, so it drops to 0. The way out depends on the hand: from a
    // forbidden 2 in eight cards, two high trumps go up to 3 and two low ones down to 1.
    const CasoPuja casos[] = {
        // One card.
        {"trump knight after bids", {C(6, O)}, O, 1, 2, 1},
        {"trump six after bids", {C(3, O)}, O, 1, 2, 0},
        {"trump six, last bidder: 0 would equal the tricks", {C(3, O)}, O, 1, 4, 1},
        {"trump, first bids", {C(3, O)}, O, 0, 0, 1},
        {"trump, last with nothing bid: 1 forbidden", {C(9, O)}, O, 0, 4, 0},
        {"no trump", {C(9, Co)}, O, 0, 1, 0},
        {"no trump, last, total 1: forbidden 0 flips to 1", {C(9, Co)}, O, 1, 4, 1},
        // Two cards.
        {"no trumps, o=3, one ace", {C(9, Co), C(2, E)}, O, 0, 3, 1},
        {"no trumps, o=2, one ace", {C(9, Co), C(2, E)}, O, 0, 2, 0},
        {"no trumps, o=4, two threes", {C(8, Co), C(8, E)}, O, 0, 4, 1},
        {"no trumps, two aces", {C(9, Co), C(9, E)}, O, 0, 3, 0},
        {"one trump without the ace, T=2", {C(5, O), C(2, E)}, O, 2, 1, 0},
        {"one trump, the ace, T=2", {C(9, O), C(2, E)}, O, 2, 1, 1},
        {"one trump, last, T=1: 1 forbidden", {C(9, O), C(2, E)}, O, 1, 4, 0},
        {"two trumps", {C(9, O), C(2, O)}, O, 0, 0, 2},
        {"two trumps, T=2", {C(9, O), C(2, O)}, O, 2, 1, 1},
        {"two trumps, last, T=0: 2 forbidden", {C(9, O), C(2, O)}, O, 0, 4, 1},
        // Three to six cards.
        {"four cards, no trumps, one ace: -1 becomes 0",
         {C(9, Co), C(1, E), C(2, E), C(3, B)},
         O,
         0,
         0,
         0},
        {"five cards, no trumps, two aces",
         {C(9, Co), C(9, E), C(2, E), C(3, B), C(4, B)},
         O,
         0,
         0,
         1},
        {"five no trumps, forbidden 1 goes to 0",
         {C(9, Co), C(9, E), C(2, E), C(3, B), C(4, B)},
         O,
         4,
         4,
         0},
        {"one trump, a void suit", {C(1, O), C(2, E), C(3, B)}, O, 0, 0, 1},
        {"three trumps two high, a void", {C(9, O), C(7, O), C(1, O), C(3, B)}, O, 0, 0, 3},
        {"three trumps one high, a void", {C(9, O), C(5, O), C(1, O), C(3, B)}, O, 0, 0, 2},
        {"trumps, every suit: knights and better",
         {C(6, O), C(9, Co), C(9, E), C(1, B)},
         O,
         0,
         0,
         1},
        {"same, forbidden adds one", {C(6, O), C(9, Co), C(9, E), C(1, B)}, O, 3, 4, 2},
        // Seven and eight cards.
        {"eight, no trumps, two aces, a five-card suit",
         {C(9, Co), C(0, Co), C(1, Co), C(2, Co), C(3, Co), C(9, E), C(1, B), C(2, B)},
         O,
         0,
         0,
         1},
        {"eight, three trumps with ace and king, another ace",
         {C(9, O), C(7, O), C(1, O), C(9, Co), C(0, Co), C(2, E), C(3, E), C(1, B)},
         O,
         0,
         0,
         4},
        {"eight, three trumps with ace, low others",
         {C(9, O), C(2, O), C(1, O), C(5, Co), C(0, Co), C(2, E), C(3, E), C(1, B)},
         O,
         0,
         0,
         2},
        {"eight, one trump, void suit",
         {C(2, O), C(9, Co), C(0, Co), C(2, Co), C(3, E), C(4, E), C(5, E), C(6, E)},
         O,
         0,
         0,
         2},
        {"eight, two trumps",
         {C(2, O), C(3, O), C(9, Co), C(0, Co), C(3, E), C(4, E), C(5, B), C(6, B)},
         O,
         0,
         0,
         2},
        {"eight, two high trumps, forbidden: up",
         {C(8, O), C(9, O), C(0, Co), C(1, Co), C(3, E), C(4, E), C(5, B), C(6, B)},
         O,
         6,
         4,
         3},
        {"eight, two low trumps, forbidden: down",
         {C(2, O), C(3, O), C(9, Co), C(0, Co), C(3, E), C(4, E), C(5, B), C(6, B)},
         O,
         6,
         4,
         1},
        {"eight, three trumps, knight, no ace",
         {C(6, O), C(2, O), C(1, O), C(9, Co), C(0, Co), C(2, E), C(3, E), C(1, B)},
         O,
         0,
         0,
         3},
        {"eight, three low trumps, a void",
         {C(3, O), C(2, O), C(1, O), C(9, Co), C(0, Co), C(2, E), C(3, E), C(4, E)},
         O,
         0,
         0,
         3},
        {"eight, no trumps, no aces",
         {C(8, Co), C(0, Co), C(1, Co), C(2, Co), C(3, E), C(4, E), C(5, B), C(6, B)},
         O,
         0,
         0,
         0},
        {"eight, no trumps, no aces, forbidden 0 goes to 1",
         {C(8, Co), C(0, Co), C(1, Co), C(2, Co), C(3, E), C(4, E), C(5, B), C(6, B)},
         O,
         8,
         4,
         1},
        // Unknown trump (auction): every hand counts as without trumps.
        {"auction, eight cards, three aces",
         {C(9, O), C(9, Co), C(9, E), C(0, Co), C(3, E), C(4, E), C(5, B), C(6, B)},
         -1,
         0,
         0,
         3},
    };
    for (const auto& c : casos) {
        TJugador j = Mano(c.mano);
        // Seat 1 bids while the own seat is 0. They must differ here, since the own seat is the
        // one that gets asked and this call passes no PreguntaPuja.
        EXPECT_EQ(j.CuantasPide(nullptr, C(0, c.triunfo), 1, c.total, c.orden, 0), c.puja)
            << c.nombre;
    }
}

TEST(ComputerBid, FinalClamp) {
    // n is the number of tricks in the deal. With 5 tricks and 5 already bid, a last bidder's 0
    // would leave the total at 5, so it becomes 1; the same 0 stands one place earlier (orden 3)
    // or when only 4 are bid.
    struct Caso {
        int puja, n, total, orden, recortada;
    } casos[] = {
        {-3, 5, 0, 0, 0}, {0, 5, 5, 4, 1},  {0, 5, 5, 3, 0}, {0, 5, 4, 4, 0},
        {9, 8, 0, 0, 8},  {12, 8, 0, 4, 8}, {3, 8, 0, 0, 3},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RecortarPuja(c.puja, c.n, c.total, c.orden), c.recortada) << c.puja;
}

namespace {

// Plays the person at the own seat: it gives a fixed answer and records the call, so a test can
// check what was asked and whether anything was asked at all.
struct Respuesta : PreguntaPuja {
    int valor;
    int veces = 0;
    // -2 differs from everything the tests pass, including the -1 of an unknown trump, so a field
    // that was never set cannot pass for a real argument.
    int palo = -2, total = -2, orden = -2;
    explicit Respuesta(int v) : valor(v) {}
    int PedirPuja(const TJugador&, int PaloTriunfo, int TotalPedidas, int o) override {
        ++veces;
        palo = PaloTriunfo;
        total = TotalPedidas;
        orden = o;
        return valor;
    }
};

}  // namespace

TEST(BidCount, TheOwnSeatIsAskedAndClamped) {
    TJugador j = Mano({C(9, O), C(2, Co)});
    Respuesta r(-1);
    // No deal size is passed, so n = 2 comes from the two cards of the hand. The answer -1 is
    // raised to 0 first and only then meets the last-bidder rule.
    EXPECT_EQ(j.CuantasPide(&r, C(0, PaloEspadas), 3, 2, 4, 3), 1);  // last, T = n, 0 -> 1
    EXPECT_EQ(r.veces, 1);
    EXPECT_EQ(r.palo, PaloEspadas);
    EXPECT_EQ(r.total, 2);
    EXPECT_EQ(r.orden, 4);
    Respuesta alto(11);
    EXPECT_EQ(j.CuantasPide(&alto, C(0, O), 3, 0, 0, 3), 8);
    // Another seat is never asked: the computer bids.
    Respuesta nunca(5);
    // The 5 held by nunca would show up here if it were used; the computer bids 1 on its single
    // trump, the ace.
    EXPECT_EQ(j.CuantasPide(&nunca, C(0, O), 2, 0, 0, 3), 1);
    EXPECT_EQ(nunca.veces, 0);
}

TEST(AllowedBid, RangeAndLastBidderRule) {
    // cercana equals puja wherever the bid is allowed. A forbidden 2 with 6 bid out of 8 has 1 and
    // 3 equally near, and the lower is taken; a forbidden 0 can only go up to 1. Once the total is
    // past n, as with 10 of 8, no bid can make them equal and the last seat is free.
    struct Caso {
        int puja, n, total, orden;
        bool permitida;
        int cercana;
    } casos[] = {
        {1, 1, 0, 4, false, 0}, {0, 1, 1, 4, false, 1},  {0, 1, 1, 3, true, 0},
        {2, 8, 6, 4, false, 1}, {3, 8, 6, 4, true, 3},   {9, 8, 0, 0, false, 8},
        {8, 8, 0, 4, false, 7}, {-1, 3, 0, 0, false, 0}, {2, 8, 10, 4, true, 2},
        {2, 8, 6, 5, true, 2},  // second phase of a two-phase auction: no restriction
        {1, 1, 0, 9, true, 1},  {2, 1, 0, 0, false, 1},  // Indios: only 0 and 1
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PujaPermitida(c.puja, c.n, c.total, c.orden), c.permitida)
            << c.puja << "/" << c.n;
        EXPECT_EQ(PujaPermitidaCercana(c.puja, c.n, c.total, c.orden), c.cercana)
            << c.puja << "/" << c.n;
    }
}
