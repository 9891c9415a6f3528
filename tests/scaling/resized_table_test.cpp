// The real client in a real window resized to 1280 x 960 on an X display of its own,
// played with the mouse as a person would (xdotool): the clicks at the table's
// doubled places start the game, and the table is drawn at the window's size.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <string>

#include "tests/client/e2e_comun.h"
#include "tests/client/lugares.h"

namespace {

using Clock = std::chrono::steady_clock;
using desktop::Click;
using desktop::Output;
using desktop::Size;

}  // namespace

TEST(ResizedTable, ClicksAtTheDoubledPlacesStartTheGame) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    e2e::AplicacionDePrueba app;
    QTemporaryDir work;
    e2e::MesaReal game(work.path());
    ASSERT_TRUE(game.Iniciar({"--semilla", "7"}));

    const QString table = game.EsperarMesa(Clock::now() + std::chrono::seconds(60));
    ASSERT_FALSE(table.isEmpty()) << "no table window";
    const int bar = Size(table).second - 480;
    // At the screen's corner, so that a 1280 x 1024 display holds the whole window.
    Output("xdotool", {"windowmove", table, "0", "0"});
    Output("xdotool", {"windowsize", table, "1280", QString::number(960 + bar)});
    ASSERT_TRUE(support::WaitUntil([&] { return Size(table) == std::pair(1280, 960 + bar); },
                                   std::chrono::seconds(10)));
    // The presentation, then the start button at twice its place, again until the
    // deal comes: a loaded machine may take its time to show each screen.
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            Click(table, 2 * 320, bar + 2 * 240);
            QThread::msleep(1000);
            const auto [bx, by] = prueba::CentroBoton();
            Click(table, 2 * bx, bar + 2 * by);
            return support::WaitUntil([&] { return !e2e::Ventana("CUANTAS").isEmpty(); },
                                      std::chrono::seconds(2));
        },
        std::chrono::seconds(60)))
        << "the game did not start: the clicks missed the start button";

    // The table fills the window down to its far corner, which shows the felt.
    const QString shot = work.filePath("mesa.png");
    Output("import", {"-window", table, shot});
    const QImage image(shot);
    ASSERT_EQ(image.size(), QSize(1280, 960 + bar));
    const QColor felt = image.pixelColor(1270, bar + 950);
    EXPECT_GT(felt.green(), 60);
    EXPECT_LT(felt.red(), 60);
}
