// The coach at the table: deals judged in the background and shown in "Análisis" after each
// deal offline, only after the game in a network one; the hint button of the bid dialog.

#include "client/entrenador.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "client/ui/analisisdialog.h"
#include "client/ui/pidedialog.h"
#include "historial/formato_historial.h"
#include "tests/analisis/partida_vista.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int Yo = 2;

// The first deals of a seeded game as seat Yo's client records them.
zanfaro::historial::PartidaRegistrada Registro(bool enRed) {
    const auto manos = partida_vista::Jugar(5, Yo, false, NivelOrdenador::Medio);
    support::TempFolder carpeta;
    return zanfaro::historial::LeerFicheroHistorial(
               partida_vista::Grabar(manos, Yo, enRed, carpeta.Path()))
        .partida;
}

TAnalisisDialog* Dialogo(QWidget& ventana) {
    auto* d = ventana.findChild<TAnalisisDialog*>();
    return d && d->isVisible() ? d : nullptr;
}

TEST(Coach, OfflineTheAnalysisComesAfterEachDeal) {
    const auto registro = Registro(false);
    for (const bool opcion : {true, false}) {
        QWidget ventana;
        TEntrenador e(&ventana, false);
        e.ManoAcabada(registro.manos[3], Yo, opcion);
        e.ManoAcabada(registro.manos[4], Yo, opcion);
        EXPECT_GE(e.Pendientes(), 1);
        e.Esperar();
        ASSERT_EQ(e.Juzgadas().size(), 2u);
        EXPECT_EQ(Dialogo(ventana) != nullptr, opcion);
        ASSERT_TRUE(e.Mostrar());  // the menu item opens it in any case
        const QString texto = Dialogo(ventana)->Texto();
        EXPECT_TRUE(texto.contains("Mano 4 (4 cartas)")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Mano 5 (5 cartas)"));
        EXPECT_TRUE(texto.contains("esta mano:"));
        EXPECT_TRUE(texto.contains("esta partida:"));

        EXPECT_TRUE(e.Pista(registro.manos[4], Yo) == std::nullopt);  // the deal is over
    }
}

// The picture of the dialog for the docs (docs/analisis.png): an auction and an 8-card deal of
// a player at level medio. Run by hand: ZANFARO_CAPTURAS=<folder> client_tests
// --gtest_also_run_disabled_tests --gtest_filter=Coach.DISABLED_Screenshot
TEST(Coach, DISABLED_Screenshot) {
    const QString carpeta = qEnvironmentVariable("ZANFARO_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZANFARO_CAPTURAS names no folder";
    const auto registro = Registro(false);
    QWidget ventana;
    TEntrenador e(&ventana, false);
    e.ManoAcabada(registro.manos[18], Yo, true);
    e.ManoAcabada(registro.manos[23], Yo, true);
    e.Esperar();
    ASSERT_NE(Dialogo(ventana), nullptr);
    Dialogo(ventana)->resize(640, 560);
    EXPECT_TRUE(Dialogo(ventana)->grab().save(carpeta + "/analisis.png"));
}

TEST(Coach, InANetworkGameOnlyAfterTheEnd) {
    const auto registro = Registro(true);
    QWidget ventana;
    TEntrenador e(&ventana, true);
    e.ManoAcabada(registro.manos[5], Yo, true);
    e.Esperar();
    EXPECT_EQ(Dialogo(ventana), nullptr);
    EXPECT_FALSE(e.Mostrar());
    auto enCurso = registro.manos[6];
    enCurso.jugadas.clear();
    EXPECT_TRUE(e.Pista(enCurso, Yo) == std::nullopt);
    e.PartidaAcabada(true);
    ASSERT_NE(Dialogo(ventana), nullptr);
    EXPECT_TRUE(Dialogo(ventana)->Texto().contains("Mano 6 (6 cartas)"));
}

// "Pista" marks the bid and leaves the choice to the player.
TEST(Coach, TheHintMarksABidWithoutChoosingIt) {
    TPideDialog d(nullptr, 1, 999, 0);
    d.PonerPista([] { return 3; });
    QTimer::singleShot(0, [&] {
        d.activateWindow();
        QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.marcada, 3);
        EXPECT_TRUE(d.findChild<QRadioButton*>("cuantas3")->font().bold());
        EXPECT_FALSE(d.findChild<QRadioButton*>("cuantas2")->font().bold());
        d.findChild<QRadioButton*>("cuantas1")->click();
    });
    EXPECT_EQ(d.Execute(), 1);
}

}  // namespace
