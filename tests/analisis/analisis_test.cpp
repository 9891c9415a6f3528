// The coach: a recorded deal played again gives, at each of the player's decisions, exactly
// what the strong level weighed at the table, whether or not the other hands are in the
// record; losses and the summary line; damaged records stop the replay at the fault.
#include "analisis/analisis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analisis/desde_historial.h"
#include "historial/formato_historial.h"
#include "tests/analisis/partida_vista.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

using analisis::AnalisisMano;
using analisis::ManoVista;
using analisis::TipoDecision;
using niveles::BitDe;
using niveles::IndiceCarta;

constexpr double Cerca = 1e-9;

void ExpectIguales(const niveles::Valoracion& a, const niveles::Valoracion& b) {
    EXPECT_EQ(a.opciones, b.opciones);
    EXPECT_EQ(a.elegida, b.elegida);
    EXPECT_EQ(a.muestras, b.muestras);
    EXPECT_EQ(a.trabajo.cartas, b.trabajo.cartas);
    for (niveles::Mazo r = a.opciones; r; r &= r - 1)
        EXPECT_EQ(a.puntos[niveles::MasBaja(r)], b.puntos[niveles::MasBaja(r)]);
}

// What a network client records: its own hand, and the others' only in an Indios deal.
ManoVista SinManosAjenas(ManoVista v, int yo) {
    if (v.letra == FormatoIndios) return v;
    for (int s = 0; s < NumAsientos; ++s)
        if (s != yo) v.manos[s] = 0;
    return v;
}

TEST(Coach, FiguresFromTheRecordAreWhatTheSeatWeighedAtTheTable) {
    constexpr int Yo = 2;
    const auto manos = partida_vista::Jugar(7, Yo, true, NivelOrdenador::Medio);
    ASSERT_EQ(manos.size(), 27u);
    int decisiones = 0;
    for (const auto& mano : manos) {
        for (const ManoVista& v : {mano.vista, SinManosAjenas(mano.vista, Yo)}) {
            const AnalisisMano a = analisis::AnalizarMano(v, Yo);
            ASSERT_TRUE(a.completa) << "deal " << v.numero;
            std::size_t k = 0;
            for (const auto& d : a.decisiones) {
                if (d.Forzada()) {
                    EXPECT_EQ(d.perdidos, 0);
                    continue;
                }
                ASSERT_LT(k, mano.juzgadas.size()) << "deal " << v.numero;
                const auto& j = mano.juzgadas[k++];
                EXPECT_EQ(d.momento.tipo, j.momento.tipo) << "deal " << v.numero;
                EXPECT_EQ(d.momento.respuesta, j.momento.respuesta);
                EXPECT_EQ(d.momento.baza, j.momento.baza);
                ExpectIguales(d.valoracion, j.valoracion);
                EXPECT_GE(d.perdidos, 0);
                ++decisiones;
            }
            EXPECT_EQ(k, mano.juzgadas.size()) << "deal " << v.numero;
        }
    }
    EXPECT_GT(decisiones, 100);
}

// The coach reads the record file the client writes: a whole game written and read back gives
// the same judgement of every deal, in a local game and in a network one (own hand only).
TEST(Coach, TheRecordFileGivesTheSameJudgement) {
    constexpr int Yo = 3;
    const auto manos = partida_vista::Jugar(11, Yo, false, NivelOrdenador::Medio);
    for (const bool enRed : {false, true}) {
        support::TempFolder carpeta;
        const auto fichero = partida_vista::Grabar(manos, Yo, enRed, carpeta.Path());
        ASSERT_FALSE(fichero.empty());
        const auto lectura = zanfaro::historial::LeerFicheroHistorial(fichero);
        ASSERT_EQ(lectura.estado, zanfaro::historial::EstadoLectura::Bien) << lectura.motivo;
        ASSERT_EQ(lectura.partida.manos.size(), manos.size());
        std::vector<AnalisisMano> directas, registradas;
        for (std::size_t i = 0; i < manos.size(); ++i) {
            directas.push_back(analisis::AnalizarMano(SinManosAjenas(manos[i].vista, Yo), Yo));
            registradas.push_back(analisis::AnalizarManoRegistrada(lectura.partida, i));
            ASSERT_TRUE(registradas.back().completa) << "deal " << i + 1;
            EXPECT_EQ(registradas.back().decisiones.size(), directas.back().decisiones.size());
        }
        EXPECT_EQ(partida_vista::Firma(registradas), partida_vista::Firma(directas)) << enRed;
        const double esperados = analisis::PuntosEsperadosEnMano(lectura.partida, 7);
        EXPECT_EQ(esperados, analisis::PuntosEsperados(manos[7].vista, Yo));
        EXPECT_FALSE(std::isnan(esperados));
    }
}

constexpr int As = 9, Tres = 8, Dos = 0;

// A deal of two cards, oros trumps, seat 0 leading and seat 4 the player.
ManoVista DosCartas(int otra, std::vector<analisis::PujaVista> pujas,
                    std::vector<analisis::CartaVista> jugadas) {
    ManoVista v;
    v.numero = 2;
    v.letra = '2';
    v.cartas = 2;
    v.repartidor = 4;
    v.pinta.palo = PaloOros;
    v.pinta.numero = 3;
    const int manos[NumAsientos][2] = {
        {IndiceCarta(PaloCopas, As), IndiceCarta(PaloEspadas, Dos)},
        {IndiceCarta(PaloCopas, 1), IndiceCarta(PaloOros, 4)},
        {IndiceCarta(PaloCopas, 2), IndiceCarta(PaloBastos, 5)},
        {IndiceCarta(PaloCopas, 3), IndiceCarta(PaloOros, 6)},
        {IndiceCarta(PaloOros, As), IndiceCarta(PaloOros, otra)},
    };
    for (int s = 0; s < NumAsientos; ++s) v.manos[s] = BitDe(manos[s][0]) | BitDe(manos[s][1]);
    v.pujas = std::move(pujas);
    v.jugadas = std::move(jugadas);
    return v;
}

const std::vector<analisis::CartaVista> PrimeraBaza = {{0, IndiceCarta(PaloCopas, As)},
                                                       {1, IndiceCarta(PaloCopas, 1)},
                                                       {2, IndiceCarta(PaloCopas, 2)},
                                                       {3, IndiceCarta(PaloCopas, 3)}};

// Holding the top two trumps, two tricks are sure: the hand promises the 40 points of that
// bid, and a bid of none gives away 60 of them.
TEST(Coach, ABidJudgedAgainstTheSureOne) {
    const ManoVista v = DosCartas(Tres, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {});
    EXPECT_NEAR(analisis::PuntosEsperados(v, 4), 40, Cerca);
    const AnalisisMano a = analisis::AnalizarMano(v, 4);
    ASSERT_EQ(a.decisiones.size(), 1u);
    EXPECT_EQ(a.decisiones[0].mejor, 2);
    EXPECT_NEAR(a.perdidosPuja, 60, Cerca);
    EXPECT_EQ(a.perdidosJuego, 0);
    EXPECT_EQ(analisis::Resumen("esta mano", a.perdidosPuja, a.perdidosJuego),
              "esta mano: \u221260 en la puja, 0 en el juego");
}

// Needing both tricks, trumping with the ace throws the sure last trick away; the two does
// not. The last card is forced and not weighed.
TEST(Coach, ACardJudgedAgainstTheBestOne) {
    const int dos = IndiceCarta(PaloOros, Dos), as = IndiceCarta(PaloOros, As);
    struct Caso {
        int jugada, otra;
        bool pierde;
    };
    for (const Caso c : {Caso{as, dos, true}, Caso{dos, as, false}}) {
        auto jugadas = PrimeraBaza;
        jugadas.push_back({4, c.jugada});
        jugadas.push_back({4, c.otra});
        for (auto x : {analisis::CartaVista{0, IndiceCarta(PaloEspadas, Dos)},
                       {1, IndiceCarta(PaloOros, 4)},
                       {2, IndiceCarta(PaloBastos, 5)},
                       {3, IndiceCarta(PaloOros, 6)}})
            jugadas.push_back(x);
        const ManoVista v = DosCartas(Dos, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 2}}, jugadas);
        const AnalisisMano a = analisis::AnalizarMano(v, 4);
        ASSERT_TRUE(a.completa);
        ASSERT_EQ(a.decisiones.size(), 3u);
        const auto& carta = a.decisiones[1];
        EXPECT_EQ(carta.momento.baza, 1);
        EXPECT_EQ(carta.mejor, dos);
        EXPECT_NEAR(carta.valoracion.puntos[dos], 40, Cerca);
        EXPECT_EQ(carta.perdidos > 10, c.pierde) << carta.perdidos;
        EXPECT_TRUE(a.decisiones[2].Forzada());
        EXPECT_DOUBLE_EQ(a.perdidosJuego, carta.perdidos);
    }
}

// On a deal in play, the hint is the strong level's answer at the player's turn, and there is
// none while another seat is to play.
TEST(Coach, TheHintAtThePlayersTurn) {
    const std::vector<analisis::PujaVista> pujas = {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 2}};
    struct Caso {
        std::size_t pujas, cartas;
        bool hay;
        TipoDecision tipo;
        int respuesta;
    };
    const Caso casos[] = {
        // The ace of trumps takes a trick: no tricks is a sure loss, two is forbidden here.
        {4, 0, true, TipoDecision::Puja, 1},
        {5, 3, false, TipoDecision::Carta, -1},
        {5, 4, true, TipoDecision::Carta, IndiceCarta(PaloOros, Dos)},
    };
    for (const Caso& c : casos) {
        const std::vector<analisis::PujaVista> hechas(pujas.begin(), pujas.begin() + c.pujas);
        std::vector<analisis::CartaVista> jugadas(PrimeraBaza.begin(),
                                                  PrimeraBaza.begin() + c.cartas);
        ManoVista v = DosCartas(Dos, hechas, jugadas);
        if (c.pujas == 4) v.pujas[0].puja = 0;  // the last bid may not make the total two
        const auto pista = analisis::Pista(v, 4);
        ASSERT_EQ(pista.has_value(), c.hay) << c.pujas << " " << c.cartas;
        if (!c.hay) continue;
        EXPECT_EQ(pista->tipo, c.tipo);
        EXPECT_EQ(pista->respuesta, c.respuesta);
    }
}

// A damaged record is played up to its fault and no further; one cut short is played as far
// as it goes.
TEST(Coach, DamagedRecordsStopAtTheFault) {
    const auto manos = partida_vista::Jugar(3, 1, false, NivelOrdenador::Basico);
    const ManoVista buena = manos[5].vista;  // six cards
    struct Caso {
        const char* que;
        void (*danar)(ManoVista&);
        bool completa;
        std::size_t decisiones;
    };
    const Caso casos[] = {
        {"intact", [](ManoVista&) {}, true, 7},
        {"cut after two tricks", [](ManoVista& v) { v.jugadas.resize(10); }, true, 3},
        {"no cards", [](ManoVista& v) { v.jugadas.clear(); }, true, 1},
        {"a bid out of turn", [](ManoVista& v) { std::swap(v.pujas[0], v.pujas[1]); }, false, 0},
        {"a card not in its hand", [](ManoVista& v) { v.jugadas[12].carta = v.jugadas[0].carta; },
         false, 0},
        {"a card out of turn", [](ManoVista& v) { std::swap(v.jugadas[11], v.jugadas[12]); }, false,
         4},
        {"the player's hand unknown", [](ManoVista& v) { v.manos[1] = 0; }, false, 0},
        {"two hands sharing a card",
         [](ManoVista& v) { v.manos[0] |= niveles::BitDe(niveles::MasBaja(v.manos[2])); }, false,
         0},
        {"no such deal", [](ManoVista& v) { v.numero = 40; }, false, 0},
    };
    for (const Caso& c : casos) {
        ManoVista v = buena;
        c.danar(v);
        const AnalisisMano a = analisis::AnalizarMano(v, 1);
        EXPECT_EQ(a.completa, c.completa) << c.que;
        EXPECT_EQ(a.decisiones.size(), c.decisiones) << c.que;
    }
}

// The coach's judgement of seed 1's game, as bench_coach --seeds 1 prints it: a change that
// should leave the analysis alone leaves this.
TEST(Coach, TheBenchGameKeepsItsSignature) {
    constexpr int Yo = 1;  // the bench's player for seed 1
    std::vector<AnalisisMano> juzgadas;
    for (const auto& m : partida_vista::Jugar(1, Yo, false, NivelOrdenador::Medio))
        juzgadas.push_back(analisis::AnalizarMano(SinManosAjenas(m.vista, Yo), Yo));
    const uint64_t firma = partida_vista::Firma(juzgadas);
    EXPECT_EQ(firma, 0x06bd55453568fe82ull) << std::hex << firma;
}

TEST(Coach, SummaryLines) {
    struct Caso {
        double puja, juego;
        const char* linea;
    };
    for (const Caso c : {Caso{7.2, 2.6, "esta mano: \u22127 en la puja, \u22123 en el juego"},
                         Caso{0.4, 0, "esta mano: 0 en la puja, 0 en el juego"}})
        EXPECT_EQ(analisis::Resumen("esta mano", c.puja, c.juego), c.linea);
}

}  // namespace
