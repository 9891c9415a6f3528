// The launcher's menu keeps every caption whole at the run's scale factor.

#include <gtest/gtest.h>

#include <QApplication>

#include "captions.h"
#include "launcher/menu_inicio.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Captions, TheLauncherMenuKeepsItsCaptionsWhole) {
    support::TempFolder dir;
    TMenuDialog menu(dir.Path());
    menu.show();
    QApplication::processEvents();
    EXPECT_EQ(scaling_test::CutCaptions(menu), std::vector<std::string>{});
}

}  // namespace
