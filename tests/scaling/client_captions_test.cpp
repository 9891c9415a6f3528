// The client's dialogs, the viewer and the connector keep every caption whole at
// the run's scale factor (1 and 2), and their painted lines inside the dialog.

#include <gtest/gtest.h>

#include <QApplication>

#include "captions.h"
#include "client/ui/aboutdialog.h"
#include "client/ui/aquedialog.h"
#include "client/ui/estatsdialog.h"
#include "client/ui/findialog.h"
#include "client/ui/hojadialog.h"
#include "client/ui/introipdialog.h"
#include "client/ui/pidedialog.h"
#include "client/ui/pintadialog.h"
#include "connector/invitacion.h"
#include "engine/cjuego.h"
#include "tests/support/fake_irc_transport.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "viewer/cv_dialog.h"

using scaling_test::CutCaptions;

namespace {

void Whole(QWidget& w) {
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(CutCaptions(w), std::vector<std::string>{}) << w.windowTitle().toStdString();
}

TEST(Captions, EveryClientDialogKeepsItsCaptionsWhole) {
    TJuego juego;
    TPideDialog pide(nullptr, 2, 3, 0);
    TAqueDialog aque(nullptr);
    TIntroIPD ip(nullptr);
    TAboutDialog about;
    TPintaDialog pinta("bmp4//ORO1.bmp");
    TFinDialog fin(juego);
    TEstatsDialog estats(juego);
    THojaDialog hoja(juego);
    for (QWidget* d :
         std::initializer_list<QWidget*>{&pide, &aque, &ip, &about, &pinta, &fin, &estats, &hoja})
        Whole(*d);
}

// The forbidden-bid line is painted, not a control: it must end inside the dialog,
// clear of its edge (the dialog's font made it touch the edge and lose its last
// column of ink), for every bid the dialog can forbid.
TEST(Captions, TheForbiddenBidLineEndsInsideTheBidDialog) {
    constexpr int kMargen = 4;
    for (int cuantas : {0, 1, 8}) {
        TPideDialog pide(nullptr, 0, cuantas, 0);
        pide.show();
        QApplication::processEvents();
        const QRect area = pide.AreaNoPuedes();
        EXPECT_FALSE(area.isEmpty());
        EXPECT_TRUE(pide.rect().contains(area)) << cuantas;
        EXPECT_LE(area.right() + 1 + kMargen, pide.width()) << cuantas;
    }
    TPideDialog ninguna(nullptr, 0, 999, 0);
    EXPECT_TRUE(ninguna.AreaNoPuedes().isEmpty());
}

TEST(Captions, TheViewerAndTheConnectorKeepTheirCaptionsWhole) {
    support::TempFolder dir;
    TCVDialog visor(dir.Path());
    Whole(visor);
    IRCInterface irc(nullptr, 1, "s", 1, std::make_unique<support::FakeIrcTransport>());
    TInvitacion invitacion(nullptr, &irc, dir.Path());
    Whole(invitacion);
}

}  // namespace
