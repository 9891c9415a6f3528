// End to end: a slow person against the real server, which sends the seat in turn its turn
// frame again at short intervals (--plazo-reenvio) until it answers. The real client in a
// real window on the test's X display is played with key presses (xdotool), each answer
// given only after several intervals: the bids while the bid dialog is open, the trump suit
// of the auctions, the cards and the click after each trick. Nobody is asked twice for one
// turn, no notice or error box comes, the server refuses nothing and the game ends.
// ZANFARO_E2E_REENVIO_MS and ZANFARO_E2E_LENTO_MS change the interval and the delay (the
// server's own 3 s against a person who takes 8 s, for one run by hand).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <set>
#include <string>

#include "e2e_comun.h"
#include "settings/zfr4data.h"

namespace {

using e2e::Keys;
using e2e::Output;
using e2e::pidCliente;
using e2e::Ventana;

using Reloj = std::chrono::steady_clock;

int Veces(const QString& texto, const QString& que) {
    return static_cast<int>(texto.count(que));
}

// The letter of the deal under way, from the server's log.
QChar LetraMano(const QString& log) {
    static const QRegularExpression mano(R"(mano \d+ \((.)\): reparte)");
    QChar letra;
    for (auto it = mano.globalMatch(log); it.hasNext();) letra = it.next().captured(1).at(0);
    return letra;
}

int Entorno(const char* nombre, int defecto) {
    const int v = qEnvironmentVariableIntValue(nombre);
    return v > 0 ? v : defecto;
}

}  // namespace

TEST(ResentTurnEndToEnd, ASlowPersonIsAskedOnceForEachTurn) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    e2e::AplicacionDePrueba app;
    const int plazo = Entorno("ZANFARO_E2E_REENVIO_MS", 300);
    // Dialogs wait three intervals, the table two: the copies pile up behind each answer.
    const int lento = Entorno("ZANFARO_E2E_LENTO_MS", 3 * plazo + 100);
    const int lentoMesa = Entorno("ZANFARO_E2E_LENTO_MS", 2 * plazo + 100);
    QTemporaryDir datos;
    // A one-card deal, then both kinds of auction.
    DatosZfr4 d = DatosOriginales();
    d.nombre = "LENTA";
    d.formato = "1ST";
    ASSERT_TRUE(EscribirDatos(datos.path().toStdString(), d));
    e2e::MesaReal partida(datos.path());
    const QString cajas = datos.path() + "/cajas.log";
    partida.entorno.insert("ZANFARO_MESSAGEBOX_LOG", cajas);
    ASSERT_TRUE(partida.Iniciar({"--semilla", "5", "--plazo-reenvio", QString::number(plazo)}));
    const QProcess& cliente = partida.cliente;
    const QString& log = partida.log;
    const auto limite = Reloj::now() + std::chrono::seconds(lento > 5000 ? 900 : 200);
    const QString mesa = partida.EsperarMesa(limite);
    ASSERT_FALSE(mesa.isEmpty()) << "no table window";
    QThread::msleep(500);

    // Every dialog is a window of its own: one opened twice for a turn shows as two.
    std::set<QString> dialogosPuja, dialogosPalo;
    int intento = 0;
    bool fin = false;
    while (!fin && Reloj::now() < limite && cliente.state() == QProcess::Running) {
        if (const QString palo = Ventana("SUBASTADOS"); !palo.isEmpty()) {
            if (dialogosPalo.insert(palo).second) QThread::msleep(lento);
            Keys(palo, {"4"});  // Bastos
        } else if (const QString res = Ventana("FIN DEL JUEGO"); !res.isEmpty()) {
            Keys(res, {"Return"});
            fin = true;
        } else if (const QString dlg = Ventana("CUANTAS"); !dlg.isEmpty()) {
            if (dialogosPuja.insert(dlg).second) QThread::msleep(lento);
            // The highest bid wins the auction; a refused one is asked again lower.
            const bool subasta = LetraMano(QString::fromStdString(e2e::Leer(log))) != '1';
            Keys(dlg,
                 {subasta ? (intento++ % 2 == 0 ? "8" : "7") : (intento++ % 2 == 0 ? "0" : "1")});
        } else {
            intento = 0;
            // The own card or the click after the trick, each one long after it was due.
            QThread::msleep(lentoMesa);
            if (Ventana("SUBASTADOS|CUANTAS|FIN DEL JUEGO").isEmpty()) Keys(mesa, {"Return"});
        }
        QThread::msleep(100);
    }
    const QString registro = QString::fromStdString(e2e::Leer(log)),
                  avisos = QString::fromStdString(e2e::Leer(cajas));
    EXPECT_TRUE(fin) << "the result did not show\n" << registro.toStdString();
    EXPECT_EQ(Veces(registro, "puntuada"), 3);
    EXPECT_EQ(Veces(registro, "rehusado"), 0) << "an answer given twice";
    // Each own turn of 17 cards and 3 or 4 bids waited, most for more than one interval.
    EXPECT_GE(Veces(registro, "se le repite su turno"), 20);
    // The seed gives the client both auctions: a suit dialog each, and no second-round bid.
    EXPECT_EQ(Veces(registro, "gana la subasta 0"), 2) << registro.toStdString();
    EXPECT_EQ(static_cast<int>(dialogosPalo.size()), 2);
    const int notas = Veces(avisos, "NOTA\t");
    EXPECT_EQ(static_cast<int>(dialogosPuja.size()), 3 + notas) << "a bid asked twice";
    EXPECT_EQ(Veces(avisos, "\n"), notas) << avisos.toStdString();
    std::printf("turns sent again %d, bid dialogs %zu, suit dialogs %zu, notices %d\n",
                Veces(registro, "se le repite su turno"), dialogosPuja.size(), dialogosPalo.size(),
                notas);
}
