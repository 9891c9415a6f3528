// The coach at the table: deals judged in the background and shown in "Análisis" after each
// deal offline, only after the game in a network one; the hint button of the bid dialog.

#include "client/entrenador.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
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
        d.findChild<QPushButton*>("pista")->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.marcada, 3);
        EXPECT_TRUE(d.findChild<QRadioButton*>("cuantas3")->font().bold());
        EXPECT_FALSE(d.findChild<QRadioButton*>("cuantas2")->font().bold());
        d.findChild<QRadioButton*>("cuantas1")->click();
    });
    EXPECT_EQ(d.Execute(), 1);
}

}  // namespace
