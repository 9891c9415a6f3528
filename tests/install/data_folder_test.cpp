// Every program started from a folder that is not its own, as a desktop starts it (the current
// folder is the home folder, which holds no game files): all of them must find the same
// settings file and notebook in the per-user data folder, and write nothing at home.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "notebook/cuaderno.h"
#include "settings/zfr4data.h"
#include "tests/support/desktop.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using desktop::Click;
using desktop::Program;
using desktop::Window;

// Tells whether a file was replaced: a new file put in the old one's place has another inode
// number, whereas writing into the same file would keep it. Gives 0 when the file cannot be
// examined, so a missing file also counts as changed.
ino_t Nodo(const fs::path& fichero) {
    struct stat st {};
    return ::stat(fichero.c_str(), &st) == 0 ? st.st_ino : 0;
}

class DataFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
        fs::create_directories(casa);
        fs::create_directories(datos);
        // Listening comes before the settings are written, because no port is asked for: the
        // system picks a free one, and serverPort() then goes into the settings.
        ASSERT_TRUE(irc.listen(QHostAddress::LocalHost));
        DatosZfr4 d = DatosOriginales();
        d.nombre = "VIAJERO";
        d.formato = "123";
        d.jugadores = {"ANA", "LUIS", "EVA", "PACO"};
        d.servidorIRC = "127.0.0.1";
        d.puertoIRC = irc.serverPort();
        d.tipoConexion = kConexionIP;
        ASSERT_TRUE(EscribirDatos(datos, d));
        HojaVirtual hoja;
        // Copies five characters without a terminating zero. Position 0 comes before the first
        // deal, so deals 1 to 3 sit at indexes 1 to 3, and seat 0 gets 10, 20 and 30 there.
        std::memcpy(hoja.tipo, "0123X", 5);
        for (int d = 1; d <= 3; ++d) hoja.score[0][d] = 10 * d;
        ASSERT_EQ(CuadernoVirtual(datos).InsertarAlFinal(hoja), 1);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped early, for example without a desktop, and then
        // this folder was never created.
        if (!fs::exists(casa)) return;
        // Nothing of the game lands in the current folder.
        EXPECT_EQ(desktop::VisibleEntries(casa), std::vector<std::string>{});
    }

    // Starts a program from the home folder, as a desktop does.
    void Iniciar(Program& programa, const fs::path& ruta, const QStringList& args,
                 const QStringList& mas = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A value inherited from the tester's environment could otherwise send the program to
        // another data folder than the one under xdg.
        env.remove("ZANFARO_DATOS");
        env.insert("HOME", QString::fromStdString(casa.string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString(xdg.string()));
        // Each extra is NAME=VALUE, split at the first equals sign; any later ones stay in the
        // value.
        for (const QString& v : mas) env.insert(v.section('=', 0, 0), v.section('=', 1));
        programa.p.setProcessEnvironment(env);
        programa.p.setWorkingDirectory(QString::fromStdString(casa.string()));
        programa.p.start(QString::fromStdString(ruta.string()), args);
        ASSERT_TRUE(programa.p.waitForStarted(10000));
    }
    static fs::path Juego(const char* programa) { return fs::path(ZANFARO_GAME_DIR) / programa; }

    // Must stay first: members are initialised in the order declared, casa and xdg are built from
    // its path, and datos from xdg.
    support::TempFolder dir;
    fs::path casa = dir.Path() / "casa";
    fs::path xdg = dir.Path() / "xdg";
    fs::path datos = xdg / "zanfaro4";
    QTcpServer irc;
};

TEST_F(DataFolder, SetupRewritesTheSettingsItRead) {
    const ino_t antes = Nodo(datos / kFicheroDatos);
    Program setup;
    Iniciar(setup, Juego("zfr4set"), {});
    const QString s = Window(setup.p.processId(), "Setup$");
    ASSERT_FALSE(s.isEmpty()) << "the setup program did not appear";
    QThread::msleep(300);
    // The layout units are scaled to pixels: 10 * 6 / 4 + 30 is 45 and 184 * 13 / 8 + 12 is 311.
    // Multiplying first matters, as 6 / 4 alone is 1 in integers.
    Click(s, 10 * 6 / 4 + 30, 184 * 13 / 8 + 12);  // OK
    ASSERT_TRUE(setup.p.waitForFinished(10000)) << "OK did not close the setup program";
    EXPECT_NE(Nodo(datos / kFicheroDatos), antes) << "the settings file was not written";
    // Finding the stored names after the rewrite shows that the program loaded these settings
    // before saving, and did not save defaults.
    const LecturaDatos l = LeerDatos(datos);
    ASSERT_EQ(l.estado, EstadoDatos::Correcto);
    EXPECT_EQ(l.datos.nombre, "VIAJERO");
    EXPECT_EQ(l.datos.jugadores, (std::vector<std::string>{"ANA", "LUIS", "EVA", "PACO"}));
}

TEST_F(DataFolder, ViewerDrawsTheStoredGame) {
    Program visor;
    Iniciar(visor, Juego("zfr4cv"), {});
    const QString v = Window(visor.p.processId(), "^Cuaderno Virtual$");
    ASSERT_FALSE(v.isEmpty()) << "the viewer did not appear";
    QThread::msleep(800);
    const fs::path foto = dir.Path() / "visor.png";
    desktop::Output("import", {"-window", v, QString::fromStdString(foto.string())});
    const QImage imagen(QString::fromStdString(foto.string()));
    ASSERT_FALSE(imagen.isNull()) << "no screenshot of the viewer";
    // Seat 0's colour: its score line and its legend, drawn only for a sheet that was read.
    int rojos = 0;
    // Counts only pixels of exactly this colour; blended edge pixels do not match.
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) rojos += imagen.pixel(x, y) == qRgb(128, 0, 0);
    EXPECT_GT(rojos, 20);
    fs::remove(foto);
}

// The launcher is copied into a folder of its own, next to a script named zfr4cl that notes its
// arguments. A note can appear there only if the launcher looked beside itself.
TEST_F(DataFolder, LauncherReadsTheConnectionTypeAndStartsProgramsBesideItself) {
    const fs::path bin = dir.Path() / "bin";
    fs::create_directories(bin);
    fs::copy_file(Juego("Zanfaro4"), bin / "Zanfaro4");
    {
        // The inner block closes the stream, so the script is complete on disk and no longer open
        // for writing when the launcher runs it.
        std::ofstream f(bin / "zfr4cl");
        f << "#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/llamadas.txt\"\n";
    }
    fs::permissions(bin / "zfr4cl", fs::perms::owner_all);
    Program menu;
    Iniciar(menu, bin / "Zanfaro4", {});
    const QString w = Window(menu.p.processId(), "Inicio$");
    ASSERT_FALSE(w.isEmpty()) << "the menu did not appear";
    QThread::msleep(300);
    // The click falls on the middle of the option: 106 * 13 / 8 is 172, plus half of its height of
    // 30, gives y = 187.
    Click(w, 122, 106 * 13 / 8 + (19 * 13 / 8) / 2);  // option 3: type 'I' starts "zfr4cl 1"
    ASSERT_TRUE(support::WaitUntil([&] { return !support::ReadFile(bin / "llamadas.txt").empty(); },
                                   std::chrono::seconds(desktop::kWindowWait)))
        << "the launcher started nothing (it did not read the settings file?)";
    // The script appends a line per call, so this exact text also proves that it was started once,
    // with one argument.
    EXPECT_EQ(support::ReadFile(bin / "llamadas.txt"), "1\n");
    EXPECT_TRUE(menu.p.waitForFinished(10000));
}

TEST_F(DataFolder, ConnectorUsesTheNameAndIrcServerOfTheSettings) {
    Program conector;
    Iniciar(conector, Juego("zfr4bvc"), {});
    ASSERT_TRUE(irc.waitForNewConnection(20000)) << "the connector did not call the IRC server";
    QTcpSocket* s = irc.nextPendingConnection();
    std::string recibido;
    // The text is gathered across reads, since the NICK line may arrive in pieces. The result of
    // the wait is not needed, because the check below looks at the same text and prints it on
    // failure.
    support::WaitUntil(
        [&] {
            if (s->waitForReadyRead(100)) recibido += s->readAll().toStdString();
            return recibido.find("NICK Z4VIAJERO") != std::string::npos;
        },
        std::chrono::seconds(desktop::kWindowWait));
    EXPECT_NE(recibido.find("NICK Z4VIAJERO"), std::string::npos) << recibido;
}

TEST_F(DataFolder, ServerAndClientPlayUnderTheSettingsName) {
    const QString puerto = QString::number(support::FreePort());
    const fs::path registro = dir.Path() / "servidor.log";
    Program servidor, cliente;
    servidor.p.setStandardErrorFile(QString::fromStdString(registro.string()));
    Iniciar(servidor, Juego("zfr4sv"), {"0", "--puerto", puerto});
    // The client may start only once the server says it is listening. Its error output goes to a
    // file so that it can be read while the server runs.
    ASSERT_TRUE(support::WaitUntil(
        [&] { return support::ReadFile(registro).find("escuchando") != std::string::npos; },
        std::chrono::seconds(desktop::kWindowWait)));
    EXPECT_EQ(support::ReadFile(registro).find("sin ZFR4DATA.DAT"), std::string::npos)
        << support::ReadFile(registro);

    Iniciar(cliente, Juego("zfr4cl"), {"0"}, {"ZFR4_PUERTO=" + puerto});
    const QString mesa = Window(cliente.p.processId(), "^Zanfaro v[0-9.]+-II$");
    ASSERT_FALSE(mesa.isEmpty()) << "no table window";
    // Whatever the window has above 480 pixels of height is taken as a bar on top. With a height
    // of 505 the bar is 25, and the click lands at y = 265, halfway down the table.
    const int barra = desktop::Size(mesa).second - 480;
    QThread::msleep(500);
    Click(mesa, 320, barra + 240);  // the presentation: the client connects and gives its name
    EXPECT_TRUE(support::WaitUntil(
        [&] { return support::ReadFile(registro).find("VIAJERO") != std::string::npos; },
        std::chrono::seconds(desktop::kWindowWait)))
        << support::ReadFile(registro);
}

}  // namespace
