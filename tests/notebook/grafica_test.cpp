/*
 * Checks the pixel layout of a score graph: the scale, grid, zero line and curve points that
 * CalcularGrafica derives from five rows of scores or from a sheet. Filas supplies the rows, with
 * column 0 left at zero as the starting point, and Ys and Valores turn the grid into lists that
 * can be compared at once. The expected pixels come from truncated arithmetic, so a change of
 * rounding can show up here as a difference of one.
 */
#include "notebook/grafica.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "notebook/cuaderno.h"

namespace {

// Five score rows; every seat gets the values of its own list from deal 1 on.
struct Filas {
    int v[5][28] = {};
    // Points into this object's own v. A copied Filas would still refer to the rows of the first,
    // so build one and use it in place.
    const int* p[5] = {v[0], v[1], v[2], v[3], v[4]};
    Filas(std::initializer_list<std::initializer_list<int>> asientos) {
        int s = 0;
        for (auto fila : asientos) {
            // Starts at 1 to keep column 0 at zero, which leaves room for at most 27 values per
            // seat.
            int d = 1;
            for (int x : fila) v[s][d++] = x;
            ++s;
        }
    }
};

std::vector<int> Ys(const GeometriaGrafica& g) {
    std::vector<int> ys;
    for (auto& l : g.rejilla) ys.push_back(l.y);
    return ys;
}

std::vector<int> Valores(const GeometriaGrafica& g) {
    std::vector<int> vs;
    for (auto& l : g.rejilla) vs.push_back(l.valor);
    return vs;
}

TEST(Graph, ScaleGridAndZeroLineFromTheScoreRange) {
    // Scores between -30 and 90.
    Filas f{{90, 40}, {-30, 0}, {10, 20}, {0, 0}, {5, -5}};
    auto g = CalcularGrafica(f.p, 2);
    EXPECT_EQ(g.rango, 120);
    // 90 * 302 / 120 is 226 in whole numbers, plus 10 for the top edge. The scale is then 226 / 90
    // pixels per point, and a step of 25 points is 62.8 pixels, cut to 62.
    EXPECT_EQ(g.ycero, 236);
    EXPECT_EQ(g.pasoPuntos, 25);
    EXPECT_NEAR(g.pxppt, 2.5111f, 1e-4);
    EXPECT_EQ(g.pasoPixels, 62);
    EXPECT_EQ(Ys(g), (std::vector<int>{10, 72, 134, 196, 258}));
    EXPECT_EQ(Valores(g), (std::vector<int>{90, 65, 40, 15, -10}));
    EXPECT_EQ(g.xmax, 109);
    // Seat 0: 90 * 2.51111f is just below 226, so its point stays one pixel under the top;
    // 40 lies trunc(100.44) = 100 above the zero line.
    EXPECT_EQ(g.curvas[0], (std::vector<PuntoGrafica>{{74, 236}, {91, 11}, {109, 136}}));
    EXPECT_EQ(g.curvas[1][1], (PuntoGrafica{91, 236 + 75}));
}

TEST(Graph, GridStepFollowsTheRange) {
    struct Caso {
        int alto, bajo, rango, paso, ycero;
    };
    // Ranges 199 and 200, and 499 and 500, lie on the two sides of a change of step: 25 to 50, and
    // 50 to 100.
    for (const Caso& c : {Caso{60, -20, 80, 10, 236}, Caso{99, 0, 99, 10, 312},
                          Caso{150, -49, 199, 25, 237}, Caso{150, -50, 200, 50, 236},
                          Caso{400, -99, 499, 50, 252}, Caso{400, -100, 500, 100, 251}}) {
        SCOPED_TRACE(c.rango);
        Filas f{{c.alto}, {c.bajo}, {0}, {0}, {0}};
        auto g = CalcularGrafica(f.p, 1);
        EXPECT_EQ(g.rango, c.rango);
        EXPECT_EQ(g.pasoPuntos, c.paso);
        EXPECT_EQ(g.ycero, c.ycero);
    }
}

TEST(Graph, AllZeroScoresRunOnTheMiddleLine) {
    Filas f{{0}, {0}, {0}, {0}, {0}};
    auto g = CalcularGrafica(f.p, 1);
    // A range of 0 could not be divided by, so the top becomes 1 and the range 2. The zero line is
    // then 1 * 302 / 2 + 10 = 161.
    EXPECT_EQ(g.maximo, 1);
    EXPECT_EQ(g.rango, 2);
    EXPECT_EQ(g.ycero, 161);
    for (auto& c : g.curvas) EXPECT_EQ(c, (std::vector<PuntoGrafica>{{74, 161}, {91, 161}}));
}

TEST(Graph, PositiveMinimumStillLeavesRoomBelowZero) {
    Filas f{{100}, {50}, {50}, {50}, {50}};
    auto g = CalcularGrafica(f.p, 1);
    // A positive lowest score still adds its size: 100 + 50, not 100 - 50. The zero in column 0
    // does not count as the lowest, or the range would be 100.
    EXPECT_EQ(g.rango, 150);
    EXPECT_EQ(g.ycero, 100 * 302 / 150 + 10);
    EXPECT_LT(g.ycero, 312);
}

// When no score is above zero the grid step is 0 pixels: the grid must still end.
TEST(Graph, ZeroPixelGridStepEndsAfterTheTopLine) {
    Filas f{{-40, -80}, {0, -10}, {0}, {0}, {0}};
    auto g = CalcularGrafica(f.p, 2);
    // With a top score of 0 the zero line takes the top pixel. No pixels are left above it to set
    // a scale, so the negative scores are drawn on it too.
    EXPECT_EQ(g.ycero, 10);
    EXPECT_EQ(g.pasoPixels, 0);
    ASSERT_EQ(g.rejilla.size(), 1u);
    EXPECT_EQ(g.rejilla[0].y, 10);
    EXPECT_EQ(g.curvas[0], (std::vector<PuntoGrafica>{{74, 10}, {91, 10}, {109, 10}}));

    Filas nada{{}, {}, {}, {}, {}};
    auto vacia = CalcularGrafica(nada.p, 0);
    EXPECT_EQ(vacia.jugadas, 0);
    EXPECT_EQ(vacia.xmax, 74);
    EXPECT_LE(vacia.rejilla.size(), 1u);
    EXPECT_EQ(vacia.curvas[0].size(), 1u);
}

// A damaged sheet may hold any score: the geometry stays finite and within int.
TEST(Graph, ExtremeScoresNeitherOverflowNorLoop) {
    const int mucho = std::numeric_limits<int>::max(), poco = std::numeric_limits<int>::min();
    for (auto [a, b] :
         {std::pair{mucho, poco}, {1, poco}, {mucho, mucho}, {poco, poco}, {0, poco}}) {
        // Both seats get the pair, in opposite orders. From poco to mucho is 4294967295, more than
        // an int can hold.
        Filas f{{a, b}, {b, a}, {0}, {0}, {0}};
        auto g = CalcularGrafica(f.p, 2);
        EXPECT_GE(g.ycero, 10);
        EXPECT_LE(g.ycero, 312);
        EXPECT_GT(g.rango, 0);
        // At most one line per pixel from 10 to 312, which is 303 lines.
        EXPECT_LE(g.rejilla.size(), 303u);
        for (auto& c : g.curvas)
            for (auto& p : c) EXPECT_LE(std::abs(static_cast<long long>(p.y)), 2000000LL);
    }
}

TEST(Graph, DealPositionsAlternateSeventeenAndEighteen) {
    EXPECT_EQ(XJugada(0), 74);
    std::vector<int> xs;
    for (int d = 1; d <= 4; ++d) xs.push_back(XJugada(d));
    // The deals are 17.5 pixels apart, cut down: 74 + 17.5 gives 91 and 74 + 35 gives 109.
    EXPECT_EQ(xs, (std::vector<int>{91, 109, 126, 144}));
    Filas f{{}, {}, {}, {}, {}};
    // Counts outside 0 to 27 are pulled to the nearer end, as a row has 28 columns and column 0 is
    // the start.
    EXPECT_EQ(CalcularGrafica(f.p, 40).jugadas, 27);
    EXPECT_EQ(CalcularGrafica(f.p, -3).jugadas, 0);
}

TEST(Graph, SheetFormatSetsTheDealsLettersAndXmax) {
    HojaVirtual h;
    std::memcpy(h.tipo, "X1234TIO88SIX", 13);            // its 'X' at position 12
    for (int d = 12; d < 28; ++d) h.score[0][d] = 1000;  // past the format: must not count
    for (int d = 1; d <= 11; ++d) h.score[1][d] = d;
    h.score[0][1] = 20;
    auto g = CalcularGrafica(h);
    // The 'X' at position 0 does not end the format but the one at 12 does, which leaves deals 1
    // to 11.
    EXPECT_EQ(g.jugadas, 11);
    EXPECT_EQ(g.xmax, 266);
    EXPECT_EQ(g.maximo, 20);

    auto letras = LetrasJugadas(h.tipo, 28);
    ASSERT_EQ(letras.size(), 11u);
    std::string texto;
    for (auto& l : letras) texto += l.letra;
    // The 'T' of the format comes out as 'S'; the other letters are unchanged.
    EXPECT_EQ(texto, "1234SIO88SI");
    EXPECT_EQ(letras[0].x, 88);
    EXPECT_EQ(letras[1].x, 106);
    EXPECT_EQ(letras[2].x, 123);
    EXPECT_EQ(letras[3].x, 141);

    struct Caso {
        const char* tipo;
        int jugadas;
        std::size_t letras;
    };
    const char sinX[] = "1111111111111111111111111111";  // 28 letters, no 'X'
    for (const Caso& c :
         {Caso{"XX", 0, 0}, Caso{"X1X", 1, 1}, Caso{"X", 0, 0}, Caso{sinX, 27, 27}}) {
        char t[28] = {};
        // A format of 28 letters leaves no terminator in t, so the length has to be passed along
        // with it.
        std::memcpy(t, c.tipo, std::min<std::size_t>(28, std::strlen(c.tipo)));
        EXPECT_EQ(JugadasDeFormato(t, 28), c.jugadas) << c.tipo;
        EXPECT_EQ(LetrasJugadas(t, 28).size(), c.letras) << c.tipo;
    }
}

TEST(Graph, ScoreSheetRowsAndTextWidthsUseSinglePrecisionConstants) {
    // Rows are 14 or 15 pixels apart, (434 - 38) / 27 = 14.67 on average; a fixed step of 15 would
    // put the last one at 443.
    const int filas[28] = {38,  52,  67,  82,  96,  111, 126, 140, 155, 170, 184, 199, 214, 229,
                           243, 258, 273, 287, 302, 317, 331, 346, 361, 376, 390, 405, 420, 434};
    for (int d = 1; d <= 28; ++d) EXPECT_EQ(YFilaHoja(d), filas[d - 1]) << d;
    // The widths fit about 2.2 pixels a letter, cut down: 4 letters give 8, but 5 give 11.
    const int anchos[7] = {2, 4, 6, 8, 11, 13, 15};
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(AnchoTextoHoja(n), anchos[n - 1]) << n;
}

}  // namespace
