// Where a program finds bmp4/ and wav4/: beside itself in a build, in ../share/zanfaro4 when
// installed (under any prefix, also a moved one).
#include "platform/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using zanfaro::platform::GameFolderFor;

TEST(GameFolder, BesideTheProgramThenTheInstalledDataFolder) {
    support::TempFolder dir;
    const fs::path build = dir.Path() / "build" / "game";
    fs::create_directories(build / "bmp4");
    EXPECT_EQ(GameFolderFor(build), build);

    const fs::path prefijo = dir.Path() / "moved" / "prefix";
    fs::create_directories(prefijo / "bin");
    fs::create_directories(prefijo / "share" / "zanfaro4" / "bmp4");
    EXPECT_EQ(GameFolderFor(prefijo / "bin"), prefijo / "share" / "zanfaro4");

    // Neither: the program's folder, where a missing picture is then reported.
    const fs::path suelto = dir.Path() / "suelto";
    fs::create_directories(suelto);
    EXPECT_EQ(GameFolderFor(suelto), suelto);
}

}  // namespace
