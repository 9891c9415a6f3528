// The computer levels: their names, and a short seeded tournament of each whose play is
// pinned by a signature, so that a change to a level's play is always deliberate.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/estrategia.h"
#include "engine/niveles/fuerte.h"
#include "engine/niveles/modelo_rival.h"
#include "engine/niveles/muestreo.h"
#include "tests/niveles/torneo.h"

namespace {

// Deal 1 of a game, of `cartas` cards, dealt by `repartidor`.
void RepartirPrimera(TJuego& j, int cartas, int repartidor) {
    j.num_partida = 1;
    j.num_cartas[1] = cartas;
    j.repartidor = repartidor;
    j.Resetear();
    j.AsignarCartas();
}

// The next n cards played by the basic rule, each trick closed as it completes.
void JugarBasicas(TJuego& j, int n) {
    for (int k = 0; k < n; ++k) {
        const int s = (j.PrimerTirador + j.indice) % NumAsientos;
        j.JugarCarta(s, ElegirCartaOrdenador(j, s));
        if (j.indice == NumAsientos) j.CerrarBaza();
    }
}

TEST(Levels, NamesReadBackAndUnknownOnesAreRefused) {
    for (NivelOrdenador n : {NivelOrdenador::Basico, NivelOrdenador::Medio, NivelOrdenador::Fuerte})
        EXPECT_EQ(LeerNivel(NombreNivel(n)), n);
    EXPECT_FALSE(LeerNivel("Fuerte"));
    EXPECT_FALSE(LeerNivel(""));
    EXPECT_EQ(NivelPorDefecto, NivelOrdenador::Medio);
}

// What a seat reads from the play is never contradicted by the real hands, and the deals
// drawn from it hold every seat to its card count and to what it cannot hold.
TEST(Sampling, KnowledgeFitsTheRealHandsAndDealsKeepIt) {
    long prohibidas = 0;
    for (int partida = 1; partida <= 300; ++partida) {
        TJuego j{GeneradorFijo(partida)};
        RepartirPrimera(j, 3 + partida % 6, partida % NumAsientos);
        for (auto& p : j.PJugador) p->pedidas = 1;
        const int jugadas = (partida * 7) % (NumAsientos * j.num_cartas[1]);
        JugarBasicas(j, jugadas);
        const int yo = partida % NumAsientos;
        const niveles::Conocimiento k = niveles::LeerConocimiento(j, yo);
        niveles::Mazo todas = 0;
        for (int s = 0; s < NumAsientos; ++s) {
            if (s == yo) continue;
            const niveles::Mazo real = niveles::ManoDe(*j.PJugador[s]);
            ASSERT_EQ(real & k.prohibidas[s], 0u) << "deal " << partida << " seat " << s;
            ASSERT_EQ(real & ~k.libres & ~niveles::BitDe(std::max(k.forzada, 0)), 0u);
            prohibidas += niveles::Cuenta(k.prohibidas[s] & k.libres);
        }
        niveles::Azar azar(partida);
        for (int muestra = 0; muestra < 20; ++muestra) {
            niveles::Mazo manos[NumAsientos] = {};
            niveles::Repartir(k, azar, manos);
            todas = 0;
            for (int s = 0; s < NumAsientos; ++s) {
                if (s == yo) continue;
                ASSERT_EQ(niveles::Cuenta(manos[s]), k.cuantas[s]);
                ASSERT_EQ(manos[s] & todas, 0u);
                EXPECT_EQ(manos[s] & k.prohibidas[s], 0u) << "deal " << partida;
                todas |= manos[s];
            }
            if (k.forzada != niveles::SinCarta) {
                EXPECT_TRUE(manos[k.duenoForzada] & niveles::BitDe(k.forzada));
            }
        }
    }
    EXPECT_GT(prohibidas, 1000);  // the play did tell something
}

// Read back through the basic card rule over card sets, the real hands explain every card
// the basic seats played, and a hand with a card moved elsewhere does not.
TEST(Sampling, TheBasicRuleExplainsTheCardsBasicSeatsPlayed) {
    constexpr double Factor = 0.5;
    niveles::Trabajo trabajo;
    int leidas = 0, delatadas = 0;
    for (int partida = 1; partida <= 200; ++partida) {
        TJuego j{GeneradorFijo(partida + 1000)};
        RepartirPrimera(j, 3 + partida % 6, partida % NumAsientos);
        for (auto& p : j.PJugador) p->pedidas = partida % 3;
        const int jugadas = (partida * 7) % (NumAsientos * j.num_cartas[1]);
        JugarBasicas(j, jugadas);
        const int yo = partida % NumAsientos;
        niveles::ManoBits m = niveles::DesdeJuego(j);
        ASSERT_EQ(niveles::PesoCartasJugadas(j, m, yo, Factor, trabajo), 1.0) << "deal " << partida;
        ++leidas;
        // Swap a card of a seat that has played with one of another seat's.
        const int a = (yo + 1) % NumAsientos, b = (yo + 2) % NumAsientos;
        if (!m.mano[a] || !m.mano[b] || jugadas < NumAsientos) continue;
        const niveles::Mazo x = niveles::BitDe(niveles::MasAlta(m.mano[a]));
        const niveles::Mazo y = niveles::BitDe(niveles::MasBaja(m.mano[b]));
        m.mano[a] ^= x | y;
        m.mano[b] ^= x | y;
        delatadas += niveles::PesoCartasJugadas(j, m, yo, Factor, trabajo) < 1.0;
    }
    EXPECT_EQ(leidas, 200);
    EXPECT_GT(delatadas, 20);
}

// Solving a deal for one seat is never worse for it than playing on by any of the rules, and
// it finds better ways often enough to matter.
TEST(PlayOuts, TheSolvedDealIsNeverWorseThanTheRules) {
    using niveles::ReglaJuego;
    int mejores = 0;
    niveles::Trabajo trabajo;
    for (int partida = 1; partida <= 200; ++partida) {
        TJuego j{GeneradorFijo(partida + 2000)};
        RepartirPrimera(j, 2 + partida % 5, partida % NumAsientos);
        for (int s = 0; s < NumAsientos; ++s) j.PJugador[s]->pedidas = (partida + s) % 3;
        JugarBasicas(j, partida % NumAsientos);  // less than a trick
        const int yo = (partida * 3) % NumAsientos;
        niveles::ManoBits m = niveles::DesdeJuego(j);
        niveles::ManoBits exacta = m;
        const int solucion = niveles::PuntosExactos(exacta, yo, trabajo);
        int mejorRegla = std::numeric_limits<int>::min();
        for (ReglaJuego r : {ReglaJuego::Basica, ReglaJuego::Mejor, ReglaJuego::Vidente}) {
            niveles::ManoBits x = m;
            x.regla[yo] = r;
            niveles::JugarHastaElFinal(x, trabajo);
            const int puntos = niveles::PuntosAsiento(x.pedidas, x.hechas, x.triunfo, yo);
            ASSERT_GE(solucion, puntos) << "deal " << partida;
            mejorRegla = std::max(mejorRegla, puntos);
        }
        mejores += solucion > mejorRegla;
    }
    EXPECT_GE(mejores, 3);
}

struct Caso {
    const char* nombre;
    torneo::Fabrica fabrica;
    uint64_t desde, hasta;
    uint64_t firma;
};

TEST(Levels, SeededTournamentsKeepTheirSignature) {
    const Caso casos[] = {
        {"basico", [] { return CrearJugador(NivelOrdenador::Basico); }, 1, 3,
         0x71abbeec3be3c106ull},
        {"medio", [] { return CrearJugador(NivelOrdenador::Medio); }, 1, 3, 0xf28fb5235298b66dull},
        {"fuerte",
         [] {
             // Few samples and no time limit: the same play on any machine and build.
             return std::make_unique<niveles::JugadorFuerte>(
                 niveles::ParametrosFuerte{40, 20, 1e9});
         },
         1, 3, 0x6564e4e27347cedfull},
        {"fuerte cut short by its work budget",
         [] {
             // The budget stops most decisions early, at the same sample on every run.
             niveles::ParametrosFuerte p{300, 300, 1e9};
             p.presupuestoCartas = 20'000;
             return std::make_unique<niveles::JugadorFuerte>(p);
         },
         1, 2, 0xdbba6842823f3a33ull},
    };
    for (const Caso& c : casos) {
        const auto semillas = torneo::Jugar(c.desde, c.hasta, c.fabrica, 2);
        for (const auto& s : semillas) ASSERT_EQ(s.error, "") << c.nombre;
        EXPECT_EQ(torneo::Firma(semillas), c.firma)
            << c.nombre << std::hex << " got " << torneo::Firma(semillas);
    }
}

}  // namespace
