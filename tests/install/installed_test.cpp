// The game as a new player meets it: installed with `cmake --install` into a prefix of its own,
// started the way a desktop starts it (the home folder as the current folder, the programs found
// through their own folder), with its files in the per-user data folder.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>

#include "tests/support/desktop.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "version.h"

namespace {

namespace fs = std::filesystem;
using desktop::Click;
using desktop::Program;

// Each name here must exist in bin, have a manual page and print itself with --version, so a
// program added to the list needs all three.
constexpr const char* kProgramas[] = {"Zanfaro4", "zfr4cl",  "zfr4sv",
                                      "zfr4set",  "zfr4bvc", "zfr4cv"};

// The first visible window whose title matches, of any process.
QString VentanaDeCualquiera(const QString& titulo) {
    std::string id;
    support::WaitUntil(
        [&] {
            id = desktop::Output("xdotool", {"search", "--onlyvisible", "--name", titulo});
            return !id.empty();
        },
        std::chrono::seconds(desktop::kWindowWait));
    return QString::fromStdString(id.substr(0, id.find('\n')));
}

// Ends the programs still running from the prefix (those the launcher started, detached).
void PararLosDe(const fs::path& prefijo) {
    // The error codes keep the scan from throwing: entries of /proc that are not processes,
    // processes that have just ended and those of other users fail to resolve and are skipped.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        std::error_code ec2;
        const fs::path exe = fs::read_symlink(e.path() / "exe", ec2);
        // rfind with position 0 means "starts with". The test program lies outside the prefix, so
        // "self", which leads to it, is passed over and stoi sees only numeric names.
        if (!ec2 && exe.string().rfind(prefijo.string(), 0) == 0)
            ::kill(std::stoi(e.path().filename().string()), SIGKILL);
    }
}

class Installed : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        QProcess install;
        install.start(ZANFARO_CMAKE_COMMAND, {"--install", ZANFARO_BINARY_DIR, "--prefix",
                                              QString::fromStdString(Prefijo().string())});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    }
    static fs::path Prefijo() {
        static support::TempFolder dir;
        return dir.Path() / "prefijo";
    }
    void SetUp() override {
        fs::create_directories(casa);
        fs::create_directories(xdg);
    }
    void TearDown() override {
        PararLosDe(Prefijo());
        EXPECT_EQ(desktop::VisibleEntries(casa), std::vector<std::string>{})
            << "the game wrote into the current folder";
    }
    void Iniciar(Program& programa, const char* nombre, const fs::path& salida = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("ZANFARO_DATOS");
        env.remove("ZANFARO_GAME_DIR");
        env.insert("HOME", QString::fromStdString(casa.string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString(xdg.string()));
        programa.p.setProcessEnvironment(env);
        programa.p.setWorkingDirectory(QString::fromStdString(casa.string()));
        if (!salida.empty())
            programa.p.setStandardErrorFile(QString::fromStdString(salida.string()));
        programa.p.start(QString::fromStdString((Prefijo() / "bin" / nombre).string()), {});
        ASSERT_TRUE(programa.p.waitForStarted(10000));
    }

    support::TempFolder dir;
    fs::path casa = dir.Path() / "casa";
    fs::path xdg = dir.Path() / "xdg";
};

TEST_F(Installed, TheTreeHoldsProgramsDataDesktopEntryIconsMetainfoAndManualPages) {
    const fs::path p = Prefijo();
    std::vector<fs::path> ficheros = {
        "share/zanfaro4/bmp4/pantalla.bmp",
        "share/zanfaro4/bmp4@2x/pantalla.bmp",
        "share/zanfaro4/wav4/ctira.wav",
        std::string("share/applications/") + kIdEscritorio + ".desktop",
        std::string("share/metainfo/") + kIdEscritorio + ".metainfo.xml",
        std::string("share/icons/hicolor/scalable/apps/") + kIdEscritorio + ".svg",
    };
    for (int n : {16, 32, 48, 64, 128, 256})
        ficheros.push_back("share/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) +
                           "/apps/" + kIdEscritorio + ".png");
    for (const char* programa : kProgramas) {
        ficheros.push_back(fs::path("bin") / programa);
        ficheros.push_back(fs::path("share/man/man6") / (std::string(programa) + ".6.gz"));
        ficheros.push_back(fs::path("share/man/es/man6") / (std::string(programa) + ".6.gz"));
    }
    // Each Debian package (the programs, and the pictures and sounds) has its licence.
    for (const char* paquete : {"zanfaro4", "zanfaro4-data"})
        ficheros.push_back(fs::path("share/doc") / paquete / "copyright");
    for (const fs::path& f : ficheros) EXPECT_TRUE(fs::is_regular_file(p / f)) << f;
    for (const char* programa : kProgramas) {
        QProcess v;
        v.start(QString::fromStdString((p / "bin" / programa).string()), {"--version"});
        ASSERT_TRUE(v.waitForFinished(10000));
        EXPECT_EQ(v.readAllStandardOutput().toStdString(),
                  std::string(programa) + " (Zanfaro 4) " + kVersionZanfaro + "\n");
    }
}

TEST_F(Installed, LauncherStartsTheGameFromHomeWithItsFilesInThePerUserFolder) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    // The setup program writes the settings into the per-user folder, creating it.
    {
        Program setup;
        Iniciar(setup, "zfr4set");
        const QString s = desktop::Window(setup.p.processId(), "Setup$");
        ASSERT_FALSE(s.isEmpty()) << "the setup program did not appear";
        QThread::msleep(300);
        Click(s, 10 * 6 / 4 + 30, 184 * 13 / 8 + 12);  // OK
        ASSERT_TRUE(setup.p.waitForFinished(10000));
    }
    ASSERT_TRUE(fs::is_regular_file(xdg / "zanfaro4" / "ZFR4DATA.DAT"));

    // Option 1 of the menu: the installed server and client, beside the launcher.
    const fs::path registro = dir.Path() / "juego.log";
    Program menu;
    Iniciar(menu, "Zanfaro4", registro);
    const QString w = desktop::Window(menu.p.processId(), "Inicio$");
    ASSERT_FALSE(w.isEmpty()) << "the menu did not appear";
    QThread::msleep(300);
    Click(w, 122, 44 * 13 / 8 + (19 * 13 / 8) / 2);
    ASSERT_TRUE(menu.p.waitForFinished(10000)) << "option 1 did not end the launcher";
    const QString mesa = VentanaDeCualquiera("^Zanfaro v[0-9.]+-II$");
    ASSERT_FALSE(mesa.isEmpty()) << "no table window: " << support::ReadFile(registro);
    EXPECT_NE(desktop::Output("xprop", {"-id", mesa, "_NET_WM_ICON"}).find("CARDINAL"),
              std::string::npos)
        << "the table window has no icon";
    const int barra = desktop::Size(mesa).second - 480;
    QThread::msleep(500);
    Click(mesa, 320, barra + 240);  // the presentation (drawn from the installed pictures)
    // The server, started by the launcher, logs into the launcher's error output.
    EXPECT_TRUE(support::WaitUntil(
        [&] { return support::ReadFile(registro).find("se sienta") != std::string::npos; },
        std::chrono::seconds(desktop::kWindowWait)))
        << support::ReadFile(registro);
    EXPECT_FALSE(VentanaDeCualquiera("^Zanfaro v[0-9.]+-II$").isEmpty())
        << "the client ended: " << support::ReadFile(registro);
}

}  // namespace
