// The main of the test programs whose tests need the toolkit's widgets (fonts, windows,
// notifiers, timers): one application object for the whole run, on main's stack, so that the
// toolkit's caches are released before the process ends.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
