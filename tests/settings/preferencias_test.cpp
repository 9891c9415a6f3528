/*
 * Checks the key=value preferences text and the order in which the data folder is chosen. One test
 * decodes a text in memory, one writes to a temporary folder and reads back, and the last changes
 * environment variables and the current folder before asking for the path. Those belong to the
 * whole process, so they are put back at the end.
 */
#include "settings/preferencias.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "settings/carpeta_datos.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed at the end of the test.
// Sets an environment variable for one scope and puts the old value back.
struct VariableTemporal {
    std::string nombre;
    // Empty when the variable was unset, so that the destructor unsets it again instead of leaving
    // it set to an empty string.
    std::optional<std::string> antes;
    VariableTemporal(const char* n, const char* valor) : nombre(n) {
        if (const char* v = std::getenv(n)) antes = v;
        valor ? ::setenv(n, valor, 1) : ::unsetenv(n);
    }
    ~VariableTemporal() {
        antes ? ::setenv(nombre.c_str(), antes->c_str(), 1) : ::unsetenv(nombre.c_str());
    }
};

}  // namespace

TEST(Preferences, ReadsKeysSkipsJunkAndKeepsUnknownKeys) {
    const auto p =
        DecodificarPreferencias("# c\n nivel = fuerte \r\nsin igual\n=x\nfutura=7\nsi=1\n");
    EXPECT_EQ(p.Texto("nivel", "medio"), "fuerte");
    EXPECT_EQ(p.Texto("futura", ""), "7");
    EXPECT_EQ(p.Texto("falta", "medio"), "medio");
    EXPECT_TRUE(p.Si("si", false));
    EXPECT_TRUE(p.Si("nivel", true));  // not a yes/no value: the default holds
    // nivel, futura and si remain; the # line, the line without '=' and the one with an empty key
    // add nothing.
    EXPECT_EQ(p.valores.size(), 3u);
}

TEST(Preferences, WriteThenReadGivesTheSameValues) {
    support::TempFolder carpeta;
    EXPECT_TRUE(LeerPreferencias(carpeta.Path()).valores.empty());
    Preferencias p;
    p.Poner("nivel", "basico");
    p.PonerSi("eventos", false);
    ASSERT_TRUE(EscribirPreferencias(carpeta.Path(), p));
    EXPECT_EQ(LeerPreferencias(carpeta.Path()).valores, p.valores);
    EXPECT_FALSE(EscribirPreferencias(carpeta.Path() / "falta", p));
}

TEST(DataFolderPath, NamedFolderThenOldFilesInCurrentFolderThenPerUserFolder) {
    support::TempFolder carpeta;
    const fs::path antes = fs::current_path();
    fs::current_path(carpeta.Path());
    {
        VariableTemporal datos(kVariableCarpetaDatos, nullptr);
        VariableTemporal xdg("XDG_DATA_HOME", (carpeta.Path() / "xdg").c_str());
        EXPECT_EQ(CarpetaDatos(), carpeta.Path() / "xdg" / "zanfaro4");
        {
            // A relative XDG_DATA_HOME is passed over, so the path is built from HOME. Both
            // variables go back at the inner brace.
            VariableTemporal relativo("XDG_DATA_HOME", "relativo");
            VariableTemporal casa("HOME", (carpeta.Path() / "casa").c_str());
            EXPECT_EQ(CarpetaDatos(), carpeta.Path() / "casa" / ".local" / "share" / "zanfaro4");
        }
        // The old file in the current folder now outranks XDG_DATA_HOME, which is still set.
        std::ofstream(carpeta.Path() / "CUADVIR.ZFR") << "x";
        EXPECT_EQ(CarpetaDatos(), carpeta.Path());
        VariableTemporal nombrada(kVariableCarpetaDatos, "/otra/parte");
        EXPECT_EQ(CarpetaDatos(), fs::path("/otra/parte"));
    }
    EXPECT_TRUE(PrepararCarpetaDatos(carpeta.Path() / "a" / "b"));
    fs::current_path(antes);
}
