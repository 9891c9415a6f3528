/*
 * Draws the opening screen and the logo that stands on it. screenUpTo builds the whole 640 x 480
 * screen in stages, and introPicture cuts one rectangle out of it, so each piece already holds
 * whatever lies behind it. paintLogo draws the logo in its own 170 x 135 units on a painter it is
 * given, and serves the logo frames as well as the icons. logoFrame joins the two by laying the
 * logo over the finished screen. The pieces fit together only while kPlaces, kLogoAt and the
 * drawing coordinates agree.
 */
#include "tools/art/intro.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/cards.h"
#include "tools/art/suits.h"

namespace zanfaro::art {
namespace {

// A rectangle in pixels of the 640 x 480 screen.
struct Place {
    int x, y, w, h;
};

// Where the presentation draws each picture.
constexpr Place kPlaces[5] = {{0, 0, 640, 480},
                              {27, 47, 587, 88},
                              {142, 90, 155, 167},
                              {343, 90, 147, 161},
                              {174, 254, 284, 37}};
// The logo's top left corner on the screen. logoFrame cuts its background from here, so the logo's
// edge matches only if it is shown at this spot.
constexpr QPointF kLogoAt(237, 104);

void drawBackground(QPainter& p) {
    QRadialGradient g(QPointF(320, 200), 420);
    g.setColorAt(0, QColor(0, 110, 40));
    g.setColorAt(0.7, QColor(0, 52, 22));
    g.setColorAt(1, QColor(0, 24, 10));
    p.fillRect(QRectF(0, 0, 640, 480), g);
    // Faint suit symbols strewn over the cloth in a fixed pattern.
    p.setOpacity(0.10);
    // The fixed seed makes every call strew the symbols alike. The screen is drawn again for each
    // picture, and with another pattern the pieces would not match where they meet.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps round by definition, so the sequence is the same on every
        // platform. The result is 15 bits, 0 to 32767.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 9; ++col) {
            // Odd rows move over by half a column, and each symbol strays by -8 to 8 pixels. Row
            // 1, column 0 thus lands between x = 64 and 80.
            const double x = 36 + col * 72 + (row % 2) * 36 + int(next() % 17) - 8;
            const double y = 34 + row * 70 + int(next() % 17) - 8;
            // The angle runs from -30 to 29 degrees. The cast to int comes before the subtraction
            // because next() is unsigned, and 5 - 30 would wrap to a huge number.
            drawSuit(p, (row + col) % 4, QPointF(x, y), 34, int(next() % 60) - 30);
        }
    // Back to full strength, or the gold frame and all that is painted after it would be as faint
    // as the symbols.
    p.setOpacity(1);
    p.setPen(QPen(QColor(210, 170, 60), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, 628, 468));
    p.setPen(QPen(QColor(210, 170, 60), 1));
    p.drawRect(QRectF(11.5, 11.5, 617, 457));
}

void drawTitle(QPainter& p) {
    const QString letters = "ZANFARO";
    const double left = 27 + 44, right = 27 + 587 - 44;
    for (int i = 0; i < letters.size(); ++i) {
        // Spaces the letter centres evenly from 71 to 570 whatever their widths: Z at 71, the
        // middle F at 320.5, O at 570. The division needs at least two letters.
        const double x = left + (right - left) * i / (letters.size() - 1);
        const QPainterPath glyph =
            centredText(letters.mid(i, 1), Face::SerifBold, 76, QPointF(x, 78));
        p.fillPath(glyph.translated(4, 4), QColor(0, 0, 0, 150));
        // The gold fill painted afterwards hides the inner half of this stroke, so a rim of 2
        // pixels shows.
        p.setPen(QPen(QColor(70, 30, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(glyph);
        QLinearGradient gold(0, 50, 0, 106);
        gold.setColorAt(0, QColor(255, 246, 190));
        gold.setColorAt(0.45, QColor(240, 190, 60));
        gold.setColorAt(0.55, QColor(200, 130, 20));
        gold.setColorAt(1, QColor(250, 210, 100));
        p.fillPath(glyph, gold);
    }
}

void drawCardFan(QPainter& p) {
    // Kept inside the picture's place and left of the logo that later covers the middle.
    const QPointF pivot(196, 252);
    const int palos[4] = {kBastos, kEspadas, kCopas, kOros};
    for (int i = 0; i < 4; ++i) {
        const QImage card = scaledLogical(cardFace(palos[i], 1, Qt::transparent), 50, 78);
        p.save();
        p.translate(pivot);
        // The four aces stand at -18, -6, 6 and 18 degrees, the last one on top. Each card's lower
        // edge is 22 pixels above the pivot, which spreads the cards at the bottom as well.
        p.rotate(-18 + 12 * i);
        p.drawImage(QPointF(-25, -100), card);
        p.restore();
    }
}

void drawTreasure(QPainter& p) {
    drawSuit(p, kCopas, QPointF(448, 170), 84);
    // Listed from the bottom row up, three, two and one, because later coins cover earlier ones
    // and all of them cover the cup.
    const QPointF coins[6] = {{420, 234}, {448, 238}, {474, 232},
                              {432, 216}, {460, 218}, {446, 200}};
    for (const QPointF& c : coins) drawSuit(p, kOros, c, 30);
}

void drawSubtitle(QPainter& p) {
    // Three words revealed one by one: at 130, 166 and 284 pixels of the picture.
    const double y = 254 + 19;
    const struct {
        const char* text;
        // Each centre lies near the middle of the strip that its step uncovers: 64 in 0 to 130,
        // 148 in 130 to 166, 224 in 166 to 284. Moving a word means checking it against those
        // steps.
        double centre;
    } words[3] = {{"CARTAS", 174 + 64}, {"Y", 174 + 148}, {"BAZAS", 174 + 224}};
    for (const auto& w : words) {
        const QPainterPath path = centredText(w.text, Face::SansBold, 26, QPointF(w.centre, y));
        p.fillPath(path.translated(2, 2), QColor(0, 0, 0, 160));
        p.fillPath(path, QColor(250, 236, 200));
    }
}

// The screen after picture n has been drawn.
QImage screenUpTo(int n) {
    // The stages add up: 0 gives the background alone, 4 gives everything but the logo.
    QImage screen = filledImage(640, 480, Qt::black);
    QPainter p(&screen);
    prepare(p);
    drawBackground(p);
    if (n >= 1) drawTitle(p);
    if (n >= 2) drawCardFan(p);
    if (n >= 3) drawTreasure(p);
    if (n >= 4) drawSubtitle(p);
    return screen;
}

// Matches the outer edge of what paintLogo draws, pen included: the rim's radii of 79 and 57 with
// a pen of 2 reach 80 and 58. The ribbon is a path of its own and is united with the ellipse, so
// the part where they overlap stays solid.
QPainterPath logoOutline() {
    QPainterPath path;
    path.addEllipse(QPointF(85, 64), 80, 58);
    QPainterPath ribbon;
    ribbon.addRoundedRect(QRectF(12, 104, 146, 28), 6, 6);
    return path.united(ribbon).simplified();
}

}  // namespace

// Expects n from 0 to 4, as it indexes kPlaces unchecked. Picture 2 starts at y = 90 while the
// title's place runs down to 135, so it must be cut from a screen that has the title on it.
QImage introPicture(int n) {
    const Place& at = kPlaces[n];
    return copyLogical(screenUpTo(n), at.x, at.y, at.w, at.h).convertToFormat(QImage::Format_RGB32);
}

namespace {

// The logo with coverage, before it is split for the transparent blit.
QImage logoDrawing(int frame) {
    QImage img = canvasImage(170, 135);
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);
    paintLogo(p, frame);
    p.end();
    return img;
}

}  // namespace

// Frame 3 is the glinting logo, and any other number gives the still one. The pen, brush and
// transform are not restored, so a caller that paints on should save the painter first.
void paintLogo(QPainter& p, int frame) {
    const bool glint = frame == 3;
    QRadialGradient rim(QPointF(60, 40), 110);
    rim.setColorAt(0, QColor(255, 240, 170));
    rim.setColorAt(1, QColor(170, 110, 10));
    p.setPen(QPen(QColor(70, 30, 0), 2));
    p.setBrush(rim);
    p.drawEllipse(QPointF(85, 64), 79, 57);
    QRadialGradient inner(QPointF(70, 50), 80);
    inner.setColorAt(0, glint ? QColor(230, 60, 60) : QColor(190, 30, 40));
    inner.setColorAt(1, glint ? QColor(130, 10, 20) : QColor(90, 0, 12));
    p.setBrush(inner);
    // Smaller than the first ellipse by 11 at the sides and 10 at top and bottom, which leaves the
    // gold rim showing.
    p.drawEllipse(QPointF(85, 64), 68, 47);
    const QPainterPath z = centredText("Z", Face::SerifBoldItalic, 86, QPointF(70, 62));
    const QPainterPath four = centredText("4", Face::SansBold, 54, QPointF(116, 70));
    // The Z comes first, so the 4 lies over it where they meet.
    for (const QPainterPath& path : {z, four}) {
        p.setPen(QPen(QColor(60, 20, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        QLinearGradient gold(0, 20, 0, 100);
        gold.setColorAt(0, glint ? QColor(255, 255, 235) : QColor(255, 240, 180));
        gold.setColorAt(0.5, glint ? QColor(255, 220, 90) : QColor(230, 170, 40));
        gold.setColorAt(1, glint ? QColor(255, 240, 170) : QColor(190, 120, 10));
        p.fillPath(path, gold);
    }
    // Ribbon under the medallion.
    QLinearGradient band(0, 104, 0, 132);
    band.setColorAt(0, QColor(30, 80, 180));
    band.setColorAt(1, QColor(10, 40, 110));
    p.setPen(QPen(QColor(240, 200, 90), 2));
    p.setBrush(band);
    p.drawRoundedRect(QRectF(13, 105, 144, 26), 6, 6);
    p.fillPath(centredText("ZANFARO 4", Face::SansBold, 17, QPointF(85, 118)),
               QColor(255, 240, 200));
    if (glint) {
        // Sparkles on the rim and the letters.
        const QPointF stars[4] = {{40, 22}, {132, 34}, {98, 94}, {26, 76}};
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        for (const QPointF& s : stars) {
            QPainterPath star;
            star.moveTo(s + QPointF(0, -9));
            star.lineTo(s + QPointF(2, -2));
            star.lineTo(s + QPointF(9, 0));
            star.lineTo(s + QPointF(2, 2));
            star.lineTo(s + QPointF(0, 9));
            star.lineTo(s + QPointF(-2, 2));
            star.lineTo(s + QPointF(-9, 0));
            star.lineTo(s + QPointF(-2, -2));
            star.closeSubpath();
            p.drawPath(star);
        }
    }
}

QImage logoFrame(int frame) {
    const QImage img = logoDrawing(frame);
    // The logo stands over the middle of the presentation; blend its rim edge with it.
    const QImage under = copyLogical(screenUpTo(4), int(kLogoAt.x()), int(kLogoAt.y()), 170, 135);
    const QImage mask = logoMask();
    // Half-transparent edge pixels of the logo mix here with the screen they will stand on,
    // instead of with black, which would leave a dark fringe.
    QImage shown = under.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter q(&shown);
        q.drawImage(0, 0, img);
    }
    QImage colour = shown.convertToFormat(QImage::Format_RGB32);
    // Blacks out every pixel where the mask is not black, leaving colour only inside the logo's
    // outline. The mask is read at the same coordinates, so both images must have the same size in
    // pixels.
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            if (qRed(mask.pixel(x, y)) != 0) colour.setPixel(x, y, qRgb(0, 0, 0));
    return colour;
}

QImage programIcon() {
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    prepare(p);
    // Keeps the logo's shape: 135 x 64 / 170 is about 51, and a top margin of 7 leaves 6 below.
    // This scales a finished drawing, unlike desktopIcon, which paints at the final size.
    p.drawImage(QRectF(0, 7, 64, 51), logoDrawing(1));
    p.end();
    return icon;
}

QImage logoMask() {
    QImage img = canvasImage(170, 135);
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);
    // The sparkles of frame 3 are not part of the outline, so both logo frames share this mask.
    p.fillPath(logoOutline(), Qt::black);
    p.end();
    return maskFromAlpha(img);
}

}  // namespace zanfaro::art
