/*
 * Pins the layout of ZFR4DATA.DAT and how its reader and writer treat odd input. Manual builds the
 * expected bytes without the writer, so an error shared by encoder and decoder can't cancel itself
 * out in a round trip. The file is 280 fixed bytes plus one per format type and nine per player,
 * and the size checks rest on that sum. Other tests cut or damage such a buffer before decoding
 * it, or make a write fail on disk and look at what is left there.
 */
#include "settings/zfr4data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

// The file built by hand, field by field, independently of the writer.
std::vector<std::uint8_t> Manual(const char* nombre, const char* formato,
                                 std::vector<const char*> jugadores, const char* flags,
                                 const char* servidor, char tipo, std::int32_t puerto) {
    // The name takes nine bytes padded with zeros. The text is copied without its terminator, so
    // it must have at most eight characters for a zero to remain after it.
    std::vector<std::uint8_t> b(9, 0);
    std::memcpy(b.data(), nombre, std::strlen(nombre));
    b.insert(b.end(), formato, formato + std::strlen(formato));
    b.push_back('X');
    std::int32_t c = static_cast<std::int32_t>(jugadores.size());
    // The count goes in as the machine holds it in memory, so the expected bytes follow the byte
    // order of the host; the port below is written the same way.
    b.insert(b.end(), reinterpret_cast<std::uint8_t*>(&c), reinterpret_cast<std::uint8_t*>(&c) + 4);
    for (const char* j : jugadores) {
        std::size_t at = b.size();
        b.resize(at + 9, 0);
        std::memcpy(&b[at], j, std::strlen(j));
    }
    // Copies exactly five characters, so the flags text must have at least that many.
    b.insert(b.end(), flags, flags + 5);
    std::size_t at = b.size();
    b.resize(at + 256, 0);
    std::memcpy(&b[at], servidor, std::strlen(servidor));
    b.push_back(static_cast<std::uint8_t>(tipo));
    b.insert(b.end(), reinterpret_cast<std::uint8_t*>(&puerto),
             reinterpret_cast<std::uint8_t*>(&puerto) + 4);
    return b;
}

TEST(Zfr4Data, DefaultsAreTheBuiltInData) {
    DatosZfr4 d = DatosOriginales();
    EXPECT_EQ(d.formato, "123456788888IIIIISSSSSOOOOO");
    ASSERT_EQ(d.jugadores.size(), 24u);
    std::set<std::string> distintos(d.jugadores.begin(), d.jugadores.end());
    EXPECT_EQ(distintos.size(), 24u);
    for (const auto& j : d.jugadores) {
        EXPECT_TRUE(j.size() >= 3 && j.size() <= 6) << j;
        for (char c : j) EXPECT_TRUE(c >= 'A' && c <= 'Z') << j;
    }
    // The default player name is also the fifth in the default list of players.
    EXPECT_EQ(d.nombre, d.jugadores[4]);
    EXPECT_FALSE(d.servidorIRC.empty());
    EXPECT_EQ(d.tipoConexion, 'E');
    EXPECT_EQ(d.puertoIRC, 6667);
    for (bool f : d.flags) EXPECT_FALSE(f);
}

TEST(Zfr4Data, WritesTheFileByteForByte) {
    support::TempFolder dir;
    DatosZfr4 d = DatosOriginales();
    ASSERT_TRUE(EscribirDatos(dir.Path(), d));
    auto b = support::ReadBytes(dir / "ZFR4DATA.DAT");
    // 280 fixed bytes + 27 types + 24 players of 9 bytes = 523.
    EXPECT_EQ(b.size(), 523u);
    std::vector<const char*> nombres(PISOORIGINAL.begin(), PISOORIGINAL.end());
    EXPECT_EQ(b, Manual(NOMBREORIGINAL, PARTIDAORIGINAL, nombres, "00000", SERVIDORIRCORIGINAL, 'E',
                        6667));

    d.nombre = "SIETEAB";
    d.formato = "3T";
    d.jugadores = {"UNO", "DOS", "TRESTRE", "CUATRO"};
    d.flags = {true, false, true, false, true};
    d.servidorIRC = "irc.example.org";
    d.tipoConexion = 'I';
    // 70000 doesn't fit in 16 bits, so the match below shows that the port keeps its full four
    // bytes.
    d.puertoIRC = 70000;
    auto c = CodificarDatos(d);
    EXPECT_EQ(c.size(), 280u + 2 + 36);
    EXPECT_EQ(c, Manual("SIETEAB", "3T", {"UNO", "DOS", "TRESTRE", "CUATRO"}, "10101",
                        "irc.example.org", 'I', 70000));
    // Seven letters fill bytes 0 to 6 of the name, and byte 7 is already padding.
    EXPECT_EQ(c[6], 'B');
    EXPECT_EQ(c[7], 0);
}

TEST(Zfr4Data, WriterCutsFieldsToWhatTheFileHolds) {
    DatosZfr4 d = DatosOriginales();
    d.nombre = "DEMASIADOLARGO";
    d.jugadores = {"OCHOCHAR", "A", "B", "C"};
    d.formato = std::string(30, '1');
    d.servidorIRC = std::string(300, 'h');
    auto b = CodificarDatos(d);
    // The format is cut from 30 types to 27 and the four players take 9 bytes each: 280 + 27 + 36
    // = 343.
    ASSERT_EQ(b.size(), 280u + 27 + 36);
    LecturaDatos l = DecodificarDatos(b);
    ASSERT_EQ(l.estado, EstadoDatos::Correcto);
    EXPECT_EQ(l.datos.nombre, "DEMASIA");
    EXPECT_EQ(l.datos.jugadores[0], "OCHOCHA");
    EXPECT_EQ(l.datos.formato, std::string(27, '1'));
    // 255 characters in a field of 256 bytes leave room for a closing zero.
    EXPECT_EQ(l.datos.servidorIRC, std::string(255, 'h'));
}

TEST(Zfr4Data, ReadsBackEveryField) {
    support::TempFolder dir;
    DatosZfr4 d = DatosOriginales();
    d.nombre = "PEPITO";
    d.formato = "1I8STO";
    // An empty name between others must come back in its place, as the count and not the text
    // decides how many players are read.
    d.jugadores = {"A", "BB", "", "DDDDDDD", "EEE"};
    d.flags = {false, true, false, true, false};
    d.servidorIRC = "127.0.0.1";
    d.tipoConexion = 'I';
    d.puertoIRC = 16667;
    ASSERT_TRUE(EscribirDatos(dir.Path(), d));
    LecturaDatos l = LeerDatos(dir.Path());
    ASSERT_EQ(l.estado, EstadoDatos::Correcto);
    EXPECT_EQ(l.datos.nombre, d.nombre);
    EXPECT_EQ(l.datos.formato, d.formato);
    EXPECT_EQ(l.datos.jugadores, d.jugadores);
    EXPECT_EQ(l.datos.flags, d.flags);
    EXPECT_EQ(l.datos.servidorIRC, d.servidorIRC);
    EXPECT_EQ(l.datos.tipoConexion, 'I');
    EXPECT_EQ(l.datos.puertoIRC, 16667);
    // A successful write leaves no file with the temporary prefix beside the real one.
    EXPECT_EQ(support::CountFilesStartingWith(dir.Path(), "ZFR4DATA.~DT"), 0);

    EXPECT_EQ(LeerDatos(dir.Path() / "nowhere").estado, EstadoDatos::NoExiste);
}

// A file cut at any length is broken for a reader that needs a field past the cut, and
// whole for one that stops before it.
TEST(Zfr4Data, FileThatEndsEarlyIsBrokenOnlyForTheFieldsItLacks) {
    auto b = Manual("ANA", "12", {"A", "B", "C", "D"}, "11111", "srv", 'E', 6667);
    // Offset at which each field ends (n = 2, c = 4).
    const std::pair<CampoDatos, std::size_t> fin[] = {
        {CampoDatos::Nombre, 9},        {CampoDatos::Formato, 12},
        {CampoDatos::Jugadores, 52},    {CampoDatos::Flags, 57},
        {CampoDatos::ServidorIRC, 313}, {CampoDatos::TipoConexion, 314},
        {CampoDatos::PuertoIRC, 318}};
    // Two types and four players: 280 + 2 + 36 = 318, which is also where the port ends.
    ASSERT_EQ(b.size(), 318u);
    for (std::size_t largo = 0; largo <= b.size(); ++largo) {
        // A copy of exactly that length, so the sanitizer sees any read past it.
        std::vector<std::uint8_t> cortado(b.begin(), b.begin() + static_cast<long>(largo));
        for (auto [campo, hasta] : fin) {
            // The end offset counts as enough: with 12 bytes the format reads well, with 11 it
            // lacks its 'X' and is broken.
            EstadoDatos esperado = largo >= hasta ? EstadoDatos::Correcto : EstadoDatos::Roto;
            ASSERT_EQ(DecodificarDatos(cortado, campo).estado, esperado)
                << "length " << largo << " field ending at " << hasta;
        }
    }
    // These 314 bytes stop just before the port. The fields ahead of the cut must still be filled
    // in, not merely reported as correct.
    LecturaDatos l = DecodificarDatos({b.data(), 314}, CampoDatos::TipoConexion);
    EXPECT_EQ(l.datos.tipoConexion, 'E');
    EXPECT_EQ(l.datos.flags, (std::array<bool, 5>{true, true, true, true, true}));
}

TEST(Zfr4Data, DamagedFieldsAreReportedBroken) {
    struct Caso {
        const char* que;
        std::vector<std::uint8_t> b;
    };
    auto sinX = Manual("ANA", "", {"A", "B", "C", "D"}, "00000", "s", 'E', 1);
    sinX.erase(sinX.begin() + 9);            // drop the 'X'
    sinX.insert(sinX.begin() + 9, 28, '1');  // 28 types and still no 'X'
    auto negativo = Manual("ANA", "1", {}, "00000", "s", 'E', 1);
    // With a one-type format the name is bytes 0 to 8, the type 9, the 'X' 10 and the count 11 to
    // 14. Four 0xFF bytes make the count -1.
    negativo[11] = 0xFF, negativo[12] = 0xFF, negativo[13] = 0xFF, negativo[14] = 0xFF;
    auto enorme = Manual("ANA", "1", {}, "00000", "s", 'E', 1);
    // On a little-endian machine byte 14 is the highest of the count, which becomes 0x7F000000.
    // Nine bytes for each of so many players would overflow 32 bits, so a bounds check must not
    // multiply in that width.
    enorme[14] = 0x7F;
    for (const Caso& c : {Caso{"format without X", sinX}, Caso{"negative count", negativo},
                          Caso{"count past the end", enorme}}) {
        EXPECT_EQ(DecodificarDatos(c.b).estado, EstadoDatos::Roto) << c.que;
    }
    // 27 types and the 'X' is the longest good format.
    auto largo = Manual("ANA", PARTIDAORIGINAL, {}, "00000", "s", 'E', 1);
    EXPECT_EQ(DecodificarDatos(largo).estado, EstadoDatos::Correcto);
}

TEST(Zfr4Data, FlagsOtherThanOneReadAsOffAndOddTypesAreKept) {
    // Just the character '1' turns a flag on: 'x', '0' and the space read as off. The type 'Q'
    // passes through unchanged.
    auto b = Manual("ANA", "1", {}, "1x0 1", "s", 'Q', 1);
    LecturaDatos l = DecodificarDatos(b);
    ASSERT_EQ(l.estado, EstadoDatos::Correcto);
    EXPECT_EQ(l.datos.flags, (std::array<bool, 5>{true, false, false, false, true}));
    EXPECT_EQ(l.datos.tipoConexion, 'Q');
}

TEST(Zfr4Data, FailedWriteLeavesTheOldFile) {
    support::TempFolder dir;
    ASSERT_TRUE(EscribirDatos(dir.Path(), DatosOriginales()));
    auto viejo = support::ReadBytes(dir / "ZFR4DATA.DAT");
    DatosZfr4 d = DatosOriginales();
    d.nombre = "OTRO";
    {
        // The new file needs 523 bytes and the limit is 100, so the write fails partway. The inner
        // scope lifts the limit before the old file is compared.
        support::FileSizeLimit lleno(100);
        EXPECT_FALSE(EscribirDatos(dir.Path(), d));
    }
    EXPECT_EQ(support::ReadBytes(dir / "ZFR4DATA.DAT"), viejo);
    EXPECT_EQ(support::CountFilesStartingWith(dir.Path(), "ZFR4DATA.~DT"), 0);
    // The writer doesn't create a folder that is absent; it reports failure.
    EXPECT_FALSE(EscribirDatos(dir.Path() / "missing", d));
}

}  // namespace
