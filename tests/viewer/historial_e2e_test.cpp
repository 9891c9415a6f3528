// End to end, in real windows on the test's X display: a whole offline game played by keys
// leaves its record beside the notebook; the viewer replays it to the totals of the sheet the
// game was stored as; and "Jugar desde aquí" at trick 3 of deal 5 starts a game of its own
// with the same hands and the same cards already played, recorded in a record of its own.
// With ZANFARO_CAPTURAS naming a folder, the replay and the statistics page are shot there.

#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "historial/ficheros_historial.h"
#include "historial/formato_historial.h"
#include "historial/reproduccion.h"
#include "notebook/cuaderno.h"
#include "partida/fichero_partida.h"
#include "settings/zfr4data.h"
#include "tests/client/e2e_comun.h"
#include "tests/support/wait.h"

namespace {

using namespace zanfaro::historial;
using e2e::Keys;
using Reloj = std::chrono::steady_clock;

void Captura(const QString& ventana, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("ZANFARO_CAPTURAS");
    if (!carpeta.isEmpty()) desktop::Output("import", {"-window", ventana, carpeta + "/" + nombre});
}

// Plays the client of process `pid` by keys as a person without a mouse would, until
// `listo()` holds or the time is up: 0 or 1 in the bid dialogs, Oros at an auction, Return on
// the notices and the table. True when listo() came.
bool JugarConTeclas(qint64 pid, const std::function<bool()>& listo, int segundos) {
    const auto limite = Reloj::now() + std::chrono::seconds(segundos);
    const auto ventana = [pid](const char* t) { return desktop::Window(pid, t, 0); };
    int intento = 0;
    while (!listo() && Reloj::now() < limite) {
        if (const QString a = ventana("^(NOTA|AVISO|ERROR)$"); !a.isEmpty()) {
            Keys(a, {"Return"});
        } else if (const QString s = ventana("^SUBASTADOS$"); !s.isEmpty()) {
            Keys(s, {"1"});
        } else if (const QString c = ventana("CUANTAS"); !c.isEmpty()) {
            Keys(c, {intento++ % 2 == 0 ? "0" : "1"});
        } else if (const QString m = ventana("^Zanfaro v[0-9.]*-II$"); !m.isEmpty()) {
            intento = 0;
            Keys(m, {"Return"});
        }
        QThread::msleep(120);
    }
    return listo();
}

std::vector<std::filesystem::path> Registros(const QTemporaryDir& d) {
    return ListarHistoriales(d.path().toStdString());
}

std::string UltimaLinea(const QString& fichero) {
    std::ifstream f(fichero.toStdString());
    std::string l, ultima;
    while (std::getline(f, l)) ultima = l;
    return ultima;
}

// The titles of the visible windows, for a failure's message.
std::string Nombres() {
    std::string r;
    const QString ids = QString::fromStdString(
        desktop::Output("xdotool", {"search", "--onlyvisible", "--name", "."}));
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
        r += desktop::Output("xdotool", {"getwindowname", id}) + "; ";
    return r;
}

}  // namespace

TEST(RecordEndToEnd, RecordReplayAndPlayFromATrick) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    e2e::AplicacionDePrueba app;
    QTemporaryDir datos;
    DatosZfr4 d = DatosOriginales();
    d.nombre = "YO";
    d.formato = "12I35";
    ASSERT_TRUE(EscribirDatos(datos.path().toStdString(), d));
    const std::filesystem::path carpeta = datos.path().toStdString();

    // 1. A whole offline game by keys; it is stored in the notebook as it ends.
    e2e::MesaReal partida(datos.path());
    ASSERT_TRUE(partida.Iniciar({"--semilla", "5"}));
    const QString mesa = partida.EsperarMesa(Reloj::now() + std::chrono::seconds(60));
    ASSERT_FALSE(mesa.isEmpty()) << "no table window";
    QThread::msleep(500);
    const auto fin = [] { return !e2e::Ventana("FIN DEL JUEGO").isEmpty(); };
    ASSERT_TRUE(JugarConTeclas(e2e::pidCliente, fin, 150)) << e2e::Leer(partida.log);
    // A finished game goes into the notebook by itself.
    ASSERT_TRUE(support::WaitUntil([&] { return CuadernoVirtual(carpeta).VerNumHojas() == 1; },
                                   std::chrono::seconds(20)))
        << "the game was not stored";

    // 2. Its record: whole, by the rules, and its sheet found from it.
    ASSERT_EQ(Registros(datos).size(), 1u);
    const Lectura l = LeerFicheroHistorial(Registros(datos)[0]);
    ASSERT_EQ(l.estado, EstadoLectura::Bien) << l.motivo;
    const PartidaRegistrada& p = l.partida;
    ASSERT_EQ(p.manos.size(), 5u);
    ASSERT_TRUE(p.final);
    EXPECT_FALSE(p.en_red);
    EXPECT_EQ(p.nombres[p.yo], "YO");
    const Comprobacion c = ComprobarPartida(p);
    EXPECT_TRUE(c.bien) << c.motivo;
    for (const auto& m : p.manos)
        for (int s = 0; s < 5; ++s) EXPECT_TRUE(m.conocida[s]) << "offline: every hand";
    CuadernoVirtual cv(carpeta);
    cv.Cargarlo();
    ASSERT_EQ(cv.numhojas, 1);
    EXPECT_EQ(BuscarHoja(cv, p), 0);
    EXPECT_EQ(p.hoja, 0) << "the record names its sheet";
    partida.cliente.kill();
    partida.servidor.kill();
    partida.cliente.waitForFinished();
    partida.servidor.waitForFinished();

    // 3. The viewer replays it to the sheet's totals.
    QProcess visor;
    QProcessEnvironment entorno = partida.entorno;
    const QString traza = datos.path() + "/traza.txt";
    entorno.insert("ZANFARO_TRAZA_VISOR", traza);
    visor.setProcessEnvironment(entorno);
    visor.setProcessChannelMode(QProcess::MergedChannels);
    visor.start(QString(ZANFARO_GAME_DIR) + "/zfr4cv", {});
    ASSERT_TRUE(visor.waitForStarted());
    const QString cuaderno = desktop::Window(visor.processId(), "^Cuaderno Virtual$");
    ASSERT_FALSE(cuaderno.isEmpty());
    Keys(cuaderno, {"ctrl+e"});
    const QString estadisticas = desktop::Window(visor.processId(), "sticas$");
    ASSERT_FALSE(estadisticas.isEmpty()) << "no statistics page";
    QThread::msleep(2000);  // the luck figures come from a worker
    Captura(estadisticas, "estadisticas.png");
    Keys(estadisticas, {"Escape"});
    Keys(cuaderno, {"ctrl+r"});
    const QString repeticion = desktop::Window(visor.processId(), "^Repetici");
    ASSERT_FALSE(repeticion.isEmpty()) << "no replay window";
    Keys(repeticion, {"End"});
    const HojaVirtual& h = *cv.Hoja[0];
    const std::string esperada =
        "mano 5 baza 5 totales " + std::to_string(h.score[0][5]) + " " +
        std::to_string(h.score[1][5]) + " " + std::to_string(h.score[2][5]) + " " +
        std::to_string(h.score[3][5]) + " " + std::to_string(h.score[4][5]);
    EXPECT_TRUE(support::WaitUntil([&] { return UltimaLinea(traza) == esperada; },
                                   std::chrono::seconds(20)))
        << UltimaLinea(traza) << " / " << esperada;

    // 4. "Jugar desde aquí" at trick 3 of deal 5, reached by keys and by the mouse: a click
    // on the table goes on, the right button goes back.
    const auto en = [&](const char* paso) {
        return support::WaitUntil([&] { return UltimaLinea(traza).rfind(paso, 0) == 0; },
                                  std::chrono::seconds(20));
    };
    Keys(repeticion, {"Home", "Down", "Down", "Down", "Down", "Right", "Right"});
    ASSERT_TRUE(en("mano 5 baza 2")) << UltimaLinea(traza);
    desktop::Click(repeticion, 320, 240);
    ASSERT_TRUE(en("mano 5 baza 3")) << UltimaLinea(traza);
    e2e::Output("xdotool", {"mousemove", "--window", repeticion, "320", "240", "click", "3"});
    ASSERT_TRUE(en("mano 5 baza 2")) << UltimaLinea(traza);
    Keys(repeticion, {"Right"});
    ASSERT_TRUE(en("mano 5 baza 3")) << UltimaLinea(traza);
    QThread::msleep(300);
    Captura(repeticion, "repeticion.png");
    Keys(repeticion, {"j"});
    // The new game's table: its server keeps the game in the saved game at its first deal,
    // with the same hands.
    const QString nueva = desktop::Window(0, "^Zanfaro v[0-9.]*-II$");
    ASSERT_FALSE(nueva.isEmpty()) << "no table window for the new game: " << Nombres();
    const qint64 pidNueva = std::stoll(desktop::Output("xdotool", {"getwindowpid", nueva}));
    const ManoRegistrada& quinta = p.manos[4];
    const auto repartida = [&] {
        const auto g = zanfaro::LeerPartidaGuardada(carpeta);
        return g.estado == zanfaro::PartidaEnCarpeta::Estado::Correcta && g.partida.mano == 5;
    };
    ASSERT_TRUE(JugarConTeclas(pidNueva, repartida, 60))
        << "the game from trick 3 did not start: " << Nombres() << "\n"
        << visor.readAll().toStdString();
    const auto g = zanfaro::LeerPartidaGuardada(carpeta).partida;
    for (int s = 0; s < 5; ++s) {
        ASSERT_EQ(g.cartas[s].size(), quinta.manos[s].size());
        for (std::size_t k = 0; k < g.cartas[s].size(); ++k)
            EXPECT_EQ((std::array<int, 2>{g.cartas[s][k].numero, g.cartas[s][k].palo}),
                      quinta.manos[s][k]);
    }
    // Its own record, with deal 5 as it was up to trick 3 and the totals before it.
    const auto segundo = [&] {
        if (Registros(datos).size() < 2) return false;
        return !LeerFicheroHistorial(Registros(datos)[1]).partida.manos.empty();
    };
    const bool jugada = JugarConTeclas(pidNueva, segundo, 120);
    ::kill(static_cast<pid_t>(pidNueva), SIGTERM);
    visor.kill();
    visor.waitForFinished();
    ASSERT_TRUE(jugada) << "the new game's deal 5 was not recorded";
    const PartidaRegistrada q = LeerFicheroHistorial(Registros(datos)[1]).partida;
    ASSERT_EQ(q.manos.front().numero, 5);
    EXPECT_EQ(q.manos.front().manos, quinta.manos);
    EXPECT_TRUE(std::equal(quinta.jugadas.begin(), quinta.jugadas.begin() + 10,
                           q.manos.front().jugadas.begin()));
    EXPECT_EQ(q.previos, p.manos[3].puntos);
    EXPECT_NE(q.origen.find("mano 5 baza 3"), std::string::npos) << q.origen;
    EXPECT_TRUE(ComprobarPartida(q).bien) << ComprobarPartida(q).motivo;
}
