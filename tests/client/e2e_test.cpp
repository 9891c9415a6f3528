// End to end: the real server and the real client in a real window on the
// test's X display, played with the mouse as a person would (xdotool).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "e2e_comun.h"
#include "tests/client/lugares.h"

namespace {

using e2e::Click;
using e2e::Leer;
using e2e::Output;
using e2e::pidCliente;
using e2e::Size;
using e2e::Ventana;

using Reloj = std::chrono::steady_clock;

long MemoriaResidenteKb(qint64 pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind("VmRSS:", 0) == 0) return std::stol(linea.substr(6));
    return 0;
}

// The radio button of bid k in the bid dialog (dialog units 6 x 13).
std::pair<int, int> RadioPuja(int k) {
    const int du[9][2] = {{60, 70},  {9, 16},   {9, 28},   {9, 40},  {9, 52},
                          {106, 16}, {106, 26}, {106, 40}, {106, 52}};
    return {du[k][0] * 6 / 4 + 6, du[k][1] * 13 / 8 + 8};
}

}  // namespace

TEST(EndToEnd, TresManosConElRaton) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    e2e::AplicacionDePrueba app;
    const QString juego = QString::fromLatin1(ZANFARO_GAME_DIR);
    QTemporaryDir trabajo;
    e2e::MesaReal partida(trabajo.path());
    ASSERT_TRUE(partida.Iniciar({"--semilla", "7"}));
    const QProcess& cliente = partida.cliente;
    const auto limite =
        Reloj::now() +
        std::chrono::seconds(qEnvironmentVariableIsEmpty("ZANFARO_E2E_MANOS") ? 240 : 1200);
    const QString mesa = partida.EsperarMesa(limite);
    ASSERT_FALSE(mesa.isEmpty()) << "no table window";
    // The client area starts below the menu bar.
    const int barra = Size(mesa).second - 480;

    QThread::msleep(500);
    Click(mesa, 320, barra + 240);  // the presentation
    QThread::msleep(1500);
    const auto [bx, by] = prueba::CentroBoton();
    Click(mesa, bx, barra + by);

    int pujas = 0, cartas = 0, avisos = 0;
    long memoria = 0;
    int hueco = 0, pujaIntento = 0;
    auto manos = [&] {
        const std::string log = Leer(partida.log);
        int n = 0;
        for (std::size_t p = log.find("puntuada"); p != std::string::npos;
             p = log.find("puntuada", p + 1))
            ++n;
        return n;
    };
    // ZANFARO_E2E_MANOS plays more deals (27: the whole built-in game).
    const int objetivo = std::max(3, qEnvironmentVariableIntValue("ZANFARO_E2E_MANOS"));
    bool fin = false;
    while (!fin && (manos() < objetivo || objetivo >= 27) && Reloj::now() < limite &&
           cliente.state() == QProcess::Running) {
        QString aviso = Ventana("NOTA");
        if (aviso.isEmpty()) aviso = Ventana("ERROR");
        if (aviso.isEmpty()) aviso = Ventana("AVISO");
        if (!aviso.isEmpty()) {
            // The message box's only button, at its lower right corner.
            const auto [w, h] = Size(aviso);
            Click(aviso, w - 50, h - 22);
            ++avisos;
        } else if (const QString palo = Ventana("SUBASTADOS"); !palo.isEmpty()) {
            Click(palo, 28 * 6 / 4 + 6, 26 * 13 / 8 + 8);  // Oros
        } else if (const QString res = Ventana("FIN DEL JUEGO"); !res.isEmpty()) {
            const auto [w, h] = Size(res);
            Output("import", {"-window", res, juego + "/../e2e_fin.png"});
            Click(res, w - 40, h - 25);
            fin = true;
            QThread::msleep(500);
        } else if (const QString dlg = Ventana("CUANTAS"); !dlg.isEmpty()) {
            // Bid 0, or 1 when 0 is refused to the last bidder.
            const auto [px, py] = RadioPuja(pujaIntento++ % 2);
            Click(dlg, px, py);
            ++pujas;
        } else {
            pujaIntento = 0;
            // A card of the hand; off our turn the click only continues a pause.
            hueco = hueco % 8 + 1;
            const auto [hx, hy] = prueba::CentroHueco(hueco);
            Click(mesa, hx, barra + hy);
            ++cartas;
        }
        memoria = std::max(memoria, MemoriaResidenteKb(cliente.processId()));
        QThread::msleep(150);
    }
    const QString captura = juego + "/../e2e_mesa.png";
    Output("import", {"-window", mesa, captura});
    EXPECT_GE(manos(), 3) << Leer(partida.log);
    EXPECT_EQ(cliente.state(), QProcess::Running);
    EXPECT_GE(pujas, 3);
    std::printf("bids answered %d, table clicks %d, notices closed %d\n", pujas, cartas, avisos);
    std::printf("client resident memory during the game: %ld kB\n", memoria);
    std::printf("screenshot: %s\n", captura.toLocal8Bit().constData());
    std::printf("%s\n", Leer(partida.log).c_str());
}

// Started without a mode, the client says how it is meant to be started.
TEST(EndToEnd, SinArgumentos) {
    QTemporaryDir dir;
    QProcess cliente;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("ZANFARO_MESSAGEBOX_LOG", dir.path() + "/cajas.log");
    entorno.insert("QT_QPA_PLATFORM", "offscreen");
    cliente.setProcessEnvironment(entorno);
    cliente.start(QString::fromLatin1(ZANFARO_GAME_DIR) + "/zfr4cl", {});
    ASSERT_TRUE(cliente.waitForFinished(30000));
    EXPECT_EQ(cliente.exitCode(), 0);
    EXPECT_EQ(Leer(dir.path() + "/cajas.log"), "ERROR\tAbre la mesa desde el menú Zanfaro4.\n");
}
