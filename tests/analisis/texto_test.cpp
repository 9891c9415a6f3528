// The lines of "Análisis" for a deal judged: every kind of decision, a forced card, a cut
// record, and the names and numbers as the player reads them.
#include <gtest/gtest.h>

#include "analisis/texto_analisis.h"

namespace {

using analisis::Decision;
using analisis::TipoDecision;
using niveles::BitDe;
using niveles::IndiceCarta;

// Builds a decision by hand, without running the analysis. The answer must be among puntos unless
// that list is empty, which stands for a forced card.
Decision Juzgada(TipoDecision tipo, int respuesta, std::vector<std::pair<int, double>> puntos,
                 int orden = 0, int palo = 0) {
    Decision d;
    d.momento.tipo = tipo;
    d.momento.respuesta = respuesta;
    d.momento.orden = orden;
    d.momento.palo = palo;
    d.momento.baza = 1;
    for (auto [o, p] : puntos) {
        d.valoracion.opciones |= BitDe(o);
        d.valoracion.puntos[o] = p;
    }
    d.mejor = d.valoracion.Mejor();
    // Without options there is no best one to index with, so the loss keeps its default. Otherwise
    // it is the gap to the best: options worth 8.1 and 15, with the first chosen, lose 6.9.
    if (d.mejor >= 0) d.perdidos = d.valoracion.puntos[d.mejor] - d.valoracion.puntos[respuesta];
    return d;
}

TEST(CoachText, LinesOfADeal) {
    const int sota = IndiceCarta(PaloBastos, 5), as = IndiceCarta(PaloOros, 9);
    analisis::AnalisisMano m;
    m.numero = 20;
    m.letra = FormatoSubasta;
    m.decisiones = {
        Juzgada(TipoDecision::Puja, 1, {{0, -12.34}, {1, 8.1}, {2, 15}}, 0, -1),
        Juzgada(TipoDecision::Palo, 1, {{0, 20.06}, {1, 20.04}, {2, 3}, {3, -1}}),
        Juzgada(TipoDecision::Carta, sota, {{sota, 12}, {as, 15.25}}),
        Juzgada(TipoDecision::Carta, as, {}),
    };
    // Both totals are set by hand and not summed from the decisions. The completa flag is left at
    // its default, which brings out the line about the interrupted record.
    m.perdidosPuja = 6.92;
    m.perdidosJuego = 3.25;
    const std::vector<std::string> esperadas = {
        "Mano 20 (subasta)",
        "Puja a ciegas: 0 \u2192 \u221212,3 \u00b7 1 \u2192 +8,1 \u00b7 2 \u2192 +15,0",
        "Pediste 1 (+8,1); la mejor, 2 (+15,0): \u22126,9",
        "Triunfo: Oros \u2192 +20,1 \u00b7 Copas \u2192 +20,0 \u00b7 Espadas \u2192 +3,0 \u00b7 "
        "Bastos \u2192 \u22121,0",
        "Elegiste Copas (+20,0), el mejor",  // within a tenth of a point
        "Baza 1: Sota de Bastos (+12,0); la mejor, As de Oros (+15,3): \u22123,3",
        "Baza 1: As de Oros, la \u00fanica",
        "El registro de esta mano se interrumpe aqu\u00ed.",
        "esta mano: \u22127 en la puja, \u22123 en el juego",
    };
    const auto lineas = analisis::LineasMano(m);
    // Stops the test on a different count, since the loop indexes esperadas by the position in
    // lineas.
    ASSERT_EQ(lineas.size(), esperadas.size());
    for (std::size_t i = 0; i < lineas.size(); ++i) EXPECT_EQ(lineas[i].texto, esperadas[i]);
    EXPECT_EQ(lineas.front().clase, analisis::Linea::Titulo);
    EXPECT_EQ(lineas.back().clase, analisis::Linea::Resumen);
    // Losses are added before rounding: twice 3.25 is 6.5, shown as 7, whereas adding the rounded
    // 3s would give 6.
    EXPECT_EQ(analisis::LineaPartida({m, m}).texto,
              "esta partida: \u221214 en la puja, \u22127 en el juego");
}

TEST(CoachText, CardNamesAndPoints) {
    EXPECT_EQ(analisis::NombreCarta(IndiceCarta(PaloCopas, 8)), "3 de Copas");
    EXPECT_EQ(analisis::NombreCarta(IndiceCarta(PaloEspadas, 0)), "2 de Espadas");
    EXPECT_EQ(analisis::NombreCarta(-1), "?");
    // A value that rounds to zero carries no sign, while -0.05 rounds away from zero and keeps its
    // minus.
    EXPECT_EQ(analisis::Decimal(0.04), "0,0");
    EXPECT_EQ(analisis::Decimal(-0.05), "\u22120,1");
    EXPECT_EQ(analisis::Decimal(40), "+40,0");
}

}  // namespace
