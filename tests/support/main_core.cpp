// The main of the test programs that drive other programs through the toolkit's processes and
// timers but open no window of their own: one core application object for the whole run.

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
