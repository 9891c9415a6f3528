/*
 * Checks the layout of a 685-byte score sheet and the notebook file CUADVIR.ZFR, which stores such
 * sheets behind a 4-byte count. Sheets made from a marker let a test build the whole expected file
 * with FicheroCon and compare it byte for byte with what an add left on disk. The tests replace or
 * damage the file between calls, block the temporary copy, or let a forked child add sheets until
 * it is killed. In that last case the parent reaps the child first and then examines the file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>

#include "notebook/cuaderno.h"
#include "tests/notebook/carpeta_temporal.h"

namespace {

// A sheet whose every field is derived from a marker, so any sheet can be recognised.
HojaVirtual HojaMarcada(int marca) {
    HojaVirtual h;
    // Seat and deal add at most 427, so marker 3 uses scores from 3000 to 3427 and shares none
    // with marker 4.
    for (int s = 0; s < 5; ++s)
        for (int d = 0; d < 28; ++d) h.score[s][d] = marca * 1000 + s * 100 + d;
    // Sets 15 of the 28 bytes; the others keep what default construction gave them and take part
    // in the byte comparisons too.
    std::memcpy(h.tipo, "X12345678IISTOX", 15);
    for (int s = 0; s < 5; ++s) {
        h.ordohum[s] = s == 2 ? 3 : 2;
        h.posi[s] = s + 1;
        std::snprintf(h.nombre[s], 9, "P%dS%d", marca, s);
    }
    h.quenumerosoy = 2;
    h.yaesfin = 1;
    // Holds the plain marker and not a coded date, so DecodificarID gives nothing useful for these
    // sheets.
    h.ID = static_cast<std::uint32_t>(marca);
    return h;
}

std::vector<std::uint8_t> BytesDe(const HojaVirtual& h) {
    auto p = reinterpret_cast<const std::uint8_t*>(&h);
    return {p, p + sizeof h};
}

// A notebook file: the count, the sheets of the given markers, then some stray bytes.
std::vector<std::uint8_t> FicheroCon(std::int32_t cuenta, std::vector<int> marcas,
                                     std::size_t extra = 0) {
    // The count goes in with the host's byte order and is independent of marcas, so a test can
    // make the two disagree.
    std::vector<std::uint8_t> b(4);
    std::memcpy(b.data(), &cuenta, 4);
    for (int m : marcas) {
        auto h = BytesDe(HojaMarcada(m));
        b.insert(b.end(), h.begin(), h.end());
    }
    b.insert(b.end(), extra, 0xAB);
    return b;
}

std::int32_t Entero(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::int32_t v;
    // Fields such as the one at 673 do not start at a multiple of 4, so the value is copied out
    // and not read through a pointer.
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(HojaVirtual, FieldsLieAtTheirFileOffsetsLittleEndian) {
    HojaVirtual h;
    h.score[1][2] = 0x01020304;
    h.tipo[0] = 'Q';
    h.ordohum[4] = 3;
    h.posi[0] = 5;
    std::strcpy(h.nombre[3], "ABCDEFGH");
    h.quenumerosoy = 4;
    h.yaesfin = 1;
    h.ID = 0xA1B2C3D4u;
    auto b = BytesDe(h);
    // 560 bytes of scores, 28 of tipo, two arrays of 20, 45 of names and three 4-byte fields add
    // up to 685. Moving or resizing a field would make existing notebook files unreadable.
    ASSERT_EQ(b.size(), 685u);
    EXPECT_EQ(b[4 * (28 * 1 + 2)], 0x04);
    EXPECT_EQ(b[4 * (28 * 1 + 2) + 3], 0x01);
    EXPECT_EQ(b[560], 'Q');
    EXPECT_EQ(Entero(b, 588 + 16), 3);
    EXPECT_EQ(Entero(b, 608), 5);
    // Names are 9 bytes apart, so name 3 starts at 628 + 27 = 655. Its eight letters leave just
    // the terminator, which ends the string built here.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[628 + 27])), "ABCDEFGH");
    EXPECT_EQ(Entero(b, 673), 4);
    EXPECT_EQ(Entero(b, 677), 1);
    EXPECT_EQ(b[681], 0xD4);
    EXPECT_EQ(b[684], 0xA1);
}

TEST(HojaVirtual, CopiesScoresAndNamesCuttingLongNames) {
    int filas[5][28];
    const int* p[5];
    for (int s = 0; s < 5; ++s) {
        // The values run without repeats from -50 at the first corner to 89 at the last, so the
        // two corners checked below also catch a lost sign or a short copy.
        for (int d = 0; d < 28; ++d) filas[s][d] = s * 28 + d - 50;
        p[s] = filas[s];
    }
    const char* nombres[5] = {"ANA", "", "NUEVENOMB", "SIETEXX", nullptr};
    HojaVirtual h;
    // Without this fill, a zero left from construction could pass for a terminator written by
    // CopiarNombre.
    std::memset(h.nombre, 'z', sizeof h.nombre);
    h.CopiarScore(p);
    h.CopiarNombre(nombres);
    EXPECT_EQ(h.score[0][0], -50);
    EXPECT_EQ(h.score[4][27], 4 * 28 + 27 - 50);
    EXPECT_STREQ(h.nombre[0], "ANA");
    EXPECT_STREQ(h.nombre[1], "");
    EXPECT_STREQ(h.nombre[2], "NUEVENOM");
    EXPECT_STREQ(h.nombre[3], "SIETEXX");
    // A null pointer is taken as an empty name.
    EXPECT_STREQ(h.nombre[4], "");
    EXPECT_EQ(h.nombre[0][8], 0);
}

TEST(HojaVirtual, IdEncodesDateAndFinishedFlag) {
    struct Caso {
        unsigned dia, mes, anio;
        int fin;
        std::uint32_t id;
    };
    // For 31 December 2026, finished, the sum is 310000000 + 1200000 + 20260 + 1 = 311220261. Read
    // from the right, the digits are one for the flag, four for the year, two for the month and
    // the rest for the day, which is how the parts can be told apart again.
    for (const Caso& c : {Caso{5, 3, 2001, 0, 50320010u}, Caso{5, 3, 2001, 1, 50320011u},
                          Caso{7, 3, 1998, 1, 7u * 10000000 + 3 * 100000 + 19980 + 1},
                          Caso{31, 12, 2026, 1, 311220261u}}) {
        HojaVirtual h;
        // Set before GenerarID, which builds the flag into the number.
        h.yaesfin = c.fin;
        h.GenerarID(c.dia, c.mes, c.anio);
        EXPECT_EQ(std::uint32_t{h.ID}, c.id);  // a copy: the packed field cannot bind a reference
        FechaHoja f = DecodificarID(h.ID);
        EXPECT_EQ(f.dia, c.dia);
        EXPECT_EQ(f.mes, c.mes);
        EXPECT_EQ(f.anio, c.anio);
        EXPECT_EQ(f.fin, c.fin == 1);
    }
    HojaVirtual hoy;
    hoy.yaesfin = 1;
    hoy.GenerarID();
    FechaHoja f = DecodificarID(hoy.ID);
    EXPECT_TRUE(f.fin);
    EXPECT_GE(f.anio, 2024u);
    EXPECT_TRUE(f.dia >= 1 && f.dia <= 31 && f.mes >= 1 && f.mes <= 12);
}

TEST(CuadernoVirtual, AddsSheetsAtTheEndByteForByte) {
    CarpetaTemporal dir;
    CuadernoVirtual cv(dir.ruta());
    EXPECT_EQ(cv.VerNumHojas(), 0);
    ASSERT_EQ(cv.InsertarAlFinal(HojaMarcada(7)), 1);
    EXPECT_EQ(Bytes(dir / "CUADVIR.ZFR"), FicheroCon(1, {7}));
    EXPECT_EQ(Bytes(dir / "CUADVIR.ZFR").size(), 4u + 685u);

    // Puts three sheets where cv last left one. The adds that follow must build on what is on disk
    // at that moment.
    Escribir(dir / "CUADVIR.ZFR", FicheroCon(3, {0, 1, 2}));
    ASSERT_EQ(cv.InsertarAlFinal(HojaMarcada(3)), 1);
    EXPECT_EQ(cv.VerNumHojas(), 4);
    ASSERT_EQ(cv.InsertarAlFinal(HojaMarcada(4)), 1);
    EXPECT_EQ(Bytes(dir / "CUADVIR.ZFR"), FicheroCon(5, {0, 1, 2, 3, 4}));
    EXPECT_FALSE(std::filesystem::exists(dir / "CUADVIR.~ZF"));
}

TEST(CuadernoVirtual, LoadsTheSheetsInFileOrder) {
    CarpetaTemporal dir;
    Escribir(dir / "CUADVIR.ZFR", FicheroCon(3, {4, 5, 6}));
    CuadernoVirtual cv(dir.ruta());
    cv.Cargarlo();
    ASSERT_EQ(cv.numhojas, 3);
    ASSERT_EQ(cv.Hoja.size(), 3u);
    // Markers start at 4, so position and marker differ, and a sheet loaded into the wrong place
    // is noticed.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(BytesDe(*cv.Hoja[k]), BytesDe(HojaMarcada(4 + k)));

    CuadernoVirtual vacio(dir.ruta() / "no-such-folder");
    vacio.Cargarlo();
    EXPECT_EQ(vacio.numhojas, 0);
    EXPECT_TRUE(vacio.Hoja.empty());
}

// Damaged files: only whole, counted sheets are ever seen, and adding repairs the count.
TEST(CuadernoVirtual, DamagedFilesGiveOnlyTheWholeSheetsPresent) {
    struct Caso {
        const char* que;
        std::vector<std::uint8_t> fichero;
        int hojas;
    };
    std::vector<std::uint8_t> corto = {1, 0, 0};
    auto medio = FicheroCon(3, {0, 1, 2});
    // The third sheet keeps 300 of its 685 bytes and so must not be counted, although the header
    // says 3.
    medio.resize(4 + 685 * 2 + 300);
    // Neither the header nor the file size is enough alone: a count of 9 over two sheets gives 2,
    // and a count of 2 over three sheets' worth of bytes also gives 2. A negative count gives
    // none.
    const Caso casos[] = {
        {"shorter than a count", corto, 0},
        {"empty file", {}, 0},
        {"count larger than the sheets", FicheroCon(9, {0, 1}), 2},
        {"last sheet cut short", medio, 2},
        {"negative count", FicheroCon(-4, {0, 1}), 0},
        {"huge count", FicheroCon(0x7fffffff, {0}), 1},
        {"stray bytes after the counted sheets", FicheroCon(2, {0, 1}, 685), 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CarpetaTemporal dir;
        Escribir(dir / "CUADVIR.ZFR", c.fichero);
        CuadernoVirtual cv(dir.ruta());
        EXPECT_EQ(cv.VerNumHojas(), c.hojas);
        cv.Cargarlo();
        EXPECT_EQ(cv.numhojas, c.hojas);
        // Has to stop the test on failure, because the loop below indexes Hoja up to the expected
        // number.
        ASSERT_EQ(cv.Hoja.size(), static_cast<std::size_t>(c.hojas));
        for (int k = 0; k < c.hojas; ++k) EXPECT_EQ(BytesDe(*cv.Hoja[k]), BytesDe(HojaMarcada(k)));

        ASSERT_EQ(cv.InsertarAlFinal(HojaMarcada(50)), 1);
        std::vector<int> marcas;
        for (int k = 0; k < c.hojas; ++k) marcas.push_back(k);
        marcas.push_back(50);
        // After the add the count and the size agree again, with no trace of a cut sheet or stray
        // bytes.
        EXPECT_EQ(Bytes(dir / "CUADVIR.ZFR"), FicheroCon(c.hojas + 1, marcas));
    }
}

TEST(CuadernoVirtual, FailedAddLeavesTheOldFileUntouched) {
    CarpetaTemporal dir;
    auto viejo = FicheroCon(2, {0, 1});
    Escribir(dir / "CUADVIR.ZFR", viejo);
    // The temporary copy cannot be created while a non-empty folder holds its name (this
    // works even for root, unlike a read-only folder).
    std::filesystem::create_directories(dir / "CUADVIR.~ZF" / "x");
    CuadernoVirtual cv(dir.ruta());
    EXPECT_EQ(cv.InsertarAlFinal(HojaMarcada(9)), 0);
    EXPECT_EQ(Bytes(dir / "CUADVIR.ZFR"), viejo);

    CuadernoVirtual sinCarpeta(dir.ruta() / "missing");
    EXPECT_EQ(sinCarpeta.InsertarAlFinal(HojaMarcada(9)), 0);
}

TEST(CuadernoVirtual, FailedAddToUnwritableFolderLeavesTheFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    CarpetaTemporal dir;
    auto viejo = FicheroCon(1, {0});
    Escribir(dir / "CUADVIR.ZFR", viejo);
    std::filesystem::permissions(
        dir.ruta(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    CuadernoVirtual cv(dir.ruta());
    EXPECT_EQ(cv.InsertarAlFinal(HojaMarcada(9)), 0);
    // The folder needs its write permission back before its contents can be removed.
    std::filesystem::permissions(dir.ruta(), std::filesystem::perms::owner_all);
    EXPECT_EQ(Bytes(dir / "CUADVIR.ZFR"), viejo);
}

// A process killed at any moment of an add leaves a notebook that is whole: its count
// matches the sheets, and they are exactly the sheets added so far, in order.
TEST(CuadernoVirtual, KillDuringAddsNeverLosesOrBreaksSheets) {
    for (int ronda = 0; ronda < 8; ++ronda) {
        SCOPED_TRACE(ronda);
        CarpetaTemporal dir;
        // Made before the fork, so parent and child each have a copy of it, and what the child
        // adds reaches the parent through the file alone.
        CuadernoVirtual cv(dir.ruta());
        pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        // The child adds until it is killed. A failed add ends it with status 3, which the
        // WIFSIGNALED check below turns into a failure.
        if (hijo == 0) {
            for (int k = 0;; ++k)
                if (cv.InsertarAlFinal(HojaMarcada(k)) != 1) _exit(3);
        }
        // Let the child store a varying number of sheets before the kill lands mid-add.
        const int antes = 1 + ronda * 3;
        // antes goes from 1 in the first round to 22 in the last. If the child stops adding, the
        // deadline ends the wait and the check of n against antes fails.
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (cv.VerNumHojas() < antes && std::chrono::steady_clock::now() < limite) {
        }
        kill(hijo, SIGKILL);
        int estado = 0;
        // The child is reaped before the file is read, so it can make no further change.
        waitpid(hijo, &estado, 0);
        ASSERT_TRUE(WIFSIGNALED(estado));

        auto b = Bytes(dir / "CUADVIR.ZFR");
        ASSERT_GE(b.size(), 4u);
        std::int32_t n = Entero(b, 0);
        // More than antes is normal, as the child goes on adding until the signal arrives.
        ASSERT_GE(n, antes);
        EXPECT_EQ(b.size(), 4u + 685u * n);
        cv.Cargarlo();
        ASSERT_EQ(cv.numhojas, n);
        // Each round starts in a new folder with marker 0, so position and marker are the same
        // here.
        for (int k = 0; k < n; ++k) ASSERT_EQ(BytesDe(*cv.Hoja[k]), BytesDe(HojaMarcada(k)));
        // A stale temporary copy left by the kill does not hinder the next add.
        EXPECT_EQ(cv.InsertarAlFinal(HojaMarcada(n)), 1);
        EXPECT_EQ(cv.VerNumHojas(), n + 1);
    }
}

}  // namespace
