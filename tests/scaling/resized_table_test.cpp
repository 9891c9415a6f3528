// The real client in a real window resized to 1280 x 960 on the test run's X display,
// played with the mouse as a person would (xdotool): the clicks at the table's
// doubled places start the game, and the table is drawn at the window's size.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string Output(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return p.readAllStandardOutput().trimmed().toStdString();
}

QString Window(qint64 pid, const QString& title) {
    const std::string s = Output("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                                             QString::number(pid), "--name", "^" + title + "$"});
    return QString::fromStdString(s.substr(0, s.find('\n')));
}

std::pair<int, int> Size(const QString& window) {
    const std::string g = Output("xdotool", {"getwindowgeometry", window});
    const auto p = g.find("Geometry:");
    if (p == std::string::npos) return {0, 0};
    return {std::stoi(g.substr(p + 9)), std::stoi(g.substr(g.find('x', p) + 1))};
}

void Click(const QString& window, int x, int y) {
    Output("xdotool",
           {"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
}

template <typename F>
bool WaitFor(F done, int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (done()) return true;
        QThread::msleep(100);
    }
    return false;
}

int FreePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

}  // namespace

TEST(ResizedTable, ClicksAtTheDoubledPlacesStartTheGame) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "needs xdotool";
    int argc = 1;
    char name[] = "resized";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString game = QString::fromLatin1(ZANFARO_GAME_DIR);
    QTemporaryDir work;
    const QString port = QString::number(FreePort());
    QProcess server;
    server.setWorkingDirectory(work.path());
    server.start(game + "/zfr4sv", {"0", "--puerto", port, "--semilla", "7"});
    ASSERT_TRUE(server.waitForStarted());
    QProcess client;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("ZFR4_PUERTO", port);
    env.insert("ZANFARO_DATOS", work.path());
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(game);
    client.start(game + "/zfr4cl", {"0"});
    ASSERT_TRUE(client.waitForStarted());
    const qint64 pid = client.processId();

    QString table;
    ASSERT_TRUE(WaitFor([&] { return !(table = Window(pid, "Zanfaro v4.1-II")).isEmpty(); }, 20));
    const int bar = Size(table).second - 480;
    // At the screen's corner, so that a 1280 x 1024 display holds the whole window.
    Output("xdotool", {"windowmove", table, "0", "0"});
    Output("xdotool", {"windowsize", table, "1280", QString::number(960 + bar)});
    ASSERT_TRUE(WaitFor([&] { return Size(table) == std::pair(1280, 960 + bar); }, 10));
    // The presentation, then the start button at twice its place, again until the
    // deal comes: a loaded machine may take its time to show each screen.
    EXPECT_TRUE(WaitFor(
        [&] {
            Click(table, 2 * 320, bar + 2 * 240);
            QThread::msleep(1000);
            Click(table, 2 * 490, bar + 2 * 416);
            return WaitFor([&] { return !Window(pid, "CUANTAS").isEmpty(); }, 2);
        },
        60))
        << "the game did not start: the clicks missed the start button";

    // The table fills the window down to its far corner, which shows the felt.
    const QString shot = work.filePath("mesa.png");
    Output("import", {"-window", table, shot});
    const QImage image(shot);
    ASSERT_EQ(image.size(), QSize(1280, 960 + bar));
    const QColor felt = image.pixelColor(1270, bar + 950);
    EXPECT_GT(felt.green(), 60);
    EXPECT_LT(felt.red(), 60);
    client.kill();
    server.kill();
    client.waitForFinished();
    server.waitForFinished();
}
