#include <gtest/gtest.h>

#include "ayuda.h"

TEST(Score, IncrementTable) {
    struct Caso {
        int p, h;
        bool oros, solo;
        int inc;
    } casos[] = {
        {2, 2, false, false, 20},  {2, 2, false, true, 40},
        {6, 6, true, false, 130},  {3, 1, true, false, -20},
        {3, 1, false, false, -10}, {0, 0, false, false, 10},
        {0, 0, true, false, 20},   {0, 0, false, true, 20},
        {0, 0, true, true, 20},  // Oros never doubles
        {6, 6, false, true, 180},  {8, 8, false, false, 100},
        {0, 5, false, false, -25}, {5, 5, false, false, 35},
        {7, 2, true, true, -50},
    };
    for (const auto& c : casos)
        EXPECT_EQ(IncrementoPuntos(c.p, c.h, c.oros, c.solo), c.inc) << c.p << "/" << c.h;
}

namespace {

void Deal(TJuego& juego, int n, int triunfo, const int (&pedidas)[5], const int (&hechas)[5]) {
    juego.num_partida = n;
    juego.CartaPinta = C(0, triunfo);
    for (int s = 0; s < 5; ++s) {
        juego.PJugador[s]->pedidas = pedidas[s];
        juego.PJugador[s]->hechas = hechas[s];
    }
    juego.VerGanadores();
}

}  // namespace

TEST(Score, VerGanadoresScoresAllSeats) {
    TJuego juego{GeneradorFijo(1)};
    // Deal 1, Copas: seats 0 and 2 make it, 1 misses by 2, a -1 bid and tricks count as 0.
    Deal(juego, 1, PaloCopas, {2, 1, 0, 3, -1}, {2, 3, -1, 1, 1});
    const int tras1[5] = {20, -10, 10, -10, -5};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(juego.PJugador[s]->score[1], tras1[s]) << s;
    EXPECT_EQ(juego.PJugador[2]->hechas, 0);
    EXPECT_EQ(juego.PJugador[4]->pedidas, 0);
    EXPECT_EQ(juego.PJugador[1]->fallos[1], 2);
    EXPECT_EQ(juego.PJugador[0]->fallos[1], 0);
    // Deal 2, Bastos: only seat 3 makes its bid of 6: doubled with the ZANFA bonus.
    Deal(juego, 2, PaloBastos, {1, 1, 1, 6, 1}, {0, 0, 0, 6, 2});
    EXPECT_EQ(juego.PJugador[3]->score[2], -10 + 2 * (40 + 50));
    EXPECT_EQ(juego.PJugador[0]->score[2], 20 - 5);
    // Deal 3, Oros: the only maker is not doubled.
    Deal(juego, 3, PaloOros, {3, 0, 0, 0, 0}, {3, 1, 1, 1, 1});
    EXPECT_EQ(juego.PJugador[0]->score[3], 15 + 50);
    EXPECT_EQ(juego.PJugador[1]->score[3], juego.PJugador[1]->score[2] - 10);
}

TEST(Score, VerGanadoresIgnoresDealsOutsideTheRows) {
    TJuego juego{GeneradorFijo(1)};
    for (int n : {0, 28, -3}) {
        juego.num_partida = n;
        juego.VerGanadores();  // must not touch memory outside the rows
    }
    EXPECT_EQ(juego.PJugador[0]->score[0], 0);
}

TEST(Places, PointsThenFewerMissedTricks) {
    TJuego juego{GeneradorFijo(1)};
    const int puntos[5] = {30, 50, 30, 10, 50};
    const int fallos[5] = {1, 2, 0, 0, 2};
    for (int s = 0; s < 5; ++s) {
        juego.PJugador[s]->score[2] = puntos[s];
        juego.PJugador[s]->fallos[1] = fallos[s];
    }
    juego.num_partida = 3;  // deal 3 in progress: deal 2 is the last complete one
    int posix[5];
    juego.ObtenerPosiciones(posix);
    // Seats 1 and 4 tie completely: the fixed comparison steps leave seat 4 first.
    const int esperado[5] = {4, 2, 3, 5, 1};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(posix[s], esperado[s]) << s;
}

TEST(Places, EarlyAndLateDealNumbers) {
    TJuego juego{GeneradorFijo(1)};
    for (int s = 0; s < 5; ++s) juego.PJugador[s]->score[1] = 10 * s;
    int posix[5];
    for (int n : {0, 1, 2}) {
        juego.num_partida = n;  // all read deal 1
        juego.ObtenerPosiciones(posix);
        EXPECT_EQ(posix[4], 1);
        EXPECT_EQ(posix[0], 5);
    }
    for (int s = 0; s < 5; ++s) juego.PJugador[s]->score[27] = -10 * s;
    juego.num_partida = 28;  // after the final row of a full format
    juego.ObtenerPosiciones(posix);
    EXPECT_EQ(posix[0], 1);
    juego.num_partida = 40;  // held to the last row
    juego.ObtenerPosiciones(posix);
    EXPECT_EQ(posix[0], 1);
}
