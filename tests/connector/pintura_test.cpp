// What the connector's windows draw: the connecting text, the ping area, the answer marks of
// the inviting dialog and the card picture of the invitation, read from the widgets' pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "connector/conector.h"
#include "connector/dibujo.h"
#include "connector/invitacion.h"
#include "servidor_irc.h"
#include "tests/support/fake_irc_transport.h"

using namespace zanfaro::irc;

namespace {

// Counts exact matches, with the zone's last row and column included. Smoothed edges of letters
// have mixed colours and do not count, so the tests on text ask for more than 0 and not for a
// fixed number.
int Cuenta(const QImage& img, QRect zona, QColor color) {
    int n = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y) {
        for (int x = zona.left(); x <= zona.right(); ++x) n += img.pixelColor(x, y) == color;
    }
    return n;
}

// Renders the widget without showing it; the RGB32 format has no transparency, so pixels compare
// equal to plain opaque colours.
QImage Captura(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pictures of a test folder: a tick, a cross, and a card picture whose mask keeps a square.
void Dibujos(const std::filesystem::path& carpeta) {
    std::filesystem::create_directories(carpeta / "bmp4");
    // Writes a square picture with a centre of another colour: for a side of 50 the centre covers
    // pixels 12 to 36.
    auto guarda = [&](const char* nombre, int lado, QColor fondo, QColor centro) {
        QImage img(lado, lado, QImage::Format_RGB32);
        img.fill(fondo);
        // The painter is a temporary, so it has finished with the image before the image is saved.
        QPainter(&img).fillRect(QRect(lado / 4, lado / 4, lado / 2, lado / 2), centro);
        img.save(QString::fromStdString((carpeta / "bmp4" / nombre).string()), "BMP");
    };
    guarda("BVCSI.BMP", 16, Qt::red, Qt::red);
    guarda("bvcno.bmp", 16, Qt::blue, Qt::blue);
    guarda("bvcreto.bmp", 50, Qt::black, Qt::red);
    // In the mask, black lets the card picture through and white leaves the dialog's background.
    guarda("bvcmasc.bmp", 50, Qt::white, Qt::black);
}

// The dialogs' background colour, so finding it at a point means that nothing was drawn there.
const QColor kVerde(0, 128, 0);

}  // namespace

TEST(ConnectorPaint, ConnectingTextAndPingArea) {
    EntornoConector e;
    TConectorDialog d(nullptr, e);
    d.resize(d.size());
    const QRect conectando(95, 150, 300, 30), ping(10, 330, 290, 30);
    const QColor azul(255, 255, 160), pingColor(200, 255, 200), pongColor(255, 240, 240);
    struct Caso {
        int fase;
        bool azul;
    };
    // The connecting text belongs to the registration and list phases; before and after them its
    // area must be free of it.
    for (Caso c : {Caso{0, false}, Caso{kFaseRegistro, true}, Caso{kFaseLista, true},
                   Caso{kFaseCanal, false}}) {
        d.fase = c.fase;
        QImage img = Captura(d);
        EXPECT_EQ(Cuenta(img, conectando, azul) > 0, c.azul) << c.fase;
        EXPECT_EQ(img.pixelColor(2, 2), kVerde);
    }
    d.DibujarPing();
    QImage img = Captura(d);
    EXPECT_GT(Cuenta(img, QRect(30, 340, 70, 20), pingColor), 0);
    EXPECT_EQ(Cuenta(img, ping, pongColor), 0);
    // The ping display moves on by itself while events are processed: the reply's text appears in
    // state 2, and state 0 clears the area.
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return d.EstadoPing() == 2; },
                                              std::chrono::milliseconds(2000)));
    img = Captura(d);
    EXPECT_GT(Cuenta(img, QRect(100, 340, 100, 20), pongColor), 0);
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return d.EstadoPing() == 0; },
                                              std::chrono::milliseconds(3000)));
    img = Captura(d);
    // Every pixel must be background again, 290 * 30 = 8700 of them.
    EXPECT_EQ(Cuenta(img, ping, kVerde), ping.width() * ping.height());
}

TEST(ConnectorPaint, AnswerMarksAndGreyFieldsOfTheInvitingDialog) {
    support::TempFolder carpeta;
    Dibujos(carpeta.Path());
    IRCInterface irc(nullptr, 1, "s", 1, std::make_unique<support::FakeIrcTransport>());
    // The remaining entries are zeroed, which makes them empty names.
    char tabla[5][kLargoNick] = {"LUIS", "EVA"};
    TInvitaDialog d(tabla, 2, &irc, nullptr, carpeta.Path());
    const QColor gris(136, 136, 136);
    // The marks stand 30 pixels apart, so seat 2 is sampled at y = 98.
    auto marca = [&](const QImage& img, int i) { return img.pixelColor(168, 38 + 30 * i); };

    QImage img = Captura(d);
    EXPECT_EQ(img.pixelColor(159, 29), Qt::black);  // the square around seat 0's tick
    EXPECT_EQ(marca(img, 0), Qt::red);
    EXPECT_EQ(img.pixelColor(159, 59), kVerde);  // seat 1 has not answered
    EXPECT_EQ(d.ENomb[3]->palette().color(QPalette::Base), gris);
    EXPECT_FALSE(d.ENomb[3]->isEnabled());
    EXPECT_EQ(d.ENomb[0]->text(), "TU");
    // Field 0 is the inviter, so guest i of the table appears in field i + 1.
    EXPECT_EQ(d.ENomb[2]->text(), "EVA");

    d.Devuelto(1);
    // One guest has yet to answer, so the game cannot start; the refusal below is also an answer
    // and enables the button.
    EXPECT_FALSE(d.vamosalla->isEnabled());
    d.NoQuiere(2);
    EXPECT_TRUE(d.vamosalla->isEnabled());
    img = Captura(d);
    EXPECT_EQ(marca(img, 1), Qt::red);
    EXPECT_EQ(marca(img, 2), Qt::blue);
    EXPECT_EQ(img.pixelColor(159, 119), kVerde);  // seat 3 is not used
    EXPECT_EQ(d.ENomb[2]->palette().color(QPalette::Base), gris);
    // The dialog works on the caller's own table: a refusal from seat 2 empties entry 1.
    EXPECT_STREQ(tabla[1], "");
}

TEST(ConnectorPaint, InvitationShowsTheCardsThroughTheirMaskAndWhoPlays) {
    support::TempFolder carpeta;
    Dibujos(carpeta.Path());
    IRCInterface irc(nullptr, 1, "s", 1, std::make_unique<support::FakeIrcTransport>());
    // Fills the parameters as a decoded invitation leaves them: the inviter first, then the
    // guests.
    std::strcpy(irc.parametros[0], "ANA");
    std::strcpy(irc.parametros[1], "LUIS");
    TInvitacion d(nullptr, &irc, carpeta.Path());
    QImage img = Captura(d);
    // The picture's corner is at (5, 49): offset 25 falls inside the mask's black square and
    // offset 3 outside it.
    EXPECT_EQ(img.pixelColor(5 + 25, 49 + 25), Qt::red);  // opaque part of the picture
    EXPECT_EQ(img.pixelColor(5 + 3, 49 + 3), kVerde);     // transparent part
    EXPECT_GT(Cuenta(img, QRect(80, 50, 200, 14), QColor(0, 127, 0)), 0);
    EXPECT_GT(Cuenta(img, QRect(80, 90, 200, 14), Qt::white), 0);

    // Without the picture files nothing is drawn there.
    support::TempFolder vacia;
    TInvitacion sinDibujos(nullptr, &irc, vacia.Path());
    EXPECT_EQ(Captura(sinDibujos).pixelColor(5 + 25, 49 + 25), kVerde);
}

TEST(ConnectorPaint, InvitationWrapsFiveLongNamesBesideTheCards) {
    support::TempFolder carpeta;
    IRCInterface irc(nullptr, 1, "s", 1, std::make_unique<support::FakeIrcTransport>());
    const char* nombres[] = {"MARIANO", "ROBERTO", "GUMERSI", "WENCESL", "MAXIMOW"};
    for (int i = 0; i < 5; ++i) std::strcpy(irc.parametros[i], nombres[i]);
    TInvitacion d(nullptr, &irc, carpeta.Path());
    const QStringList lineas = d.LineasJugadores();
    ASSERT_GE(lineas.size(), 2);
    EXPECT_LE(lineas.size(), 2);  // two lines end above the buttons
    // Joining the lines with spaces gives back the whole text, so wrapping neither loses nor
    // splits a name.
    EXPECT_EQ(lineas.join(' '), "Jugadores: MARIANO ROBERTO GUMERSI WENCESL MAXIMOW");
    // The measure holds only if this is the font the dialog draws with; the text starts at x = 80.
    const QFontMetrics m(Fuente("Arial", 14, 6, 400));
    for (const QString& l : lineas)
        EXPECT_LE(80 + m.horizontalAdvance(l), d.width()) << l.toStdString();
    QImage img = Captura(d);
    EXPECT_GT(Cuenta(img, QRect(80, 90 + m.height(), 200, 14), Qt::white), 0);

    // An empty name ends the list, so the two names after it are not shown although they are still
    // in the buffers. The lines are worked out from the parameters at each call.
    std::strcpy(irc.parametros[2], "");
    EXPECT_EQ(d.LineasJugadores(), QStringList{"Jugadores: MARIANO ROBERTO"});
}
