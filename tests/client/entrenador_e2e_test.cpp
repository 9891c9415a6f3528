// End to end: the coach in the real client against the real server, played with keys. Before
// every own bid and card the player asks for "Pista" (Ctrl+P) and takes it (Space on the marked
// bid, Return on the highlighted card); "Análisis" opens by itself after the deals. The record
// the client wrote then shows that every bid and card the player made is the strong level's
// own answer at that point of the deal.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>

#include "analisis/desde_historial.h"
#include "e2e_comun.h"
#include "historial/ficheros_historial.h"
#include "historial/formato_historial.h"
#include "settings/zfr4data.h"

namespace {

using e2e::Keys;
using e2e::Leer;
using e2e::Ventana;
using zanfaro::historial::ManoRegistrada;
using Reloj = std::chrono::steady_clock;

// The player's decisions of a recorded deal that the hint answered differently: each is
// checked on the deal cut just before it.
int DistintasDeLaPista(const ManoRegistrada& mano, int yo, int& vistas) {
    int distintas = 0;
    for (std::size_t k = 0; k < mano.pujas.size(); ++k) {
        if (mano.pujas[k].asiento != yo) continue;
        ManoRegistrada corta = mano;
        corta.pujas.resize(k);
        corta.jugadas.clear();
        if (mano.pujas[k].fase == 0 && (mano.tipo == 'S' || mano.tipo == 'T'))
            corta.pinta_palo = corta.pinta_numero = -1;
        const auto p = analisis::Pista(analisis::VistaDeMano(corta), yo);
        ++vistas;
        const bool distinta = !p || p->respuesta != mano.pujas[k].pedidas;
        if (distinta)
            std::printf("deal %d bid %zu: %d, hint %d\n", mano.numero, k, mano.pujas[k].pedidas,
                        p ? p->respuesta : -1);
        distintas += distinta;
    }
    for (std::size_t k = 0; k < mano.jugadas.size(); ++k) {
        if (mano.jugadas[k].asiento != yo) continue;
        ManoRegistrada corta = mano;
        corta.jugadas.resize(k);
        const auto p = analisis::Pista(analisis::VistaDeMano(corta), yo);
        ++vistas;
        const int carta = niveles::IndiceCarta(mano.jugadas[k].palo, mano.jugadas[k].numero);
        const bool distinta = !p || p->respuesta != carta;
        if (distinta)
            std::printf("deal %d card %zu: %d, hint %d\n", mano.numero, k, carta,
                        p ? p->respuesta : -1);
        distintas += distinta;
    }
    return distintas;
}

TEST(CoachEndToEnd, TheHintIsTheStrongLevelsAnswerAndTheAnalysisOpensAfterTheDeals) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    e2e::AplicacionDePrueba app;
    QTemporaryDir datos;
    DatosZfr4 d = DatosOriginales();
    d.nombre = "PISTAS";
    d.formato = "234";
    ASSERT_TRUE(EscribirDatos(datos.path().toStdString(), d));
    e2e::MesaReal partida(datos.path());
    ASSERT_TRUE(partida.Iniciar({"--semilla", "5"}));
    const auto limite = Reloj::now() + std::chrono::seconds(150);
    const QString mesa = partida.EsperarMesa(limite);
    ASSERT_FALSE(mesa.isEmpty()) << "no table window";
    QThread::msleep(500);

    bool fin = false, analisis = false;
    int pujas = 0;
    // The game is over once the server says so; the result dialog may have gone with a Return
    // meant for the table.
    const auto acabada = [&] {
        return Leer(partida.log).find("fin de la partida") != std::string::npos;
    };
    while (!fin && !(acabada() && analisis) && Reloj::now() < limite &&
           partida.cliente.state() == QProcess::Running) {
        if (!analisis && !Ventana("An.*lisis").isEmpty()) {
            analisis = true;
            // With ZANFARO_CAPTURAS naming a folder, the screen as the analysis first opens.
            if (const QString c = qEnvironmentVariable("ZANFARO_CAPTURAS"); !c.isEmpty()) {
                QThread::msleep(300);
                e2e::Output("import", {"-window", "root", c + "/analisis_mesa.png"});
            }
        }
        if (const QString aviso = Ventana("NOTA|AVISO|ERROR"); !aviso.isEmpty()) {
            Keys(aviso, {"Return"});
        } else if (const QString f = Ventana("FIN DEL JUEGO"); !f.isEmpty()) {
            Keys(f, {"Return"});
            fin = true;
        } else if (const QString dlg = Ventana("CUANTAS"); !dlg.isEmpty()) {
            Keys(dlg, {"ctrl+p", "space"});
            ++pujas;
        } else {
            // Both keys at once: a turn that began between them would take the first card.
            desktop::Output("xdotool", {"windowfocus", "--sync", mesa});
            desktop::Output("xdotool", {"key", "--delay", "0", "ctrl+p", "Return"});
        }
        QThread::msleep(150);
    }
    ASSERT_TRUE(acabada()) << Leer(partida.log);
    EXPECT_TRUE(analisis) << "\"Análisis\" never opened";

    const auto registros = zanfaro::historial::ListarHistoriales(datos.path().toStdString());
    ASSERT_EQ(registros.size(), 1u);
    const auto lectura = zanfaro::historial::LeerFicheroHistorial(registros[0]);
    ASSERT_EQ(lectura.partida.manos.size(), 3u) << lectura.motivo;
    int vistas = 0, distintas = 0;
    for (const ManoRegistrada& m : lectura.partida.manos)
        distintas += DistintasDeLaPista(m, lectura.partida.yo, vistas);
    EXPECT_EQ(distintas, 0) << "of " << vistas << " decisions";
    EXPECT_EQ(vistas, 3 + 2 + 3 + 4);  // a bid and every card of each deal
    EXPECT_EQ(pujas, 3);
}

}  // namespace
