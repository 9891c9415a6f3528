/*
 * Starts a small recorder program through the process functions and checks what reached it, what
 * came back and what the calling window did meanwhile. The fixture names an output file in an
 * environment variable, which the child inherits; the recorder writes its arguments there, and
 * Recorded reads them back. Each test has its own temporary folder, so a file left by an earlier
 * run is never mistaken for a new one.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace zanfaro::platform {
namespace {

constexpr const char* kRecorder = "platform_argv_recorder";

class ProcessStart : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        out_ = dir_.filePath("argv");
        qputenv("ZANFARO_ARGV_FILE", out_.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("ZANFARO_ARGV_FILE"); }

    // The arguments the stand-in received, once its file has appeared.
    std::optional<std::vector<std::string>> Recorded(int wait_ms = 10000) {
        // The recorder renames its finished file into place, so once the name exists the contents
        // are complete. Events are processed while waiting. If the time runs out, the open fails
        // and the result is nullopt, which differs from an empty list of arguments.
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(out_) && clock.elapsed() < wait_ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QFile f(out_);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = f.readAll();
        std::vector<std::string> args;
        std::string current;
        for (char c : bytes) {
            // A NUL ends an argument, so two in a row give an empty argument, which is kept:
            // "a\0\0" reads as "a" and "".
            if (c == '\0') {
                args.push_back(current);
                current.clear();
            } else {
                current.push_back(c);
            }
        }
        return args;
    }

    QTemporaryDir dir_;
    QString out_;
};

// Each argument arrives as one argv entry, however much it looks like shell syntax.
TEST_F(ProcessStart, ArgumentsArriveExactlyWithNoShellInBetween) {
    const std::vector<std::string> args = {"3", "192.168.1.20", "a b", "$(touch x)", "; ls", "",
                                           "*"};
    // The upper-case name with its .EXE ending must still find the lower-case program that has
    // none.
    ASSERT_TRUE(StartProgram("PLATFORM_ARGV_RECORDER.EXE", args));
    EXPECT_EQ(Recorded(), args);
    EXPECT_FALSE(QFile::exists(dir_.filePath("x")));
}

TEST_F(ProcessStart, RunAndWaitGivesTheExitCode) {
    // The recorder exits with the number of its arguments, so the one argument "0" gives exit code
    // 1.
    const RunResult r = RunProgramAndWait(std::string(kRecorder) + ".exe", {"0"});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, 1);
    // The program has already ended, so its file must be there without any waiting.
    EXPECT_EQ(Recorded(0), std::vector<std::string>{"0"});
}

TEST_F(ProcessStart, OnlyProgramsBesideThisOneCanBeNamed) {
    for (const char* name : {"nada.exe", "../platform_argv_recorder", "/bin/sh", "bin\\sh.exe",
                             ".exe", "", "..", "."}) {
        EXPECT_FALSE(StartProgram(name, {})) << name;
        EXPECT_FALSE(RunProgramAndWait(name, {}).started) << name;
    }
    // A refused name gives an empty path. An accepted one loses its ending, in either case, and
    // keeps the case of the rest.
    EXPECT_EQ(ProgramPath("../x"), "");
    EXPECT_EQ(ProgramPath("Zfr4Cl.EXE"),
              QCoreApplication::applicationDirPath().toStdString() + "/Zfr4Cl");
}

// A widget that counts what reaches it.
class CountingWidget : public QWidget {
  public:
    int keys = 0, paints = 0;

  protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST_F(ProcessStart, WhileWaitingTheWindowRepaintsButTakesNoInput) {
    CountingWidget window;
    window.resize(50, 50);
    window.show();
    QCoreApplication::processEvents();
    // Showing the window may already have painted it, so only paints beyond this count are
    // credited to the wait.
    const int paints_before = window.paints;
    bool timer_ran = false;
    // Fires about 50 ms into the recorder's 400 ms sleep, so it runs only if the wait keeps
    // processing events. sendEvent delivers the key at once instead of queueing it, so a count of
    // 0 afterwards means the key was dropped, not merely late.
    QTimer::singleShot(50, &window, [&] {
        timer_ran = true;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&window, &key);
        window.repaint();
    });
    const RunResult r = RunProgramAndWait(kRecorder, {"--sleep-ms=400"}, &window);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(timer_ran);
    EXPECT_EQ(window.keys, 0);
    EXPECT_GT(window.paints, paints_before);
    // Afterwards the window takes input again.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&window, &key);
    EXPECT_EQ(window.keys, 1);
}

}  // namespace
}  // namespace zanfaro::platform
