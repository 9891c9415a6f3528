// The launcher in a real window, driven with the mouse and keyboard as a person would:
// option 4 changes the own name, option 5 opens the viewer, option 1 starts a game under
// the new name. The server and client are stand-ins that record how they were started.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "notebook/cuaderno.h"
#include "settings/zfr4data.h"
#include "tests/launcher/programas_sustitutos.h"
#include "tests/support/desktop.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

std::string Xdo(const QStringList& args) {
    return desktop::Output("xdotool", args);
}

QString TituloExacto(const char* titulo) {
    return QString("^") + titulo + "$";
}

// The first visible window whose title is exactly `titulo`, waiting for it to appear.
std::string Ventana(const char* titulo) {
    return desktop::Window(0, TituloExacto(titulo)).toStdString();
}

bool Cerrada(const char* titulo) {
    return support::WaitUntil([&] { return desktop::Window(0, TituloExacto(titulo), 0).isEmpty(); },
                              std::chrono::seconds(desktop::kWindowWait));
}

// Whether a program of the folder still runs (its window may be gone while it exits).
bool Corriendo(const std::filesystem::path& programa) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
        std::error_code ec2;
        auto exe = std::filesystem::read_symlink(e.path() / "exe", ec2);
        if (!ec2 && exe == programa) return true;
    }
    return false;
}

void Pulsar(const std::string& ventana, int x, int y) {
    Xdo({"mousemove", "--window", QString::fromStdString(ventana), QString::number(x),
         QString::number(y)});
    Xdo({"click", "1"});
}

// The menu swallows input until it has seen its last program end, a moment after that
// program has left /proc; a press in that moment is lost. So a press that must reach the
// menu is repeated until what it does is seen, a few seconds apart so that none is doubled.
bool PulsarHastaQue(const std::function<void()>& pulsar, const std::function<bool()>& hecho) {
    for (int intento = 0; intento < 6; ++intento) {
        pulsar();
        if (support::WaitUntil(hecho, std::chrono::seconds(5))) return true;
    }
    return false;
}

void Copiar(const std::filesystem::path& dir, const char* programa) {
    std::filesystem::copy_file(std::filesystem::path(ZANFARO_GAME_DIR) / programa, dir / programa);
}

// Starts the copy of the launcher in `dir`, from that folder.
bool IniciarMenu(QProcess& menu, const std::filesystem::path& dir) {
    menu.setWorkingDirectory(QString::fromStdString(dir.string()));
    menu.start(QString::fromStdString((dir / "Zanfaro4").string()), {});
    return menu.waitForStarted(10000);
}

// The accent of "Menú" as a wildcard: the search compares bytes, whatever the locale.
const char* kMenu = "Zanfaro v4.1 - II: Men.* Inicio";
const char* kSetup = "Zanfaro v4.1 - II Setup";
const char* kVisor = "Cuaderno Virtual";

// Centres of the menu buttons in pixels (x 9, 146 x 19 dialog units).
constexpr int kXBoton = 122;
int YBoton(int y_dlu) {
    return (y_dlu * 13 / 8) + (19 * 13 / 8) / 2;
}

TEST(Launcher, ConfigureLeafThroughAndPlayFromTheMenu) {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "needs an X display (run under xvfb-run)";
    ASSERT_FALSE(Xdo({"version"}).empty()) << "needs xdotool (scripts/deps.sh installs it)";

    support::TempFolder dir;
    for (const char* p : {"Zanfaro4", "zfr4set", "zfr4cv"}) Copiar(dir.Path(), p);
    for (const char* p : {"zfr4sv", "zfr4cl", "zfr4bvc"}) CrearSustituto(dir.Path(), p);
    CuadernoVirtual cv(dir.Path());
    HojaVirtual hoja;
    std::memcpy(hoja.tipo, "0123X", 5);
    ASSERT_EQ(cv.InsertarAlFinal(hoja), 1);

    desktop::Program menu;
    ASSERT_TRUE(IniciarMenu(menu.p, dir.Path()));
    std::string w = Ventana(kMenu);
    ASSERT_FALSE(w.empty()) << "the menu did not appear";

    // Option 4: the setup program, a new own name, OK.
    Pulsar(w, kXBoton, YBoton(137));
    std::string s = Ventana(kSetup);
    ASSERT_FALSE(s.empty()) << "the setup program did not appear";
    Pulsar(s, 56 * 6 / 4 + 30, 28 * 13 / 8 + 9);  // the name field
    Xdo({"key", "ctrl+a"});
    Xdo({"type", "--delay", "30", "nuevo"});
    Pulsar(s, 10 * 6 / 4 + 30, 184 * 13 / 8 + 12);  // OK
    ASSERT_TRUE(Cerrada(kSetup)) << "OK did not close the setup program";
    // The menu takes input again only once the program has ended.
    ASSERT_TRUE(support::WaitUntil([&] { return !Corriendo(dir.Path() / "zfr4set"); },
                                   std::chrono::seconds(desktop::kWindowWait)));
    LecturaDatos datos = LeerDatos(dir.Path());
    ASSERT_EQ(datos.estado, EstadoDatos::Correcto);
    EXPECT_EQ(datos.datos.nombre, "NUEVO");
    EXPECT_EQ(menu.p.state(), QProcess::Running);

    // Option 5: the viewer opens on the stored game; Escape closes it.
    std::string v;
    ASSERT_TRUE(PulsarHastaQue(
        [&] { Pulsar(w, kXBoton, YBoton(168)); },
        [&] { return !(v = desktop::Window(0, TituloExacto(kVisor), 0).toStdString()).empty(); }))
        << "the viewer did not appear";
    Pulsar(v, 2 * 6 / 4 + 30, 232 * 13 / 8 + 10);  // "ANTERIOR": one sheet, nothing to page to
    Xdo({"key", "Escape"});
    ASSERT_TRUE(Cerrada(kVisor)) << "the viewer did not close";
    ASSERT_TRUE(support::WaitUntil([&] { return !Corriendo(dir.Path() / "zfr4cv"); },
                                   std::chrono::seconds(desktop::kWindowWait)));

    // Option 1: server and client in offline mode, under the new name; the menu ends.
    ASSERT_TRUE(PulsarHastaQue([&] { Pulsar(w, kXBoton, YBoton(44)); },
                               [&] { return !Llamadas(dir.Path()).empty(); }))
        << "option 1 started nothing";
    auto l = EsperarLlamadas(dir.Path(), 2);
    std::sort(l.begin(), l.end());
    EXPECT_EQ(
        l, (std::vector<std::string>{"zfr4cl [0 --puerto 40000] nombre=NUEVO",
                                     "zfr4sv [0 --privada --puerto 0 --anunciar] nombre=NUEVO"}));
    ASSERT_TRUE(menu.p.waitForFinished(10000));
    EXPECT_EQ(menu.p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(menu.p.exitCode(), 0) << menu.p.readAllStandardError().toStdString();
}

// Keys only: "4" opens the setup program and Escape ends it at once without writing; Escape
// in the menu ends the launcher, and no window of either stays behind.
TEST(Launcher, EscapeEndsSetupAndMenu) {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "needs an X display (run under xvfb-run)";
    ASSERT_FALSE(Xdo({"version"}).empty()) << "needs xdotool (scripts/deps.sh installs it)";

    support::TempFolder dir;
    for (const char* p : {"Zanfaro4", "zfr4set"}) Copiar(dir.Path(), p);
    desktop::Program menu;
    ASSERT_TRUE(IniciarMenu(menu.p, dir.Path()));
    std::string w = Ventana(kMenu);
    ASSERT_FALSE(w.empty()) << "the menu did not appear";

    Xdo({"windowfocus", "--sync", QString::fromStdString(w)});
    Xdo({"key", "4"});
    std::string s = Ventana(kSetup);
    ASSERT_FALSE(s.empty()) << "the setup program did not appear";
    Xdo({"windowfocus", "--sync", QString::fromStdString(s)});
    Xdo({"key", "Escape"});
    ASSERT_TRUE(Cerrada(kSetup)) << "Escape left the setup window";
    ASSERT_TRUE(support::WaitUntil([&] { return !Corriendo(dir.Path() / "zfr4set"); },
                                   std::chrono::seconds(desktop::kWindowWait)))
        << "the setup program still runs";
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "ZFR4DATA.DAT"));

    ASSERT_TRUE(PulsarHastaQue(
        [&] {
            Xdo({"windowfocus", "--sync", QString::fromStdString(w)});
            Xdo({"key", "Escape"});
        },
        [&] { return menu.p.waitForFinished(50); }))
        << "Escape did not end the launcher";
    EXPECT_EQ(menu.p.exitCode(), 0);
    EXPECT_TRUE(Cerrada(kMenu));
}

}  // namespace
