// The replay of a recorded game: every step of a seeded game shown with the rules' totals,
// "Jugar desde aquí"'s position, the statistics' figures, and records that are cut, damaged
// or no records at all opened without a failure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QThread>
#include <cmath>
#include <fstream>

#include "historial/formato_historial.h"
#include "historial/reproduccion.h"
#include "partida/partida_guardada.h"
#include "tests/historial/partidas_prueba.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "viewer/desde_aqui.h"
#include "viewer/estadisticas.h"
#include "viewer/lista_registros.h"
#include "viewer/pagina_estadisticas.h"
#include "viewer/ventana_repeticion.h"

using namespace zanfaro;
using historial::PartidaRegistrada;

namespace {

// A seeded game recorded to a file and read back, so the tests work on a record that has been
// through the file format. `totales` receives the final scores the replay is checked against.
struct Grabada {
    support::TempFolder carpeta;
    std::filesystem::path fichero;
    int totales[5] = {};
    PartidaRegistrada partida;
    explicit Grabada(std::uint64_t semilla = 3) {
        fichero = prueba::GrabarPartidaSembrada(carpeta.Path(), semilla, totales);
        partida = historial::LeerFicheroHistorial(fichero).partida;
    }
};

}  // namespace

// Positions pair a zero-based deal with the number of tricks shown, so {26, 8} is the end of deal
// 27. A deal of n tricks has steps 0 to n, which is why {4, 6} is refused: deal index 4 has five
// tricks.
TEST(Recorrido, StepsForwardAndBackThroughEveryTrick) {
    Grabada g;
    visor::Recorrido r(g.partida);
    // Counting starts at one because the walk already stands on its first step; the 180 steps take
    // 179 moves each way.
    int pasos = 1;
    while (r.Adelante()) ++pasos;
    // 27 deals as dealt, plus one step per trick: 1+2+...+8 + 4*8 + 5*1 + 10*8.
    EXPECT_EQ(pasos, 27 + 36 + 32 + 5 + 80);
    EXPECT_EQ(r.Posicion(), (visor::PosicionRepeticion{26, 8}));
    EXPECT_FALSE(r.ManoSiguiente());
    int atras = 1;
    while (r.Atras()) ++atras;
    EXPECT_EQ(atras, pasos);
    EXPECT_FALSE(r.ManoAnterior());
    // From inside a deal, ManoAnterior goes back to that deal's own start, {4, 3} to {4, 0}; a
    // second call reaches {3, 0}.
    r.Ir({4, 3});
    EXPECT_TRUE(r.ManoAnterior());
    EXPECT_EQ(r.Posicion(), (visor::PosicionRepeticion{4, 0}));
    EXPECT_TRUE(r.ManoAnterior());
    EXPECT_EQ(r.Posicion(), (visor::PosicionRepeticion{3, 0}));
    EXPECT_FALSE(r.Ir({4, 6}));
}

TEST(Repeticion, TheWindowShowsEveryStepToTheRulesTotals) {
    Grabada g;
    const std::filesystem::path traza = g.carpeta / "traza.txt";
    // Set before the window is built and cleared after the walk, so windows opened by later tests
    // do not inherit it.
    qputenv("ZANFARO_TRAZA_VISOR", traza.c_str());
    TVentanaRepeticion v(g.partida, g.fichero, g.carpeta.Path(), "", nullptr, ZANFARO_GAME_DIR);
    v.show();
    while (v.Recorrido().Adelante()) v.Mostrar();
    qunsetenv("ZANFARO_TRAZA_VISOR");
    const std::string t = support::ReadFile(traza);
    // Taking the text from the last "mano 27" to the end also proves that no line follows the
    // final step. If that deal were missing, substr would throw on npos and the test would fail.
    const std::string ultima = t.substr(t.rfind("mano 27"));
    char esperada[128];
    std::snprintf(esperada, sizeof esperada, "mano 27 baza 8 totales %d %d %d %d %d\n",
                  g.totales[0], g.totales[1], g.totales[2], g.totales[3], g.totales[4]);
    EXPECT_EQ(ultima, esperada);
    // A trick step of deal 5 shows the totals before the deal.
    const auto& antes = g.partida.manos[3].puntos;
    char paso[128];
    std::snprintf(paso, sizeof paso, "mano 5 baza 3 totales %d %d %d %d %d\n", antes[0], antes[1],
                  antes[2], antes[3], antes[4]);
    EXPECT_NE(t.find(paso), std::string::npos);
    if (const QByteArray d = qgetenv("ZANFARO_CAPTURAS"); !d.isEmpty()) {
        v.Recorrido().Ir({4, 3});
        v.Mostrar();
        v.grab().save(QString(d) + "/repeticion.png");
    }
}

TEST(Repeticion, CutDamagedAndForeignRecordsOpenWithoutFailing) {
    Grabada g;
    const std::string bueno = support::ReadFile(g.fichero);
    struct Caso {
        std::string texto;
        bool abre;
    };
    // `abre` tells whether a header should be recognised: the first two texts keep theirs and lose
    // deals, the last two have none.
    const Caso casos[] = {
        {bueno.substr(0, bueno.size() / 2), true},                                // cut in a deal
        {bueno.substr(0, bueno.find("mano 1 ")) + "mano 1 1 2\nbasura\n", true},  // no deal
        {"CUADVIR\n", false},
        {"", false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const auto f = g.carpeta.Path() / ("partida-x" + std::to_string(n++) + ".zfh");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read.
        std::ofstream(f) << c.texto;
        const historial::Lectura l = historial::LeerFicheroHistorial(f);
        EXPECT_EQ(l.cabecera, c.abre);
        if (!c.abre) continue;
        // The replay window of what was read, stepped to its end and back.
        TVentanaRepeticion v(l.partida, f, g.carpeta.Path(), historial::DescribirLectura(l),
                             nullptr, ZANFARO_GAME_DIR);
        while (v.Recorrido().Adelante()) v.Mostrar();
        while (v.Recorrido().Atras()) v.Mostrar();
    }
    // A record whose deal breaks a rule is shown up to the fault, not drawn as if whole.
    PartidaRegistrada mala = g.partida;
    // The modulo keeps the altered winner a valid seat, 4 becoming 0, so the record breaks the
    // rules of play and not the range of seats.
    mala.manos[2].ganadores[0] = (mala.manos[2].ganadores[0] + 1) % 5;
    TVentanaRepeticion v(mala, g.fichero, g.carpeta.Path(), "", nullptr, ZANFARO_GAME_DIR);
    // This is the end of the third deal, past the altered first trick, so rebuilding the step has
    // to meet the fault.
    v.Recorrido().Ir({2, 3});
    v.Mostrar();
    TJuego j(GeneradorFijo(0));
    EXPECT_FALSE(visor::MontarPaso(mala, {2, 3}, j).bien);
}

TEST(DesdeAqui, APositionHoldsTheDealAsPlayedUpToTheTrick) {
    Grabada g;
    // The arguments are a zero-based deal and the one-based trick to be played next: index 4 is
    // deal 5, and trick 3 means two tricks are already down.
    const auto pos = visor::PosicionDesde(g.partida, 4, 3, NivelOrdenador::Fuerte);
    ASSERT_TRUE(pos);
    EXPECT_EQ(ErrorDePartida(*pos), "");
    EXPECT_EQ(pos->mano, 5);
    EXPECT_EQ(pos->nivel, NivelOrdenador::Fuerte);
    EXPECT_TRUE(pos->asientos[g.partida.yo].persona);
    ASSERT_EQ(pos->hechas.size(), 4u);
    EXPECT_EQ(pos->hechas[3].puntos, g.partida.manos[3].puntos);
    // Hands are held as dealt, five cards each, although two have been played; the played ones are
    // found among the moves.
    for (int s = 0; s < 5; ++s) EXPECT_EQ(pos->cartas[s].size(), 5u);
    int pujas = 0, cartas = 0;
    for (const auto& m : pos->movimientos) {
        pujas += m.tipo == JugadaGuardada::Tipo::Puja;
        cartas += m.tipo == JugadaGuardada::Tipo::Carta;
    }
    EXPECT_EQ(pujas, 5);
    EXPECT_EQ(cartas, 10);  // tricks 1 and 2
    // Its text reads back as written (what the server reads).
    const LecturaPartida l = DecodificarPartida(CodificarPartida(*pos));
    EXPECT_EQ(l.estado, LecturaPartida::Estado::Correcta) << l.motivo;
    // An auction deal, with the trump chosen among the moves.
    const auto subasta = visor::PosicionDesde(g.partida, 18, 2, NivelOrdenador::Medio);
    ASSERT_TRUE(subasta);
    EXPECT_EQ(ErrorDePartida(*subasta), "");
    // A network record has not every hand.
    PartidaRegistrada red = g.partida;
    red.en_red = true;
    std::string motivo;
    EXPECT_FALSE(visor::PosicionDesde(red, 4, 3, NivelOrdenador::Medio, &motivo));
    EXPECT_FALSE(motivo.empty());
    EXPECT_FALSE(visor::PosicionDesde(g.partida, 4, 6, NivelOrdenador::Medio));
}

TEST(Estadisticas, FiguresByLevelAndKindOfDeal) {
    Grabada a(1), b(2);
    PartidaRegistrada sinAcabar = b.partida;
    sinAcabar.final.reset();
    sinAcabar.manos.resize(3);
    sinAcabar.nivel = "fuerte";
    // The luck function gives NaN, meaning no figure, for odd indices. A full game then counts
    // indices 0, 2, ... 26, which is 14 deals, and the three-deal game counts 0 and 2.
    const auto e = visor::CalcularEstadisticas({b.partida, a.partida, sinAcabar},
                                               [](const PartidaRegistrada& p, std::size_t i) {
                                                   return i % 2 ? std::nan("") : p.manos[i].numero;
                                               });
    EXPECT_EQ(e.total.partidas, 2);
    EXPECT_EQ(e.total.manos, 27 + 27 + 3);
    EXPECT_EQ(e.porNivel.at("basico").partidas, 2);
    // `at` throws on a missing key, so a level needs its entry even when none of its games was
    // finished.
    EXPECT_EQ(e.porNivel.at("fuerte").partidas, 0);
    EXPECT_EQ(e.porNivel.at("fuerte").manos, 3);
    EXPECT_EQ(e.porTipo.at("indios").manos, 10);
    EXPECT_EQ(e.porTipo.at("subastada").manos, 10);
    // The 57 deals less 10 and 10 leave 37: 17 from each full game and the three of the unfinished
    // one.
    EXPECT_EQ(e.porTipo.at("normal").manos + e.porTipo.at("de ocho").manos, 37);
    long puntos = 0;
    for (const auto& r : e.evolucion) puntos += r.puntos;
    EXPECT_EQ(puntos, a.totales[0] + b.totales[0]);
    // Scores stored with a deal are running totals, so the unfinished game adds the one after its
    // last deal, not a sum over its deals.
    EXPECT_EQ(e.total.puntos, a.totales[0] + b.totales[0] + sinAcabar.manos[2].puntos[0]);
    EXPECT_EQ(e.total.manosSuerte, 14 + 14 + 2);
    ASSERT_EQ(e.evolucion.size(), 2u);
    int ganadas = 0;
    for (const auto& r : e.evolucion) {
        EXPECT_GE(r.puesto, 1);
        EXPECT_LE(r.puesto, 5);
        ganadas += r.puesto == 1;
    }
    EXPECT_EQ(e.total.ganadas, ganadas);
}

TEST(Estadisticas, ThePageReadsEveryRecordOfTheFolderAndAddsTheLuck) {
    support::TempFolder c;
    int totales[5];
    for (std::uint64_t semilla = 1; semilla <= 6; ++semilla)
        prueba::GrabarPartidaSembrada(c.Path(), semilla, totales);
    std::ofstream(c.Path() / "partida-99999999-999999.zfh") << "basura\n";
    TPaginaEstadisticas pagina(c.Path());
    EXPECT_EQ(pagina.Figuras().total.partidas, 6);
    EXPECT_FALSE(pagina.ConSuerte());
    pagina.show();
    // Waits up to 600 rounds of 50 ms, about 30 seconds, and stops as soon as the luck is in. No
    // event loop runs here, so the page's events are handled by hand.
    for (int i = 0; i < 600 && !pagina.ConSuerte(); ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    ASSERT_TRUE(pagina.ConSuerte());
    EXPECT_EQ(pagina.Figuras().total.partidas, 6);
    EXPECT_GT(pagina.Figuras().total.manosSuerte, 6 * 20);
    if (const QByteArray d = qgetenv("ZANFARO_CAPTURAS"); !d.isEmpty())
        pagina.grab().save(QString(d) + "/estadisticas.png");
}
