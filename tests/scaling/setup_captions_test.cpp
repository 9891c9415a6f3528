// The setup program's dialogs keep every caption whole at the run's scale factor.

#include <gtest/gtest.h>

#include <QApplication>

#include "captions.h"
#include "setup/dialogos_setup.h"
#include "setup/menu_dialog.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Captions, EverySetupDialogKeepsItsCaptionsWhole) {
    support::TempFolder dir;
    TMenuDialog menu(dir.Path());
    TNJDialog nj;
    TNPDialog np;
    TCCDialog cc("irc.example.org", 6667, 'E', nullptr);
    for (QWidget* d : std::initializer_list<QWidget*>{&menu, &nj, &np, &cc}) {
        d->show();
        QApplication::processEvents();
        EXPECT_EQ(scaling_test::CutCaptions(*d), std::vector<std::string>{})
            << d->windowTitle().toStdString();
    }
}

}  // namespace
