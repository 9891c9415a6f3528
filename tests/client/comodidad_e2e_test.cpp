// End to end, in real windows on the test's own X display, played by keys as in the keyboard
// test: a finished game is in the notebook without the graph, "Otra partida" starts a new
// game, a game left half-way (by "¿Dejar la partida?" and by kill -9 of both programs) goes
// on at the same deal with the same scores, and two offline games each get their own table.
// With ZANFARO_CAPTURAS naming a folder, screenshots of the result, the resume question and
// the full-screen table are written there.

#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "e2e_comun.h"
#include "notebook/cuaderno.h"
#include "partida/fichero_partida.h"
#include "settings/zfr4data.h"
#include "tests/support/free_port.h"

namespace {

using e2e::Keys;
using e2e::Leer;
using e2e::Output;
using Reloj = std::chrono::steady_clock;

const QString kJuego = QString::fromLatin1(ZANFARO_GAME_DIR);
constexpr const char* kTituloMesa = "^Zanfaro v[0-9.]*-II$";

// Any window of the display (it is the test's own): the programs the launcher or a client
// starts are no children of the test.
QString Ventana(const QString& titulo) {
    return desktop::Window(0, titulo, 0);
}

QString EsperarVentana(const QString& titulo, int segundos = 60) {
    return desktop::Window(0, titulo, segundos);
}

void Captura(const QString& ventana, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("ZANFARO_CAPTURAS");
    if (carpeta.isEmpty()) return;
    Output("import", {"-window", ventana, carpeta + "/" + nombre});
}

qint64 PidDe(const QString& ventana) {
    return QString::fromStdString(Output("xdotool", {"getwindowpid", ventana})).toLongLong();
}

// A data folder with a short game of one-card deals under the name JUAN.
struct Datos {
    QTemporaryDir dir;
    explicit Datos(const std::string& formato) {
        DatosZfr4 d = DatosOriginales();
        d.nombre = "JUAN";
        d.formato = formato;
        EXPECT_TRUE(EscribirDatos(Ruta(), d));
    }
    std::string Ruta() const { return dir.path().toStdString(); }
    QString Log(const char* nombre) const { return dir.path() + "/" + nombre; }
};

// A private offline table started by hand: its server on a free port, its client on it.
struct Mesa {
    QProcess servidor, cliente;
    QString log;
    Mesa(const Datos& d, const char* nombreLog, QStringList opciones = {}) : log(d.Log(nombreLog)) {
        const QString puerto = QString::number(support::FreePort());
        auto entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("ZANFARO_DATOS", d.dir.path());
        for (QProcess* p : {&servidor, &cliente}) {
            p->setProcessEnvironment(entorno);
            p->setWorkingDirectory(d.dir.path());
        }
        servidor.setStandardOutputFile(log);
        servidor.setStandardErrorFile(log, QIODevice::Append);
        cliente.setStandardOutputFile(log + ".cliente");
        cliente.setStandardErrorFile(log + ".cliente", QIODevice::Append);
        servidor.start(
            kJuego + "/zfr4sv",
            QStringList{"0", "--privada", "--puerto", puerto, "--semilla", "5"} + opciones);
        EXPECT_TRUE(servidor.waitForStarted());
        cliente.start(kJuego + "/zfr4cl", {"0", "--puerto", puerto});
        EXPECT_TRUE(cliente.waitForStarted());
    }
    ~Mesa() {
        for (QProcess* p : {&cliente, &servidor}) p->kill(), p->waitForFinished();
    }
};

// Plays by keys (bid 0, or 1 when 0 is refused; Oros at an auction; Return on the table and
// on the notices) until `hecho` says so, the result shows, or the time is up. Gives the
// result's window when it showed.
QString JugarHasta(const std::function<bool()>& hecho, std::chrono::seconds plazo) {
    const auto limite = Reloj::now() + plazo;
    int intento = 0;
    while (Reloj::now() < limite && !hecho()) {
        if (const QString aviso = Ventana("NOTA|AVISO"); !aviso.isEmpty()) {
            Keys(aviso, {"Return"});
        } else if (const QString palo = Ventana("SUBASTADOS"); !palo.isEmpty()) {
            Keys(palo, {"1"});
        } else if (const QString fin = Ventana("FIN DEL JUEGO"); !fin.isEmpty()) {
            return fin;
        } else if (const QString puja = Ventana("CUANTAS"); !puja.isEmpty()) {
            Keys(puja, {intento++ % 2 == 0 ? "0" : "1"});
        } else if (const QString mesa = Ventana(kTituloMesa); !mesa.isEmpty()) {
            intento = 0;
            Keys(mesa, {"Return"});
        }
        QThread::msleep(120);
    }
    return {};
}

// Answers whatever dialog the table has open (a bid, a suit, a notice), so that the table
// itself takes the next keys.
void CerrarDialogos() {
    for (int i = 0; i < 50; ++i, QThread::msleep(100)) {
        if (const QString puja = Ventana("CUANTAS"); !puja.isEmpty())
            Keys(puja, {i % 2 == 0 ? "0" : "1"});
        else if (const QString palo = Ventana("SUBASTADOS"); !palo.isEmpty())
            Keys(palo, {"1"});
        else if (const QString aviso = Ventana("NOTA|AVISO"); !aviso.isEmpty())
            Keys(aviso, {"Return"});
        else
            return;
    }
}

bool Contiene(const QString& log, const std::string& texto) {
    return Leer(log).find(texto) != std::string::npos;
}

int Hojas(const std::string& carpeta) {
    return CuadernoVirtual(carpeta).VerNumHojas();
}

}  // namespace

TEST(ComfortEndToEnd, AFinishedGameIsKeptAndOtraPartidaStartsANewOne) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    e2e::AplicacionDePrueba app;
    Datos d("11");
    Mesa m(d, "servidor.log");
    const QString fin = JugarHasta([] { return false; }, std::chrono::seconds(120));
    ASSERT_FALSE(fin.isEmpty()) << "the result did not show\n" << Leer(m.log);
    // In the notebook before the result is even answered, and the graph never opened.
    EXPECT_EQ(Hojas(d.Ruta()), 1);
    EXPECT_FALSE(std::filesystem::exists(d.dir.filePath(zanfaro::kFicheroPartida).toStdString()))
        << "a finished game leaves nothing to resume";
    QThread::msleep(300);
    Captura(fin, "fin_del_juego.png");

    Keys(fin, {"alt+o"});  // "Otra partida"
    ASSERT_TRUE(m.cliente.waitForFinished(20000)) << "the old table did not end";
    // The new table goes straight to its first deal: its bid dialog shows.
    const QString puja = EsperarVentana("CUANTAS");
    ASSERT_FALSE(puja.isEmpty()) << "no new game\n"
                                 << Output("xdotool", {"search", "--name", "."}) << "\n"
                                 << Leer(m.log + ".cliente");
    const QString mesa = EsperarVentana(kTituloMesa, 10);
    ASSERT_FALSE(mesa.isEmpty());
    const qint64 nueva = PidDe(mesa);
    ASSERT_GT(nueva, 0);
    EXPECT_NE(nueva, m.cliente.processId());
    ::kill(static_cast<pid_t>(nueva), SIGKILL);  // its private server ends with it
}

TEST(ComfortEndToEnd, AGameLeftHalfWayGoesOnAtTheSameDealWithTheSameScores) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    e2e::AplicacionDePrueba app;
    Datos d("1111");
    const std::string guardada = d.dir.filePath(zanfaro::kFicheroPartida).toStdString();
    const std::filesystem::path carpeta = d.Ruta();

    // Left at deal 2 through "¿Dejar la partida?" (Ctrl+Q), in full screen.
    {
        Mesa m(d, "uno.log");
        // Once deal 2's bids are all made, no dialog holds the table.
        JugarHasta([&] { return Contiene(m.log, "mano 2: pujas"); }, std::chrono::seconds(90));
        ASSERT_TRUE(Contiene(m.log, "mano 2: pujas")) << Leer(m.log);
        CerrarDialogos();
        const QString mesa = EsperarVentana(kTituloMesa, 10);
        Keys(mesa, {"F11"});
        QThread::msleep(800);
        Captura(mesa, "pantalla_completa.png");
        // A notice of the table (a refused card) may take the keys first: then again.
        QString pregunta;
        for (int intento = 0; intento < 5 && pregunta.isEmpty(); ++intento) {
            CerrarDialogos();
            Keys(mesa, {"ctrl+q"});
            pregunta = EsperarVentana("Dejar la partida", 4);
        }
        ASSERT_FALSE(pregunta.isEmpty()) << "no question before leaving";
        Keys(pregunta, {"Return"});  // Yes
        EXPECT_TRUE(m.cliente.waitForFinished(20000));
        EXPECT_TRUE(m.servidor.waitForFinished(20000)) << "the private table stays";
    }
    zanfaro::PartidaEnCarpeta uno = zanfaro::LeerPartidaGuardada(carpeta);
    ASSERT_EQ(uno.estado, zanfaro::PartidaEnCarpeta::Estado::Correcta) << uno.motivo;
    EXPECT_EQ(uno.partida.mano, 2);

    // Resumed at deal 2, then both programs killed once deal 3 is dealt.
    {
        Mesa m(d, "dos.log", {"--continuar"});
        JugarHasta([&] { return Contiene(m.log, "mano 3 ("); }, std::chrono::seconds(90));
        ASSERT_TRUE(Contiene(m.log, "mano 3 (")) << Leer(m.log);
        EXPECT_TRUE(Contiene(m.log, "sigue en la mano 2 de 4")) << Leer(m.log);
        ::kill(static_cast<pid_t>(m.cliente.processId()), SIGKILL);
        ::kill(static_cast<pid_t>(m.servidor.processId()), SIGKILL);
    }
    zanfaro::PartidaEnCarpeta dos = zanfaro::LeerPartidaGuardada(carpeta);
    ASSERT_EQ(dos.estado, zanfaro::PartidaEnCarpeta::Estado::Correcta) << dos.motivo;
    EXPECT_EQ(dos.partida.mano, 3);
    ASSERT_EQ(dos.partida.hechas.size(), 2u);
    EXPECT_EQ(dos.partida.hechas[0], uno.partida.hechas[0]) << "deal 1 is the same game's";

    // The launcher offers it; yes goes on at deal 3 and the game is played to its end.
    desktop::Program menu;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("ZANFARO_DATOS", d.dir.path());
    menu.p.setProcessEnvironment(entorno);
    menu.p.setWorkingDirectory(d.dir.path());
    menu.p.setStandardErrorFile(d.Log("tres.log"));
    menu.p.start(kJuego + "/Zanfaro4", {});
    const QString w = EsperarVentana("Inicio$");
    ASSERT_FALSE(w.isEmpty()) << "no launcher";
    QThread::msleep(300);
    Keys(w, {"1"});
    const QString pregunta = EsperarVentana("Continuar la partida guardada", 20);
    ASSERT_FALSE(pregunta.isEmpty()) << "the saved game was not offered";
    QThread::msleep(300);
    Captura(pregunta, "continuar_partida.png");
    Keys(pregunta, {"Return"});  // Yes
    const QString fin = JugarHasta([] { return false; }, std::chrono::seconds(120));
    ASSERT_FALSE(fin.isEmpty()) << Leer(d.Log("tres.log"));
    EXPECT_TRUE(Contiene(d.Log("tres.log"), "sigue en la mano 3 de 4"));
    // The stored game holds the first two deals as they were played before the kill.
    CuadernoVirtual cv(carpeta);
    cv.Cargarlo();
    ASSERT_EQ(cv.numhojas, 1);
    for (int s = 0; s < 5; ++s)
        for (int deal = 1; deal <= 2; ++deal)
            EXPECT_EQ(cv.Hoja[0]->score[s][deal], dos.partida.hechas[deal - 1].puntos[s])
                << "seat " << s << " deal " << deal;
    Keys(fin, {"alt+s"});  // "Salir"
}

TEST(ComfortEndToEnd, TwoOfflineGamesEachHaveATableOfTheirOwn) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    e2e::AplicacionDePrueba app;
    Datos d("1");
    desktop::Program menus[2];
    const char* logs[2] = {"menu0.log", "menu1.log"};
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("ZANFARO_DATOS", d.dir.path());
    std::vector<QString> mesas;
    for (int i = 0; i < 2; ++i) {
        menus[i].p.setProcessEnvironment(entorno);
        menus[i].p.setWorkingDirectory(d.dir.path());
        menus[i].p.setStandardErrorFile(d.Log(logs[i]));
        menus[i].p.start(kJuego + "/Zanfaro4", {});
        const QString w = EsperarVentana("Inicio$");
        ASSERT_FALSE(w.isEmpty());
        QThread::msleep(300);
        Keys(w, {"1"});
        ASSERT_TRUE(menus[i].p.waitForFinished(20000)) << "the launcher did not end";
        // The new table: its title screen and EMPEZAR, by keys.
        QString mesa;
        for (int k = 0; k < 100 && mesa.isEmpty(); ++k, QThread::msleep(100)) {
            const QString todas = QString::fromStdString(
                Output("xdotool", {"search", "--all", "--onlyvisible", "--name", kTituloMesa}));
            for (const QString& id : todas.split('\n', Qt::SkipEmptyParts))
                if (std::find(mesas.begin(), mesas.end(), id) == mesas.end()) mesa = id;
        }
        ASSERT_FALSE(mesa.isEmpty()) << "no table " << i;
        mesas.push_back(mesa);
        // Return on the title, then on EMPEZAR once connected, however long that takes.
        ASSERT_TRUE(support::WaitUntil(
            [&] {
                Keys(mesa, {"Return"});
                QThread::msleep(400);
                return Contiene(d.Log(logs[i]), "fin de la reunion");
            },
            std::chrono::seconds(40)))
            << Leer(d.Log(logs[i]));
    }
    for (int i = 0; i < 2; ++i) {
        const std::string log = Leer(d.Log(logs[i]));
        // One person at each table, on a port of its own.
        EXPECT_NE(log.find("asiento 0: JUAN se sienta"), std::string::npos) << log;
        EXPECT_EQ(log.find("asiento 1: JUAN"), std::string::npos) << log;
        EXPECT_EQ(log.find(":1234"), std::string::npos) << log;
    }
    EXPECT_NE(Leer(d.Log(logs[1])).find("esta no se guarda"), std::string::npos)
        << "the second game must not overwrite the first one's saved game";
    for (const QString& mesa : mesas) ::kill(static_cast<pid_t>(PidDe(mesa)), SIGKILL);
}
