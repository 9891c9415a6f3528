#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/dialog_units.h"
#include "platform/message_box.h"
#include "platform/program_exit.h"
#include "platform/window_timers.h"
#include "tests/support/qt_wait.h"

namespace zanfaro::platform {
namespace {

TEST(DialogUnits, BaseUnitsSixByThirteen) {
    // Across, a unit is 6/4 pixel, down it is 13/8, and the fraction is cut off, not rounded: 37
    // across is 55.5 and gives 55, 198 down is 321.75 and gives 321.
    const struct {
        int dlu, x, y;
    } rows[] = {{0, 0, 0}, {1, 1, 1}, {4, 6, 6}, {8, 12, 13}, {37, 55, 60}, {198, 297, 321}};
    for (const auto& r : rows) {
        EXPECT_EQ(DluX(r.dlu), r.x) << r.dlu;
        EXPECT_EQ(DluY(r.dlu), r.y) << r.dlu;
    }
    // Position and size are converted separately. The width 37 gives 55, while converting the
    // right edge (106 units, 159 pixels) and subtracting 103 would give 56.
    EXPECT_EQ(DluRect(69, 173, 37, 25), QRect(103, 281, 55, 40));
    QWidget parent;
    auto* label = new QLabel(&parent);
    PlaceWidget(label, 55, 12, 66, 9);
    EXPECT_EQ(label->geometry(), QRect(82, 19, 99, 14));
    SizeDialog(&parent, 165, 228);
    EXPECT_EQ(parent.size(), QSize(247, 370));
}

TEST(MessageBoxSeam, RecordsEveryBoxAndAnswersIt) {
    {
        MessageBoxRecorder recorder(IDNO);
        EXPECT_EQ(ShowMessageBox(nullptr, "¿Seguro?", "SALIR", MbIcon::Question, MbButtons::YesNo),
                  IDNO);
        recorder.set_answer(IDOK);
        EXPECT_EQ(ShowMessageBox(nullptr, "Hola"), IDOK);
        ASSERT_EQ(recorder.calls().size(), 2u);
        EXPECT_EQ(recorder.calls()[0].title, "SALIR");
        EXPECT_EQ(recorder.calls()[0].text, "¿Seguro?");
        EXPECT_EQ(recorder.calls()[0].icon, MbIcon::Question);
        EXPECT_EQ(recorder.calls()[0].buttons, MbButtons::YesNo);
        EXPECT_EQ(recorder.calls()[1].title, "");
    }
    // Gone with the recorder: a hook set by hand takes over again.
    int seen = 0;
    // The comma counts the call and then yields the answer. The hook holds a reference to a local,
    // so it must be removed before the test returns.
    SetMessageBoxHook([&](const MessageBoxCall&) { return ++seen, IDCANCEL; });
    EXPECT_EQ(ShowMessageBox(nullptr, "x", "y"), IDCANCEL);
    SetMessageBoxHook({});
    EXPECT_EQ(seen, 1);
}

TEST(MessageBoxSeam, WholeProgramTestsGetALogAndTheFirstButton) {
    QTemporaryDir dir;
    const QString log = dir.filePath("boxes.log");
    qputenv(kMessageBoxLogVariable, log.toLocal8Bit());
    EXPECT_EQ(ShowMessageBox(nullptr, "Problemas conectando:\ndir usada.", "ERROR", MbIcon::Stop),
              IDOK);
    EXPECT_EQ(ShowMessageBox(nullptr, "?", "Q", MbIcon::Question, MbButtons::YesNo), IDYES);
    {
        MessageBoxRecorder recorder(IDNO);  // an in-process hook still comes first
        EXPECT_EQ(ShowMessageBox(nullptr, "?", "Q", MbIcon::Question, MbButtons::YesNo), IDNO);
    }
    // Unset before the first ASSERT below, which could leave the test early and send the boxes of
    // later tests to the log.
    qunsetenv(kMessageBoxLogVariable);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line a box: title, tab, text, with a line break inside the text written as backslash and
    // n. The box answered by the recorder left no line.
    EXPECT_EQ(f.readAll(), QByteArray("ERROR\tProblemas conectando:\\ndir usada.\nQ\t?\n"));
}

// The real box: plain text (a server's text must not be read as markup), and the
// button pressed comes back with its old id.
TEST(MessageBoxReal, ShowsPlainTextAndReturnsThePressedButton) {
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    // Queued beforehand because ShowMessageBox does not return until a button is pressed; the
    // timer fires inside the box's own loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shown = box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "<b>Cerrando</b>", "ERROR", MbIcon::Stop, MbButtons::YesNo),
              IDNO);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, "<b>Cerrando</b>");
}

TEST(FatalErrorSeam, ShowsTheErrorBoxThenExitsWithTheCode) {
    MessageBoxRecorder recorder;
    std::vector<int> exits;
    SetExitHook([&](int code) {
        exits.push_back(code);
        // The box must already have been shown when the program ends.
        EXPECT_EQ(recorder.calls().size(), 1u);
    });
    FatalError(nullptr, "No se encuentra fichero.", 3);
    SetExitHook({});
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].title, "ERROR");
    EXPECT_EQ(recorder.calls()[0].text, "No se encuentra fichero.");
    EXPECT_EQ(recorder.calls()[0].icon, MbIcon::Stop);
    EXPECT_EQ(exits, std::vector<int>{3});
}

TEST(FatalErrorDeath, WithoutAHookTheProcessEndsAtOnce) {
    // This style starts the test program afresh for the child instead of going on in a bare fork,
    // which matters once threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MessageBoxRecorder recorder;
            FatalError(nullptr, "Diez intentos.Saliendo.", 7);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(WindowTimers, TicksByIdAndAHandlerMayKillItsOwnTimer) {
    std::vector<int> ticks;
    WindowTimers* self = nullptr;
    WindowTimers timers([&](int id) {
        ticks.push_back(id);
        if (id == 52) self->Kill(52);  // the one-shot continuation timer
    });
    self = &timers;
    timers.Set(52, 1);
    timers.Set(53, 5);
    EXPECT_TRUE(timers.IsActive(52));
    // Waiting for the slower timer gives 52, set at 1 ms, ample time to tick again if its Kill had
    // not worked.
    ASSERT_TRUE(support::WaitProcessingEvents(
        [&] { return std::count(ticks.begin(), ticks.end(), 53) >= 3; }));
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 52), 1);
    EXPECT_FALSE(timers.IsActive(52));
    EXPECT_TRUE(timers.Kill(53));
    EXPECT_FALSE(timers.Kill(53));
    EXPECT_FALSE(timers.Kill(100));  // never set
    const std::size_t count = ticks.size();
    // The condition never holds, so the loop runs for the full 40 ms, eight intervals of timer 53.
    support::WaitProcessingEvents([] { return false; }, std::chrono::milliseconds(40));
    EXPECT_EQ(ticks.size(), count);
}

TEST(WindowTimers, SettingAnIdAgainRestartsItRatherThanAddingOne) {
    int ticks = 0;
    WindowTimers timers([&](int) { ++ticks; });
    timers.Set(50, 60000);
    timers.Set(50, 1);  // the new interval replaces the old
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return ticks >= 2; }));
    timers.KillAll();
    EXPECT_FALSE(timers.IsActive(50));
}

}  // namespace
}  // namespace zanfaro::platform
