// The settings file and the notebook over damaged bytes: the readers never
// read past what is there, a damaged file is reported or read in part, and
// the graph of a damaged sheet stays inside its area.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "notebook/cuaderno.h"
#include "notebook/grafica.h"
#include "settings/zfr4data.h"
#include "tests/robustness/mutations.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace zanfaro::robustez {
namespace {

namespace fs = std::filesystem;

std::string ComoTexto(const std::vector<std::uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

void CompruebaDatos(const LecturaDatos& l) {
    if (l.estado != EstadoDatos::Correcto) return;
    const DatosZfr4& d = l.datos;
    EXPECT_LE(d.nombre.size(), 7u);
    EXPECT_LE(d.formato.size(), 27u);
    for (const std::string& j : d.jugadores) {
        EXPECT_LE(j.size(), 7u);
    }
    EXPECT_LE(d.servidorIRC.size(), 255u);
}

TEST(MutatedFiles, SettingsReaderOverDamagedBytes) {
    DatosZfr4 base = DatosOriginales();
    base.servidorIRC = std::string(255, 's');
    const std::string valido = ComoTexto(CodificarDatos(base));
    const std::string vacio = ComoTexto(CodificarDatos(DatosZfr4{}));
    SeededRandom a(0xda7a0001);
    for (int i = 0; i < 5000 && !HasFailure(); ++i) {
        std::string t = a.OneIn() ? valido : vacio;
        const int veces = 1 + static_cast<int>(a.Below(5));
        for (int k = 0; k < veces; ++k) MutateText(a, t);
        // The exact size, in a buffer of its own: the sanitizer sees any read past it.
        std::vector<std::uint8_t> bytes(t.begin(), t.end());
        for (int campo = 0; campo <= static_cast<int>(CampoDatos::PuertoIRC); ++campo)
            CompruebaDatos(DecodificarDatos(bytes, static_cast<CampoDatos>(campo)));
    }
}

// Name and server fields with no NUL in them read at the lengths the
// settings promise their readers (7 and 255), not the field's full width.
TEST(MutatedFiles, FieldsWithoutTheirNulAreCutToTheirLimits) {
    DatosZfr4 d = DatosOriginales();
    d.jugadores = {"UNO", "DOS"};
    std::vector<std::uint8_t> b = CodificarDatos(d);
    const std::size_t formato = 9 + d.formato.size() + 1;
    const std::size_t jugadores = formato + 4;
    const std::size_t servidor = jugadores + 2 * 9 + 5;
    std::fill_n(b.begin(), 9, 'N');
    std::fill_n(b.begin() + static_cast<long>(jugadores + 9), 9, 'J');
    std::fill_n(b.begin() + static_cast<long>(servidor), 256, 's');
    const LecturaDatos l = DecodificarDatos(b);
    ASSERT_EQ(l.estado, EstadoDatos::Correcto);
    EXPECT_EQ(l.datos.nombre, "NNNNNNN");
    EXPECT_EQ(l.datos.jugadores, (std::vector<std::string>{"UNO", "JJJJJJJ"}));
    EXPECT_EQ(l.datos.servidorIRC, std::string(255, 's'));
    EXPECT_EQ(l.datos.tipoConexion, d.tipoConexion);
}

// The file on disk: truncated at every length, and as a folder.
TEST(MutatedFiles, SettingsFileTruncatedAtEveryLength) {
    support::TempFolder dir("zfr4-rob-datos");
    const std::string valido = ComoTexto(CodificarDatos(DatosOriginales()));
    for (std::size_t n = 0; n <= valido.size(); ++n) {
        support::WriteFile(dir.Path() / kFicheroDatos, valido.substr(0, n));
        const LecturaDatos l = LeerDatos(dir.Path());
        CompruebaDatos(l);
        if (n < valido.size()) {
            EXPECT_NE(l.estado, EstadoDatos::Correcto) << n;
        }
    }
    fs::remove(dir.Path() / kFicheroDatos);
    fs::create_directory(dir.Path() / kFicheroDatos);
    EXPECT_NE(LeerDatos(dir.Path()).estado, EstadoDatos::Correcto);
}

HojaVirtual HojaDePrueba(int semilla) {
    HojaVirtual h;
    for (int s = 0; s < kHojaAsientos; ++s)
        for (int d = 0; d < kHojaJugadas; ++d) h.score[s][d] = (semilla + s * 37 + d * 11) % 200;
    std::memcpy(h.tipo, "O12345678ITSO12345678ITSOOOX", kHojaJugadas);
    const char* nombres[kHojaAsientos] = {"ANA", "BEA", "CARLOS", "DIEGO", "ELENA"};
    h.CopiarNombre(nombres);
    h.yaesfin = 1;
    h.GenerarID(1, 2, 1999);
    return h;
}

// A sheet's damage: any byte, or a score at an extreme.
void DaniarHoja(SeededRandom& a, HojaVirtual& h) {
    if (a.OneIn(3)) {
        static const std::int32_t kExtremos[] = {INT_MIN, INT_MAX, -1, 0, 999999999, -999999999};
        h.score[a.Below(kHojaAsientos)][a.Below(kHojaJugadas)] = kExtremos[a.Below(6)];
        return;
    }
    MutateFixed(a, reinterpret_cast<char*>(&h), sizeof h);
}

void CompruebaGrafica(const HojaVirtual& h) {
    const GeometriaGrafica g = CalcularGrafica(h);
    EXPECT_GE(g.jugadas, 0);
    EXPECT_LE(g.jugadas, kGraficaMaxJugadas);
    EXPECT_LE(g.rejilla.size(), 400u);  // a few dozen lines at most on any scale
    for (const auto& curva : g.curvas) {
        EXPECT_LE(curva.size(), static_cast<std::size_t>(g.jugadas) + 1);
        for (const PuntoGrafica& p : curva) {
            EXPECT_GE(p.x, kGraficaXMin);
            EXPECT_LE(p.x, XJugada(kGraficaMaxJugadas));
            EXPECT_GE(p.y, kGraficaYMin);
            EXPECT_LE(p.y, kGraficaYMax);
        }
    }
    for (const LetraJugada& l : LetrasJugadas(h.tipo, kHojaJugadas)) {
        EXPECT_NE(l.letra, '\0');
    }
    EXPECT_LE(LetrasJugadas(h.tipo, kHojaJugadas).size(), 27u);
}

// Damaged notebooks: a count past the end, negative or huge; cut sheets;
// damaged sheets. Whole sheets load, and their graphs stay on the dialog.
TEST(MutatedFiles, NotebookLoaderAndGraphOverDamagedFiles) {
    support::TempFolder dir("zfr4-rob-cuaderno");
    SeededRandom a(0xc0ade001);
    for (int vuelta = 0; vuelta < 300 && !HasFailure(); ++vuelta) {
        const int hojas = static_cast<int>(a.Below(4));
        std::int32_t cuenta = hojas;
        if (a.OneIn(3)) {
            static const std::int32_t kCuentas[] = {-1, INT_MIN, INT_MAX, 0, 1000, 2};
            cuenta = kCuentas[a.Below(6)];
        }
        std::string bytes(reinterpret_cast<const char*>(&cuenta), 4);
        for (int k = 0; k < hojas; ++k) {
            HojaVirtual h = HojaDePrueba(k + vuelta);
            for (int d = static_cast<int>(a.Below(6)); d > 0; --d) DaniarHoja(a, h);
            bytes.append(reinterpret_cast<const char*>(&h), sizeof h);
        }
        if (a.OneIn(3)) bytes.resize(a.Below(bytes.size() + 1));
        support::WriteFile(dir.Path() / kFicheroCuaderno, bytes);

        CuadernoVirtual c(dir.Path());
        c.Cargarlo();
        const int enteras = bytes.size() < 4 ? 0 : static_cast<int>((bytes.size() - 4) / 685);
        ASSERT_GE(c.numhojas, 0);
        ASSERT_LE(c.numhojas, enteras);
        ASSERT_EQ(c.Hoja.size(), static_cast<std::size_t>(c.numhojas));
        EXPECT_EQ(c.VerNumHojas(), c.numhojas);
        for (const auto& h : c.Hoja) CompruebaGrafica(*h);
    }
}

// Adding to a damaged notebook keeps every whole sheet it could read.
TEST(MutatedFiles, AddingToADamagedNotebookKeepsItsWholeSheets) {
    support::TempFolder dir("zfr4-rob-cuaderno2");
    std::int32_t cuenta = 5;  // two sheets and a half present
    std::string bytes(reinterpret_cast<const char*>(&cuenta), 4);
    for (int k = 0; k < 2; ++k) {
        const HojaVirtual h = HojaDePrueba(k);
        bytes.append(reinterpret_cast<const char*>(&h), sizeof h);
    }
    bytes.append(300, 'x');
    support::WriteFile(dir.Path() / kFicheroCuaderno, bytes);
    CuadernoVirtual c(dir.Path());
    ASSERT_EQ(c.InsertarAlFinal(HojaDePrueba(9)), 1);
    c.Cargarlo();
    ASSERT_EQ(c.numhojas, 3);
    for (int k = 0; k < 2; ++k) {
        const HojaVirtual h = HojaDePrueba(k);
        EXPECT_EQ(std::memcmp(c.Hoja[k].get(), &h, sizeof h), 0) << k;
    }
}

}  // namespace
}  // namespace zanfaro::robustez
