// A recorded game played again through the engine: the same tricks and points, the table
// at any trick, and a record that breaks the rules found out.
#include "historial/reproduccion.h"

#include <gtest/gtest.h>

#include "historial/formato_historial.h"
#include "tests/historial/partidas_prueba.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

using namespace zanfaro::historial;

// Each seed goes the whole way round: played, written, read back and replayed. The totals come
// straight from the engine that played, so they also catch an error made while writing or reading.
TEST(ReproduccionHistorial, SeededGamesReplayToTheSameScores) {
    for (std::uint64_t semilla : {1u, 2u, 3u}) {
        support::TempFolder c;
        int totales[5];
        const Lectura l =
            LeerFicheroHistorial(prueba::GrabarPartidaSembrada(c.Path(), semilla, totales));
        ASSERT_EQ(l.estado, EstadoLectura::Bien) << l.motivo;
        ASSERT_EQ(l.partida.manos.size(), 27u);
        const Comprobacion r = ComprobarPartida(l.partida);
        EXPECT_TRUE(r.bien) << semilla << ": " << r.motivo;
        for (int s = 0; s < 5; ++s) EXPECT_EQ(l.partida.manos.back().puntos[s], totales[s]);
    }
}

// Empties the hands of seats 1 to 4 and clears their known flags to match, then passes the record
// through text again. For those seats the check has only the played cards to go on.
TEST(ReproduccionHistorial, NetworkRecordsReplayFromThePlayedCards) {
    support::TempFolder c;
    int totales[5];
    PartidaRegistrada p =
        LeerFicheroHistorial(prueba::GrabarPartidaSembrada(c.Path(), 4, totales)).partida;
    for (auto& m : p.manos)
        for (int s = 1; s < 5; ++s) {
            m.conocida[s] = false;
            m.manos[s].clear();
        }
    const Lectura l = LeerHistorial(TextoPartida(p));
    ASSERT_EQ(l.estado, EstadoLectura::Bien) << l.motivo;
    EXPECT_TRUE(ComprobarPartida(l.partida).bien) << ComprobarPartida(l.partida).motivo;
}

TEST(ReproduccionHistorial, TableAtATrick) {
    support::TempFolder c;
    int totales[5];
    const PartidaRegistrada p =
        LeerFicheroHistorial(prueba::GrabarPartidaSembrada(c.Path(), 5, totales)).partida;
    TJuego j(GeneradorFijo(0));
    ASSERT_TRUE(PonerEnBaza(p, 4, 3, j));  // deal 5, before trick 3
    EXPECT_EQ(j.num_partida, 5);
    EXPECT_EQ(j.Baza, 3);
    int enMano = 0, hechas = 0;
    for (int s = 0; s < 5; ++s) {
        for (const auto& k : j.PJugador[s]->carta) enMano += k.hay();
        // A negative count is taken as zero, so that a seat without tricks cannot lower the sum.
        hechas += std::max(j.PJugador[s]->hechas, 0);
        // Index 4 in score is deal 4, which is manos[3]: the points standing before deal 5 is
        // scored.
        EXPECT_EQ(j.PJugador[s]->score[4], p.manos[3].puntos[s]);
    }
    // Deal 5 gives five cards to each seat; after two tricks each holds 3, so 15 remain.
    EXPECT_EQ(enMano, 5 * 3);
    EXPECT_EQ(hechas, 2);
    EXPECT_EQ(j.PrimerTirador, p.manos[4].ganadores[1]);
    EXPECT_TRUE(j.CartasCuadran());
    // Deal 5 has five tricks, so position 6 would be its end and 7 is out of range. The 27 deals
    // have indexes 0 to 26, so 27 is refused too.
    EXPECT_FALSE(PonerEnBaza(p, 4, 7, j));
    EXPECT_FALSE(PonerEnBaza(p, 27, 1, j));
}

TEST(ReproduccionHistorial, RuleBreaksAreFound) {
    const PartidaRegistrada bueno = prueba::PartidaCorta();
    ASSERT_TRUE(ComprobarPartida(bueno).bien) << ComprobarPartida(bueno).motivo;
    struct Caso {
        const char* que;
        void (*cambio)(ManoRegistrada&);
    };
    // Each change breaks one thing in a record just shown to be good. Plays 1 and 8 both belong to
    // seat 1, so swapping them keeps the turns right and breaks only the suit rule, while swapping
    // 0 and 1 makes the wrong seat lead.
    const Caso casos[] = {
        {"another winner", [](ManoRegistrada& m) { m.ganadores[0] = 2; }},
        {"points", [](ManoRegistrada& m) { m.puntos[1] += 5; }},
        {"tricks",
         [](ManoRegistrada& m) {
             // The sum is still 2, so only a count by seat finds this: seat 0 won the second
             // trick.
             m.hechas = {0, 0, 0, 2, 0};
         }},
        // Seat 1 holds Oros but discards a Espadas card.
        {"not following suit", [](ManoRegistrada& m) { std::swap(m.jugadas[1], m.jugadas[8]); }},
        {"out of turn", [](ManoRegistrada& m) { std::swap(m.jugadas[0], m.jugadas[1]); }},
        {"a trump that was not", [](ManoRegistrada& m) { m.pinta_palo = PaloBastos; }},
    };
    for (const Caso& c : casos) {
        PartidaRegistrada p = bueno;
        c.cambio(p.manos[0]);
        EXPECT_FALSE(ComprobarPartida(p).bien) << c.que;
    }
}
