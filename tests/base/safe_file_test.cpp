#include "base/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "notebook/cuaderno.h"
#include "settings/preferencias.h"
#include "settings/zfr4data.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using namespace zanfaro;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Where the data folder's file is made a link to, and how.
struct LinkShape {
    const char* name;
    // Makes `file` in `data` a link whose chain ends at `end`.
    std::function<void(const fs::path& data, const fs::path& file, const fs::path& end)> make;
};

const LinkShape kShapes[] = {
    {"absolute",
     [](const fs::path&, const fs::path& f, const fs::path& e) { fs::create_symlink(e, f); }},
    {"relative", [](const fs::path& d, const fs::path& f,
                    const fs::path& e) { fs::create_symlink(fs::relative(e, d), f); }},
    {"chain of two",
     [](const fs::path& d, const fs::path& f, const fs::path& e) {
         fs::create_symlink(e, d / "middle");
         fs::create_symlink("middle", f);
     }},
};

// The file is replaced where the link leads; the link stays a link; no temporary file is left.
void ExpectWrittenThrough(const fs::path& data, const fs::path& file, const fs::path& end,
                          const std::string& old) {
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_NE(support::ReadFile(end), old);
    EXPECT_EQ(support::ReadFile(file), support::ReadFile(end));
    for (const fs::path& folder : {data, end.parent_path()})
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find('~'), std::string::npos) << e.path();
}

}  // namespace

TEST(SafeFile, ReplacesTheFileALinkLeadsTo) {
    for (const LinkShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        support::TempFolder data, elsewhere;
        const fs::path end = elsewhere / "kept.bin";
        support::WriteFile(end, "old");
        shape.make(data.Path(), data / "file.bin", end);
        ASSERT_TRUE(ReplaceFile(data / "file.bin", data / "file.~bi", Bytes("new")));
        EXPECT_EQ(support::ReadFile(end), "new");
        ExpectWrittenThrough(data.Path(), data / "file.bin", end, "old");
    }
}

TEST(SafeFile, ALinkToAFileNotMadeYetMakesIt) {
    support::TempFolder data, elsewhere;
    fs::create_symlink(elsewhere / "new.bin", data / "file.bin");
    ASSERT_TRUE(ReplaceFile(data / "file.bin", data / "file.~bi", Bytes("first")));
    EXPECT_TRUE(fs::is_symlink(data / "file.bin"));
    EXPECT_EQ(support::ReadFile(elsewhere / "new.bin"), "first");
}

TEST(SafeFile, ALinkLoopIsRefusedAndLeftAsItIs) {
    support::TempFolder data;
    fs::create_symlink("b", data / "a");
    fs::create_symlink("a", data / "b");
    EXPECT_FALSE(ReplaceFile(data / "a", data / "a.~", Bytes("x")));
    EXPECT_TRUE(fs::is_symlink(data / "a"));
}

// The notebook, the settings file and the preferences file, each a link to a file kept in
// another folder: saving writes that file.
TEST(SafeFile, EveryWriterOfTheDataFolderWritesThroughALink) {
    const struct {
        const char* file;
        std::function<bool(const fs::path&)> save;
    } writers[] = {
        {kFicheroCuaderno,
         [](const fs::path& d) { return CuadernoVirtual(d).InsertarAlFinal(HojaVirtual{}) == 1; }},
        {kFicheroDatos, [](const fs::path& d) { return EscribirDatos(d, DatosOriginales()); }},
        {kFicheroPreferencias,
         [](const fs::path& d) {
             Preferencias p;
             p.Poner("nivel", "fuerte");
             return EscribirPreferencias(d, p);
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.file);
        support::TempFolder data, elsewhere;
        const fs::path end = elsewhere / w.file;
        support::WriteFile(end, "");
        fs::create_symlink(end, data / w.file);
        ASSERT_TRUE(w.save(data.Path()));
        ExpectWrittenThrough(data.Path(), data / w.file, end, "");
    }
}

// Reading a FIFO would wait for a writer for ever: the notebook viewer hung before its window
// opened. The read has a deadline of its own; at the deadline the test opens the FIFO's other
// end itself so that the blocked read can end and the test fail instead of hanging.
TEST(SafeFile, ReadsOnlyRegularFilesAndNeverWaits) {
    support::TempFolder data;
    const fs::path fifo = data / kFicheroCuaderno;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(data / "folder");
    for (const fs::path& odd : {fifo, data / "folder", fs::path("/dev/null")}) {
        SCOPED_TRACE(odd);
        auto read = std::async(std::launch::async, [&] { return ReadWholeFile(odd); });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ::close(::open(odd.c_str(), O_WRONLY | O_NONBLOCK));
            read.wait();
            FAIL() << "the read waited for a writer";
        }
        EXPECT_FALSE(read.get().has_value());
    }
    // The notebook reads it as no notebook at all.
    auto sheets =
        std::async(std::launch::async, [&] { return CuadernoVirtual(data.Path()).VerNumHojas(); });
    ASSERT_EQ(sheets.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(sheets.get(), 0);
}
