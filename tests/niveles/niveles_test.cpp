// The computer levels: their names, and a short seeded tournament of each whose play is
// pinned by a signature, so that a change to a level's play is always deliberate.
#include <gtest/gtest.h>

#include "engine/niveles/fuerte.h"
#include "tests/niveles/torneo.h"

namespace {

TEST(Levels, NamesReadBackAndUnknownOnesAreRefused) {
    for (NivelOrdenador n : {NivelOrdenador::Basico, NivelOrdenador::Medio, NivelOrdenador::Fuerte})
        EXPECT_EQ(LeerNivel(NombreNivel(n)), n);
    EXPECT_FALSE(LeerNivel("Fuerte"));
    EXPECT_FALSE(LeerNivel(""));
    EXPECT_EQ(NivelPorDefecto, NivelOrdenador::Medio);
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
        {"medio", [] { return CrearJugador(NivelOrdenador::Medio); }, 1, 3, 0xe4ab11622520e322ull},
        {"fuerte",
         [] {
             // Few samples and no time limit: the same play on any machine and build.
             return std::make_unique<niveles::JugadorFuerte>(niveles::ParametrosFuerte{40, 1e9});
         },
         1, 1, 0xa33b3642507d3358ull},
    };
    for (const Caso& c : casos) {
        const auto semillas = torneo::Jugar(c.desde, c.hasta, c.fabrica, 2);
        for (const auto& s : semillas) ASSERT_EQ(s.error, "") << c.nombre;
        EXPECT_EQ(torneo::Firma(semillas), c.firma)
            << c.nombre << std::hex << " got " << torneo::Firma(semillas);
    }
}

}  // namespace
