// The server's computer level: from the preferences file of the data folder, "medio" when it
// says nothing usable, and the command line's --nivel over both.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "server/configuracion.h"
#include "server/opciones.h"
#include "settings/preferencias.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace zanfaro::server;

TEST(ServerLevel, ReadFromThePreferencesFileWithMedioByDefault) {
    const struct {
        const char* valor;  // nullptr: no preferences file at all
        NivelOrdenador esperado;
    } casos[] = {{nullptr, NivelOrdenador::Medio},
                 {"basico", NivelOrdenador::Basico},
                 {"fuerte", NivelOrdenador::Fuerte},
                 {"imposible", NivelOrdenador::Medio}};
    for (const auto& c : casos) {
        support::TempFolder dir;
        if (c.valor) {
            Preferencias p;
            p.Poner(ClaveNivel, c.valor);
            ASSERT_TRUE(EscribirPreferencias(dir.Path(), p));
        }
        ConfigMesa config;
        config.nivel = NivelOrdenador::Basico;
        LeerConfiguracion(dir.Path(), config);
        EXPECT_EQ(config.nivel, c.esperado) << (c.valor ? c.valor : "no file");
    }
}

TEST(ServerLevel, CommandLineOptionTakesOnlyTheThreeNames) {
    const auto fuerte = LeerLineaOrdenes({"0", "--nivel", "fuerte"});
    ASSERT_TRUE(fuerte);
    EXPECT_EQ(fuerte->nivel, NivelOrdenador::Fuerte);
    const auto ninguno = LeerLineaOrdenes({"0"});
    ASSERT_TRUE(ninguno);
    // Without the option the level stays empty rather than Medio, which tells "not given" from a
    // chosen level.
    EXPECT_FALSE(ninguno->nivel);
    // An unknown or missing name refuses the whole line; there is no fallback to a default as with
    // the preferences file.
    EXPECT_FALSE(LeerLineaOrdenes({"0", "--nivel", "experto"}));
    EXPECT_FALSE(LeerLineaOrdenes({"0", "--nivel"}));
}

}  // namespace
