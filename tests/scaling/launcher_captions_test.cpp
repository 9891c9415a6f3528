// The launcher's menu keeps every caption whole at the run's scale factor.

#include <gtest/gtest.h>

#include <QApplication>

#include "captions.h"
#include "launcher/menu_inicio.h"
#include "tests/notebook/carpeta_temporal.h"

namespace {

TEST(Captions, TheLauncherMenuKeepsItsCaptionsWhole) {
    CarpetaTemporal dir;
    TMenuDialog menu(dir.ruta());
    menu.show();
    QApplication::processEvents();
    EXPECT_EQ(scaling_test::CutCaptions(menu), std::vector<std::string>{});
}

}  // namespace
