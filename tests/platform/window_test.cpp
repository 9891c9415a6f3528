#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QWindow>

#include "platform/dialog_units.h"
#include "platform/gray_style.h"
#include "platform/window_surface.h"

namespace zanfaro::platform {
namespace {

constexpr Rgb kFelt{0, 128, 0};

void ShowAndWait(QWidget& w) {
    w.show();
    QElapsedTimer clock;
    clock.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// What the window really shows, grabbed from the widget.
Rgb Shown(QWidget& w, int x, int y) {
    return FromPixel(w.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(x, y));
}

TEST(WindowSurface, RepaintComposesThroughTheHandlerAndCopyShowsAtOnce) {
    Surface mem;
    WindowSurface window;
    int composed = 0;
    window.SetPaintHandler([&] {
        ++composed;
        mem.FillRect(0, 0, 640, 480, kFelt);
        window.CopyFrom(mem);  // inside a repaint: no second, nested repaint
    });
    ShowAndWait(window);
    window.repaint();
    EXPECT_GE(composed, 1);
    EXPECT_EQ(window.screen().PixelAt(5, 5), kFelt);

    // A handler drawing outside a repaint copies a piece; only that piece changes.
    const int before = composed;
    mem.FillRect(13, 250, 80, 81, kWhite);
    mem.FillRect(300, 300, 10, 10, kWhite);
    window.CopyFrom(mem, QRect(13, 250, 80, 81));
    EXPECT_EQ(composed, before);
    EXPECT_EQ(window.screen().PixelAt(13, 250), kWhite);
    EXPECT_EQ(window.screen().PixelAt(305, 305), kFelt);
}

TEST(WindowSurface, DrawingDirectlyOnTheWindowLeavesTheOffScreenPictureAlone) {
    Surface mem;
    mem.FillRect(0, 0, 640, 480, kFelt);
    WindowSurface window;
    ShowAndWait(window);
    window.CopyFrom(mem);
    window.screen().FillRect(303, 372, 30, 46, kWhite);
    window.Flush(QRect(303, 372, 30, 46));
    EXPECT_EQ(Shown(window, 310, 380), kWhite);
    EXPECT_EQ(mem.PixelAt(310, 380), kFelt);
    window.CopyFrom(mem);
    EXPECT_EQ(Shown(window, 310, 380), kFelt);
}

// A resized window keeps the picture's shape: its followers are redrawn at the new
// scale, the margins show the margin colour, and the pointer comes back in the
// picture's own coordinates, nothing from the margins.
TEST(WindowSurface, AResizedWindowDrawsAtItsScaleAndMapsThePointerBack) {
    Surface mem;
    WindowSurface window;
    window.FollowScale(mem);
    window.SetMarginColor(kFelt);
    window.SetPaintHandler([&] {
        mem.FillRect(0, 0, 640, 480, kWhite);
        mem.FillRect(320, 240, 1, 1, Rgb{200, 0, 0});
        window.CopyFrom(mem);
    });
    std::vector<QPoint> clicks;
    window.on_mouse_down = [&](int x, int y, Qt::MouseButton) { clicks.emplace_back(x, y); };
    ShowAndWait(window);
    const double ratio = window.devicePixelRatioF();
    window.resize(1280, 1100);  // twice as wide; 70 pixels of margin above and below
    QCoreApplication::processEvents();
    window.repaint();
    EXPECT_DOUBLE_EQ(window.scale(), 2 * ratio);
    EXPECT_EQ(mem.image().size(), QSize(640, 480) * (2 * ratio));
    EXPECT_EQ(Shown(window, 10, 30), kFelt);
    EXPECT_EQ(Shown(window, 10, 80), kWhite);
    // Drawing directly on the window starts from what it shows.
    EXPECT_EQ(window.screen().PixelAt(320, 240), (Rgb{200, 0, 0}));
    auto press = [&](QPointF at) {
        QMouseEvent e(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &e);
    };
    press(QPointF(641, 70 + 481));
    press(QPointF(10, 30));  // the margin above
    press(QPointF(1279, 70 + 959));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], QPoint(320, 240));
    EXPECT_EQ(clicks[1], QPoint(639, 479));
    // The piece copied from the followed surface is shown where it belongs.
    EXPECT_EQ(window.ToWidget(QRect(320, 240, 1, 1)), QRect(640, 70 + 480, 2, 2));
}

TEST(GrayStyle, ShadesArePlacedInDialogUnitsAndButtonsGetPictures) {
    QWidget dialog;
    ApplyGrayDialogStyle(&dialog);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(192, 192, 192));
    ShadeFrame* line = AddShade(&dialog, ShadeKind::HorizontalDip, 4, 88, 183, 7);
    EXPECT_EQ(line->geometry(), QRect(6, 143, 274, 11));
    const QImage drawn = line->grab().toImage();
    // A dip: dark line over a light one in the middle of the rectangle.
    EXPECT_EQ(QColor(drawn.pixel(10, 4)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(drawn.pixel(10, 5)), QColor(255, 255, 255));
    BitmapButton ok(&dialog, "OK", StandardButtonPicture::Ok);
    EXPECT_FALSE(ok.icon().isNull());
    BitmapButton missing(&dialog, "X", std::string_view("bmp4//nada.bmp"));
    EXPECT_TRUE(missing.icon().isNull());
}

// Captions laid out for the old dialog font must fit their dialog-unit widths in
// ours: the bid dialog's choices are the tightest of the game.
TEST(GrayStyle, RadioCaptionsFitTheirOldWidths) {
    QWidget dialog;
    ApplyGrayDialogStyle(&dialog);
    const struct {
        const char* text;
        int width;
    } rows[] = {{"&1 baza", 48},
                {"&2 bazas", 53},
                {"&3 bazas", 46},
                {"&5 bazas", 47},
                {"&7 bazas - \u00a1ZANFA!", 75},
                {"Ninguna (&0)", 49},
                {"&Espadas", 89}};
    for (const auto& r : rows) {
        auto* radio = new QRadioButton(QString::fromUtf8(r.text), &dialog);
        PlaceWidget(radio, 9, 16, r.width, 11);
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect contents =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        const int needed = radio->fontMetrics().horizontalAdvance(QString(r.text).remove('&'));
        EXPECT_GE(contents.width(), needed) << r.text;
    }
}

}  // namespace
}  // namespace zanfaro::platform
