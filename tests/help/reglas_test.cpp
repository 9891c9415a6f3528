// The rules page: every kind of deal is explained, and every scoring example on it agrees with
// the engine's own scoring.
#include "help/reglas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTextBrowser>

#include "engine/cjuego.h"

namespace {

using zanfaro::ayuda::TextoReglas;

TEST(RulesText, ExplainsEveryDealKindBiddingAndPlay) {
    const QString t = TextoReglas();
    ASSERT_FALSE(t.isEmpty());
    // The phrases are sought in the raw text, asterisks included and in any letter case. The
    // parenthesis left open after Subastados leaves the rest of that heading free to change.
    for (const char* parte : {"**1** a **8**", "**I** (Indios)", "**S** (Subastados",
                              "**T** (Subastados", "**O** (Ochos)", "regla del último",
                              "Seguir al palo", "echar triunfo", "¡ZANFA!", "falla", "Oros"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte), Qt::CaseInsensitive)) << parte;
}

TEST(RulesText, ScoringExamplesAgreeWithTheEngine) {
    // Captures, from one table row, the bid, the tricks, the trump suit, the rest of that cell,
    // the sign and the points. The minus is the typographic − and not a hyphen, so a row typed
    // with a hyphen is skipped. MultilineOption lets ^ and $ match at each line of the page.
    static const QRegularExpression fila(
        QString::fromUtf8(
            "^\\| Pide (\\d) y hace (\\d), pintan (\\w+)(.*)\\|.*\\*\\*([+−])(\\d+)\\*\\* \\|$"),
        QRegularExpression::MultilineOption);
    int ejemplos = 0;
    for (auto m = fila.globalMatch(TextoReglas()); m.hasNext(); ++ejemplos) {
        const auto e = m.next();
        const int p = e.captured(1).toInt(), h = e.captured(2).toInt();
        const bool oros = e.captured(3) == "Oros";
        const bool solo = e.captured(4).contains(QString::fromUtf8("único"));
        const int puntos = (e.captured(5) == "+" ? 1 : -1) * e.captured(6).toInt();
        EXPECT_EQ(IncrementoPuntos(p, h, oros, solo), puntos) << e.captured(0).toStdString();
    }
    // Without this floor, rows reworded so that none matched would let the loop pass with no
    // example checked.
    EXPECT_GE(ejemplos, 7);
}

TEST(RulesDialog, ShowsTheRulesDarkOnWhite) {
    zanfaro::ayuda::TReglasDialog d;
    EXPECT_EQ(d.windowTitle(), "Reglas del juego");
    EXPECT_TRUE(d.pagina()->toPlainText().contains("La regla del último"));
    EXPECT_EQ(d.pagina()->palette().color(QPalette::Base), QColor(Qt::white));
    // Lightness runs from 0 to 255, so below 40 is nearly black.
    EXPECT_LT(d.pagina()->palette().color(QPalette::Text).lightness(), 40);
}

}  // namespace
