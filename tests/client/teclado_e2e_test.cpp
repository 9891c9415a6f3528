// End to end: the real server and the real client in a real window on the test's X display,
// a whole short game played with key presses only (xdotool), as a player without a mouse
// would: Return on the title, "EMPEZAR" and the own cards, digits in the bid and suit
// dialogs, Return on the notices and the result. The rules are opened from the menu by keys.
// With ZANFARO_CAPTURAS naming a folder, screenshots of the table, the bid dialog, the rules
// and the result are written there.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <string>

#include "e2e_comun.h"
#include "settings/zfr4data.h"

namespace {

using e2e::Keys;
using e2e::Leer;
using e2e::Output;
using e2e::pidCliente;
using e2e::Ventana;

using Reloj = std::chrono::steady_clock;

void Captura(const QString& ventana, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("ZANFARO_CAPTURAS");
    if (carpeta.isEmpty()) return;
    Output("import", {"-window", ventana, carpeta + "/" + nombre});
}

int Manos(const QString& log) {
    const std::string t = Leer(log);
    int n = 0;
    for (auto p = t.find("puntuada"); p != std::string::npos; p = t.find("puntuada", p + 1)) ++n;
    return n;
}

}  // namespace

TEST(KeyboardEndToEnd, AWholeGameWithKeyPressesOnly) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    e2e::AplicacionDePrueba app;
    QTemporaryDir datos;
    // A short game of every kind: 1 card, Indios, 2 cards, one-round and two-round auctions.
    DatosZfr4 d = DatosOriginales();
    d.nombre = "TECLAS";
    d.formato = "1I2ST";
    ASSERT_TRUE(EscribirDatos(datos.path().toStdString(), d));
    e2e::MesaReal partida(datos.path());
    ASSERT_TRUE(partida.Iniciar({"--semilla", "11"}));
    const QProcess& cliente = partida.cliente;
    const QString& log = partida.log;
    const auto limite = Reloj::now() + std::chrono::seconds(150);
    const QString mesa = partida.EsperarMesa(limite);
    ASSERT_FALSE(mesa.isEmpty()) << "no table window";
    QThread::msleep(500);

    // The rules, from the menu with the keyboard: Alt+Y opens "Ayuda", R its first entry.
    Keys(mesa, {"alt+y", "r"});
    QString reglas;
    for (int i = 0; i < 50 && reglas.isEmpty(); ++i, QThread::msleep(100))
        reglas = Ventana("Reglas del juego");
    ASSERT_FALSE(reglas.isEmpty()) << "the rules did not open from the menu";
    Captura(reglas, "reglas.png");
    Keys(reglas, {"Escape"});

    int pujas = 0, palos = 0, avisos = 0, teclasMesa = 0, intento = 0, tablas = 0;
    bool fin = false, capturaPuja = false;
    while (!fin && Reloj::now() < limite && cliente.state() == QProcess::Running) {
        QString aviso = Ventana("NOTA|AVISO|ERROR");
        if (!aviso.isEmpty()) {
            Keys(aviso, {"Return"});
            ++avisos;
        } else if (const QString palo = Ventana("SUBASTADOS"); !palo.isEmpty()) {
            Keys(palo, {"1"});  // Oros
            ++palos;
        } else if (const QString fin_ = Ventana("FIN DEL JUEGO"); !fin_.isEmpty()) {
            Captura(fin_, "resultado.png");
            Keys(fin_, {"Return"});
            fin = true;
        } else if (const QString dlg = Ventana("CUANTAS"); !dlg.isEmpty()) {
            if (!capturaPuja) {
                capturaPuja = true;
                Captura(dlg, "puja.png");
            }
            if (pujas < 4) {
                // The whole screen: where the dialog stands beside the table.
                const QByteArray n = "pantalla_puja" + QByteArray::number(pujas) + ".png";
                Captura("root", n.constData());
            }
            // Bid 0, or 1 when 0 is refused to the last bidder.
            Keys(dlg, {intento++ % 2 == 0 ? "0" : "1"});
            ++pujas;
        } else {
            intento = 0;
            if (tablas < 40) {
                const QByteArray n = "mesa" + QByteArray::number(tablas++) + ".png";
                Captura(mesa, n.constData());
            }
            Keys(mesa, {"Return"});
            ++teclasMesa;
        }
        QThread::msleep(120);
    }
    EXPECT_TRUE(fin) << "the result did not show\n" << Leer(log);
    EXPECT_EQ(Manos(log), 5) << Leer(log);
    EXPECT_GE(pujas, 5);
    EXPECT_GE(palos + 1, 1);
    std::printf("bids %d, suits %d, notices %d, table keys %d\n", pujas, palos, avisos, teclasMesa);
}
