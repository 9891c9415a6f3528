/*
 * Checks the notebook file byte for byte: a four-byte count followed by sheets of 685 bytes each.
 * Sheets are built from a marker, so a test can work out what the file must hold and compare it
 * with what is on disk. The later tests damage the file, make adds fail, run two writers at once
 * and kill writers at random moments. In those, child processes report each add through a pipe,
 * and the parent rebuilds the expected contents from the reports. A child must leave with _exit,
 * so that it does not run the parent's destructors or go on with the remaining tests.
 */
#include "notebook/cuaderno.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unprivileged.h"

namespace {

// A sheet whose every field is derived from a marker, so any sheet can be recognised.
HojaVirtual HojaMarcada(int marca) {
    HojaVirtual h;
    // Scores stay distinct between markers because s * 100 + d reaches 427 at most, below the 1000
    // between one marker and the next. Marker 7, seat 1, deal 2 gives 7102.
    for (int s = 0; s < 5; ++s)
        for (int d = 0; d < 28; ++d) h.score[s][d] = marca * 1000 + s * 100 + d;
    // Copies the 15 letters without the string's closing zero.
    std::memcpy(h.tipo, "X12345678IISTOX", 15);
    for (int s = 0; s < 5; ++s) {
        h.ordohum[s] = s == 2 ? 3 : 2;
        h.posi[s] = s + 1;
        std::snprintf(h.nombre[s], 9, "P%dS%d", marca, s);
    }
    h.quenumerosoy = 2;
    h.yaesfin = 1;
    // The ID carries the marker itself, not a date, so the two-writer test can tell from a loaded
    // sheet who wrote it and when in its sequence.
    h.ID = static_cast<std::uint32_t>(marca);
    return h;
}

// The sheet's memory is also its image in the file, so comparing these bytes compares all fields
// at once.
std::vector<std::uint8_t> BytesDe(const HojaVirtual& h) {
    auto p = reinterpret_cast<const std::uint8_t*>(&h);
    return {p, p + sizeof h};
}

// A notebook file: the count, the sheets of the given markers, then some stray bytes.
std::vector<std::uint8_t> FicheroCon(std::int32_t cuenta, std::vector<int> marcas,
                                     std::size_t extra = 0) {
    // The count is written as given and not taken from the number of markers, so a test can make
    // the two disagree: count 9 with two markers gives a file of 4 + 2 * 685 = 1374 bytes.
    std::vector<std::uint8_t> b(4);
    std::memcpy(b.data(), &cuenta, 4);
    for (int m : marcas) {
        auto h = BytesDe(HojaMarcada(m));
        b.insert(b.end(), h.begin(), h.end());
    }
    b.insert(b.end(), extra, 0xAB);
    return b;
}

// Copies the four bytes out because offsets such as 673 are not aligned for an int. The caller
// must make sure that at + 4 lies within the buffer.
std::int32_t Entero(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Pins the layout that existing files depend on. The offsets add up from the field sizes: 560
// bytes of scores, 28 of tipo, 20 of ordohum, 20 of posi, 45 of names and three integers make 685.
// Padding or a reordered field would move what follows it and fail here.
TEST(VirtualSheet, FieldsLieAtTheirFileOffsetsLittleEndian) {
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
    ASSERT_EQ(b.size(), 685u);
    // Score [1][2] is integer 28 + 2 = 30, so it starts at byte 120. Its lowest byte, 0x04, comes
    // first and its highest, 0x01, is at byte 123.
    EXPECT_EQ(b[4 * (28 * 1 + 2)], 0x04);
    EXPECT_EQ(b[4 * (28 * 1 + 2) + 3], 0x01);
    EXPECT_EQ(b[560], 'Q');
    EXPECT_EQ(Entero(b, 588 + 16), 3);
    EXPECT_EQ(Entero(b, 608), 5);
    // Names take nine bytes each, so name 3 starts 27 bytes into the names. Eight letters and the
    // closing zero fill its row exactly.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[628 + 27])), "ABCDEFGH");
    EXPECT_EQ(Entero(b, 673), 4);
    EXPECT_EQ(Entero(b, 677), 1);
    EXPECT_EQ(b[681], 0xD4);
    EXPECT_EQ(b[684], 0xA1);
}

TEST(VirtualSheet, CopiesScoresAndNamesCuttingLongNames) {
    int filas[5][28];
    const int* p[5];
    for (int s = 0; s < 5; ++s) {
        // The values run from -50 to 89 without repeats, so a swapped row or column shows, and so
        // does a lost sign.
        for (int d = 0; d < 28; ++d) filas[s][d] = s * 28 + d - 50;
        p[s] = filas[s];
    }
    const char* nombres[5] = {"ANA", "", "NUEVENOMB", "SIETEXX", nullptr};
    HojaVirtual h;
    // Filling the names with letters first means that a zero found later was put there by
    // CopiarNombre and was not left over from the sheet's construction.
    std::memset(h.nombre, 'z', sizeof h.nombre);
    h.CopiarScore(p);
    h.CopiarNombre(nombres);
    EXPECT_EQ(h.score[0][0], -50);
    EXPECT_EQ(h.score[4][27], 4 * 28 + 27 - 50);
    EXPECT_STREQ(h.nombre[0], "ANA");
    EXPECT_STREQ(h.nombre[1], "");
    // Nine letters are cut to eight to leave room for the closing zero. A null name, as for seat
    // 4, becomes an empty one.
    EXPECT_STREQ(h.nombre[2], "NUEVENOM");
    EXPECT_STREQ(h.nombre[3], "SIETEXX");
    EXPECT_STREQ(h.nombre[4], "");
    // The last byte of a row must be zero even after a name of three letters.
    EXPECT_EQ(h.nombre[0][8], 0);
}

// The ID is day * 10000000 + month * 100000 + year * 10 + flag. For 31, 12, 2026 and finished that
// is 310000000 + 1200000 + 20260 + 1 = 311220261, which fits in 32 bits.
TEST(VirtualSheet, IdEncodesDateAndFinishedFlag) {
    struct Caso {
        unsigned dia, mes, anio;
        int fin;
        std::uint32_t id;
    };
    for (const Caso& c : {Caso{5, 3, 2001, 0, 50320010u}, Caso{5, 3, 2001, 1, 50320011u},
                          Caso{7, 3, 1998, 1, 7u * 10000000 + 3 * 100000 + 19980 + 1},
                          Caso{31, 12, 2026, 1, 311220261u}}) {
        HojaVirtual h;
        // The flag has to be set before GenerarID, which puts it in the last digit.
        h.yaesfin = c.fin;
        h.GenerarID(c.dia, c.mes, c.anio);
        EXPECT_EQ(std::uint32_t{h.ID}, c.id);  // a copy: the packed field cannot bind a reference
        FechaHoja f = DecodificarID(h.ID);
        EXPECT_EQ(f.dia, c.dia);
        EXPECT_EQ(f.mes, c.mes);
        EXPECT_EQ(f.anio, c.anio);
        EXPECT_EQ(f.fin, c.fin == 1);
    }
    // Without arguments the date comes from the clock, so the test can check no more than that the
    // parts are plausible.
    HojaVirtual hoy;
    hoy.yaesfin = 1;
    hoy.GenerarID();
    FechaHoja f = DecodificarID(hoy.ID);
    EXPECT_TRUE(f.fin);
    EXPECT_GE(f.anio, 2024u);
    EXPECT_TRUE(f.dia >= 1 && f.dia <= 31 && f.mes >= 1 && f.mes <= 12);
}

TEST(VirtualNotebook, AddsSheetsAtTheEndByteForByte) {
    support::TempFolder dir;
    CuadernoVirtual cv(dir.Path());
    EXPECT_EQ(cv.VerNumHojas(), 0);
    ASSERT_EQ(cv.InsertarAlFinal(HojaMarcada(7)), 1);
    EXPECT_EQ(support::ReadBytes(dir / "CUADVIR.ZFR"), FicheroCon(1, {7}));
    EXPECT_EQ(support::ReadBytes(dir / "CUADVIR.ZFR").size(), 4u + 685u);

    // The file is replaced behind the object's back. The next add must go by the file's three
    // sheets and not by the one sheet added earlier through the same object.
    support::WriteBytes(dir / "CUADVIR.ZFR", FicheroCon(3, {0, 1, 2}));
    ASSERT_EQ(cv.InsertarAlFinal(HojaMarcada(3)), 1);
    EXPECT_EQ(cv.VerNumHojas(), 4);
    ASSERT_EQ(cv.InsertarAlFinal(HojaMarcada(4)), 1);
    EXPECT_EQ(support::ReadBytes(dir / "CUADVIR.ZFR"), FicheroCon(5, {0, 1, 2, 3, 4}));
    EXPECT_EQ(support::CountFilesStartingWith(dir.Path(), "CUADVIR.~ZF"), 0);
}

TEST(VirtualNotebook, LoadsTheSheetsInFileOrder) {
    support::TempFolder dir;
    support::WriteBytes(dir / "CUADVIR.ZFR", FicheroCon(3, {4, 5, 6}));
    CuadernoVirtual cv(dir.Path());
    cv.Cargarlo();
    ASSERT_EQ(cv.numhojas, 3);
    ASSERT_EQ(cv.Hoja.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(BytesDe(*cv.Hoja[k]), BytesDe(HojaMarcada(4 + k)));

    // A folder that does not exist loads as an empty notebook.
    CuadernoVirtual vacio(dir.Path() / "no-such-folder");
    vacio.Cargarlo();
    EXPECT_EQ(vacio.numhojas, 0);
    EXPECT_TRUE(vacio.Hoja.empty());
}

// Damaged files: only whole, counted sheets are ever seen, and adding repairs the count.
TEST(VirtualNotebook, DamagedFilesGiveOnlyTheWholeSheetsPresent) {
    struct Caso {
        const char* que;
        std::vector<std::uint8_t> fichero;
        int hojas;
    };
    std::vector<std::uint8_t> corto = {1, 0, 0};
    auto medio = FicheroCon(3, {0, 1, 2});
    // Leaves two whole sheets and 300 of the third one's 685 bytes.
    medio.resize(4 + 685 * 2 + 300);
    // The expected number is the smaller of the count and the whole sheets present, with a
    // negative count taken as zero. In the last case the stray bytes are exactly one sheet long,
    // yet the count of 2 keeps them out.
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
        support::TempFolder dir;
        support::WriteBytes(dir / "CUADVIR.ZFR", c.fichero);
        CuadernoVirtual cv(dir.Path());
        EXPECT_EQ(cv.VerNumHojas(), c.hojas);
        cv.Cargarlo();
        EXPECT_EQ(cv.numhojas, c.hojas);
        ASSERT_EQ(cv.Hoja.size(), static_cast<std::size_t>(c.hojas));
        for (int k = 0; k < c.hojas; ++k) EXPECT_EQ(BytesDe(*cv.Hoja[k]), BytesDe(HojaMarcada(k)));

        // The add must write a clean file: the sheets seen before, the new one and a matching
        // count. Whatever lay beyond them is gone, including the two sheets that the negative
        // count hid.
        ASSERT_EQ(cv.InsertarAlFinal(HojaMarcada(50)), 1);
        std::vector<int> marcas;
        for (int k = 0; k < c.hojas; ++k) marcas.push_back(k);
        marcas.push_back(50);
        EXPECT_EQ(support::ReadBytes(dir / "CUADVIR.ZFR"), FicheroCon(c.hojas + 1, marcas));
    }
}

TEST(VirtualNotebook, FailedAddLeavesTheOldFileUntouched) {
    support::TempFolder dir;
    auto viejo = FicheroCon(2, {0, 1});
    support::WriteBytes(dir / "CUADVIR.ZFR", viejo);
    CuadernoVirtual cv(dir.Path());
    {
        // The old file already has 1374 bytes and the new one would need 2059, so writing it must
        // fail at 1000. The block ends the limit before the files are checked.
        support::FileSizeLimit lleno(1000);
        EXPECT_EQ(cv.InsertarAlFinal(HojaMarcada(9)), 0);
    }
    EXPECT_EQ(support::ReadBytes(dir / "CUADVIR.ZFR"), viejo);
    EXPECT_EQ(support::CountFilesStartingWith(dir.Path(), "CUADVIR.~ZF"), 0);

    CuadernoVirtual sinCarpeta(dir.Path() / "missing");
    EXPECT_EQ(sinCarpeta.InsertarAlFinal(HojaMarcada(9)), 0);
}

TEST(VirtualNotebook, FailedAddToUnwritableFolderLeavesTheFile) {
    support::TempFolder dir;
    auto viejo = FicheroCon(1, {0});
    support::WriteBytes(dir / "CUADVIR.ZFR", viejo);
    // Readable and searchable by everybody, writable by nobody but root, which the add runs
    // without.
    namespace fs = std::filesystem;
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const int guardadas = support::AsUnprivileged(
        [&] { return CuadernoVirtual(dir.Path()).InsertarAlFinal(HojaMarcada(9)); });
    // Write permission has to come back before the test ends, or the folder's contents could not
    // be removed by an ordinary user.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(guardadas, 0);
    EXPECT_EQ(support::ReadBytes(dir / "CUADVIR.ZFR"), viejo);
}

// Two clients storing games into one notebook at once: every sheet either reported as
// stored is in the file, once, and each writer's sheets keep their order.
TEST(VirtualNotebook, TwoWritersAtOnceLoseNoStoredSheet) {
    constexpr int kRondas = 12, kHojas = 25;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        SCOPED_TRACE(ronda);
        support::TempFolder dir;
        // One pipe per writer, carrying one byte per add: 1 when stored, 0 when not.
        int tubos[2][2];
        pid_t hijos[2];
        for (int w = 0; w < 2; ++w) {
            ASSERT_EQ(pipe(tubos[w]), 0);
            hijos[w] = fork();
            ASSERT_GE(hijos[w], 0);
            if (hijos[w] == 0) {
                CuadernoVirtual cv(dir.Path());
                for (int i = 0; i < kHojas; ++i) {
                    // Writer 0 uses markers 1000 to 1024 and writer 1 uses 2000 to 2024, so
                    // dividing by 1000 gives back the writer. A failed add also sends its byte,
                    // which keeps the parent's counting in step.
                    char hecho = cv.InsertarAlFinal(HojaMarcada((w + 1) * 1000 + i)) == 1;
                    if (write(tubos[w][1], &hecho, 1) != 1) _exit(2);
                }
                _exit(0);
            }
            // The parent must drop its write end, or its read below would wait forever after the
            // child is gone. Doing it before the next fork also keeps the second writer from
            // inheriting the first one's write end.
            close(tubos[w][1]);
        }
        std::vector<int> guardadas;
        for (int w = 0; w < 2; ++w) {
            char hecho;
            // The byte's position gives the marker: the fourth byte from writer 1 stands for 2003.
            for (int i = 0; read(tubos[w][0], &hecho, 1) == 1; ++i)
                if (hecho) guardadas.push_back((w + 1) * 1000 + i);
            close(tubos[w][0]);
            int estado = 0;
            waitpid(hijos[w], &estado, 0);
            ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        }
        CuadernoVirtual cv(dir.Path());
        cv.Cargarlo();
        std::vector<int> halladas;
        for (const auto& h : cv.Hoja) halladas.push_back(static_cast<int>(h->ID));
        EXPECT_EQ(support::ReadBytes(dir / "CUADVIR.ZFR").size(), 4u + 685u * halladas.size());
        EXPECT_EQ(halladas.size(), guardadas.size());
        // How the two writers interleave is left open, so each one's sheets are compared
        // separately. Together with the equal totals this rules out lost, doubled and reordered
        // sheets.
        for (int w = 1; w <= 2; ++w) {
            std::vector<int> suyas, esperadas;
            for (int m : halladas)
                if (m / 1000 == w) suyas.push_back(m);
            for (int m : guardadas)
                if (m / 1000 == w) esperadas.push_back(m);
            EXPECT_EQ(suyas, esperadas) << "writer " << w;
        }
        EXPECT_EQ(support::CountFilesStartingWith(dir.Path(), "CUADVIR.~ZF"), 0);
    }
}

// What the notebook must look like after a kill: exactly the sheets 0..n-1 in order, whole,
// with every sheet reported stored before the kill among them (and at most the one being
// added when the kill landed besides).
std::string NotebookWhole(const std::filesystem::path& dir, int desde, int guardadas) {
    // The raw file is checked before it is loaded, since loading tolerates a wrong count or a cut
    // sheet and would hide them. With desde 5 and guardadas 3 the count may be 8, or 9 if the kill
    // fell between the store and its report.
    auto b = support::ReadBytes(dir / "CUADVIR.ZFR");
    if (b.size() < 4) return "no count";
    std::int32_t n = Entero(b, 0);
    if (n < desde + guardadas || n > desde + guardadas + 1)
        return "count " + std::to_string(n) + " after " + std::to_string(desde) + "+" +
               std::to_string(guardadas) + " stored";
    if (b.size() != 4u + 685u * n) return "size " + std::to_string(b.size());
    CuadernoVirtual cv(dir);
    cv.Cargarlo();
    if (cv.numhojas != n) return "loaded " + std::to_string(cv.numhojas);
    for (int k = 0; k < n; ++k)
        if (BytesDe(*cv.Hoja[k]) != BytesDe(HojaMarcada(k))) return "sheet " + std::to_string(k);
    // A killed writer leaves at most its own temporary copy; the next one removes it.
    if (support::CountFilesStartingWith(dir, "CUADVIR.~ZF") > 1) return "temporary copies pile up";
    return {};
}

// Kills a process adding sheets after a random wait, many times over one notebook; after
// each kill every sheet stored before must be whole. A writer that fails (a full disk)
// keeps trying. Returns the first fault, or nothing.
std::string KillWritersAtRandom(const std::filesystem::path& dir, int rondas, unsigned semilla,
                                int esperaMaxUs) {
    // A fixed seed repeats the waits, though not the exact point where a kill lands.
    std::mt19937 azar(semilla);
    // The notebook must already hold sheets 0 to hojas - 1, because the next marker is taken from
    // the count.
    int hojas = CuadernoVirtual(dir).VerNumHojas();
    for (int ronda = 0; ronda < rondas; ++ronda) {
        int tubo[2];
        if (pipe(tubo) != 0) return "pipe";
        pid_t hijo = fork();
        if (hijo < 0) return "fork";
        if (hijo == 0) {
            close(tubo[0]);
            CuadernoVirtual cv(dir);
            // The marker advances after a successful add and a failed one is retried with the same
            // marker, so the sheets stay numbered without gaps. The loop has no normal end: the
            // parent's kill stops it.
            for (int k = hojas;;) {
                char hecho = cv.InsertarAlFinal(HojaMarcada(k)) == 1;
                if (hecho) ++k;
                if (write(tubo[1], &hecho, 1) != 1) _exit(3);
            }
        }
        // Without this close the read loop below would not reach the end of the pipe.
        close(tubo[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, esperaMaxUs)(azar)));
        kill(hijo, SIGKILL);
        // Reports written before the kill stay in the pipe, so they can be counted afterwards.
        // Reading to the end also waits until the child's end is closed.
        int guardadas = 0;
        char hecho;
        while (read(tubo[0], &hecho, 1) == 1) guardadas += hecho;
        close(tubo[0]);
        int estado = 0;
        waitpid(hijo, &estado, 0);
        if (!WIFSIGNALED(estado)) return "writer ended by itself";
        std::string fallo = NotebookWhole(dir, hojas, guardadas);
        if (!fallo.empty()) return "round " + std::to_string(ronda) + ": " + fallo;
        // Taken from the file and not from hojas + guardadas, because a stored but unreported
        // sheet also counts. Otherwise the next writer would repeat its marker.
        hojas = Entero(support::ReadBytes(dir / "CUADVIR.ZFR"), 0);
    }
    return {};
}

TEST(VirtualNotebook, KillDuringAddsNeverLosesOrBreaksSheets) {
    support::TempFolder dir;
    // Sheet 0 is there from the start, so a kill before the first add still finds a notebook with
    // a valid count.
    CuadernoVirtual(dir.Path()).InsertarAlFinal(HojaMarcada(0));
    EXPECT_EQ(KillWritersAtRandom(dir.Path(), 300, 1, 3000), "");
    int n = CuadernoVirtual(dir.Path()).VerNumHojas();
    // Some adds must have got through, or the kills would have proved nothing.
    EXPECT_GT(n, 1);
    // A stale temporary copy left by the last kill does not hinder the next add.
    EXPECT_EQ(CuadernoVirtual(dir.Path()).InsertarAlFinal(HojaMarcada(n)), 1);
    EXPECT_EQ(support::CountFilesStartingWith(dir.Path(), "CUADVIR.~ZF"), 0);
}

// The same on a file system that soon fills up: a tmpfs of 64 KiB mounted in a mount
// namespace of its own where that is allowed, else a limit on the size of the writer's files.
TEST(VirtualNotebook, KillDuringAddsOnAFullDiskNeverLosesOrBreaksSheets) {
    support::TempFolder dir;
    CuadernoVirtual(dir.Path()).InsertarAlFinal(HojaMarcada(0));
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    // The mount or the limit is confined to a child, so the other tests do not meet it.
    pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        close(tubo[0]);
        // Making the mounts private comes before mounting the tmpfs, so that the new mount does
        // not spread to the parent's namespace. If one step is refused, the ones after it are not
        // tried.
        const bool montado = unshare(CLONE_NEWNS) == 0 &&
                             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             mount("zfr4", dir.Path().c_str(), "tmpfs", 0, "size=64k") == 0;
        if (montado) {
            // The tmpfs hides the sheet added above, so the notebook inside it needs its own sheet
            // 0.
            CuadernoVirtual(dir.Path()).InsertarAlFinal(HojaMarcada(0));
        } else {
            // With the signal ignored, a write past the limit fails instead of killing the
            // process. The writers forked later inherit both this and the limit. A file of 64 KiB
            // has room for 95 sheets: 4 + 95 * 685 = 65079 bytes, and one more would pass 65536.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit r{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        std::string fallo = KillWritersAtRandom(dir.Path(), 300, 2, 1500);
        const int n = CuadernoVirtual(dir.Path()).VerNumHojas();
        // One more add has to fail here. If it succeeds, the space did not run out and the test
        // has not tried what it is for.
        if (fallo.empty() && CuadernoVirtual(dir.Path()).InsertarAlFinal(HojaMarcada(n)) == 1)
            fallo = "the disk never filled up";
        // The failed add must also have left the n sheets as they were.
        if (fallo.empty()) fallo = NotebookWhole(dir.Path(), n, 0);
        // The prefix tells which of the two ways was used. A run without faults sends the prefix
        // alone, which is why the parent looks for text ending in a colon and a space.
        fallo = (montado ? "tmpfs: " : "file-size limit: ") + fallo;
        if (write(tubo[1], fallo.data(), fallo.size()) < 0) _exit(3);
        _exit(0);
    }
    close(tubo[1]);
    std::string fallo;
    char c;
    while (read(tubo[0], &c, 1) == 1) fallo += c;
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    std::printf("%s\n", fallo.c_str());
    EXPECT_TRUE(fallo.ends_with(": ")) << fallo;
}

}  // namespace
