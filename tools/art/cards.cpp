/*
 * Draws the card faces and the card back in layers, each covering part of the one before. A face
 * starts with blank paper and the suit's frame, then gets an ace, a layout of pips or a court
 * figure according to its number, and last the two corner indices. Pip positions come from fixed
 * tables, while the suit symbols and figures are drawn by their own helpers. Coordinates are
 * logical, so the same code serves every picture scale.
 */
#include "tools/art/cards.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/figures.h"
#include "tools/art/suits.h"

namespace zanfaro::art {
namespace {

const QColor kPaper(252, 248, 236);
const QColor kFrameInk(40, 36, 32);
constexpr double kMidX = kCardW / 2.0;
constexpr double kMidY = kCardH / 2.0;
constexpr double kFrameInset = 7.5;

// One suit symbol of a layout: its centre, its size and its turn in degrees, passed on to
// drawSuit() unchanged.
struct Pip {
    double x, y, size, angle;
};

// Round symbols (coins, cups): the usual places for two to seven.
std::vector<Pip> roundPips(int n) {
    // Left, right and centre columns; l and r lie 23.5 to either side of 67.5.
    const double l = 44, r = 91, c = kMidX;
    switch (n) {
        case 2:
            return {{c, 58, 46, 0}, {c, 153, 46, 0}};
        case 3:
            return {{c, 50, 42, 0}, {c, kMidY, 42, 0}, {c, 161, 42, 0}};
        case 4:
            return {{l, 60, 40, 0}, {r, 60, 40, 0}, {l, 151, 40, 0}, {r, 151, 40, 0}};
        case 5:
            return {{l, 58, 38, 0},
                    {r, 58, 38, 0},
                    {c, kMidY, 38, 0},
                    {l, 153, 38, 0},
                    {r, 153, 38, 0}};
        case 6:
            return {{l, 58, 36, 0},    {r, 58, 36, 0},  {l, kMidY, 36, 0},
                    {r, kMidY, 36, 0}, {l, 153, 36, 0}, {r, 153, 36, 0}};
        // Reached for seven: the six corner and side places plus one symbol between the upper two
        // rows.
        default:
            return {{l, 54, 34, 0},  {r, 54, 34, 0},  {c, 81, 34, 0}, {l, 109, 34, 0},
                    {r, 109, 34, 0}, {l, 159, 34, 0}, {r, 159, 34, 0}};
    }
}

// Long symbols (swords, clubs): crossed for two and three, then slanted rows.
std::vector<Pip> longPips(int n) {
    // Opposite angles on the left and right keep the layouts symmetrical.
    const double l = 44, r = 91, c = kMidX;
    switch (n) {
        case 2:
            return {{c, kMidY, 150, 26}, {c, kMidY, 150, -26}};
        case 3:
            return {{c, kMidY, 150, 28}, {c, kMidY, 150, -28}, {c, kMidY, 156, 0}};
        case 4:
            return {{l, 62, 82, 14}, {r, 62, 82, -14}, {l, 150, 82, -14}, {r, 150, 82, 14}};
        case 5:
            return {{l, 60, 76, 14},
                    {r, 60, 76, -14},
                    {c, kMidY, 70, 0},
                    {l, 151, 76, -14},
                    {r, 151, 76, 14}};
        case 6:
            return {{l, 56, 52, 14},    {r, 56, 52, -14}, {l, kMidY, 52, -14},
                    {r, kMidY, 52, 14}, {l, 155, 52, 14}, {r, 155, 52, -14}};
        // Seven: two rows of three, with one symbol laid flat at 90 degrees between them.
        default:
            return {{36, 58, 60, 10},   {c, 56, 60, 0},  {99, 58, 60, -10}, {c, kMidY, 60, 90},
                    {36, 153, 60, -10}, {c, 155, 60, 0}, {99, 153, 60, 10}};
    }
}

QString indexText(int numero) {
    // Court cards carry the numbers 10, 11 and 12 of the forty-card deck.
    return QString::number(numero >= 8 ? numero + 2 : numero);
}

void drawBlank(QPainter& p) {
    p.setPen(QPen(QColor(70, 66, 60), 1));
    p.setBrush(kPaper);
    // The half-pixel inset puts the one-pixel border on whole pixels at scale 1, inside the
    // picture's edge.
    p.drawRoundedRect(QRectF(0.5, 0.5, kCardW - 1, kCardH - 1), 6, 6);
}

// The frame line, broken at the top and bottom by the suit's number of gaps:
// none for coins, one for cups, two for swords, three for clubs.
void drawFrame(QPainter& p, int palo) {
    const double x0 = kFrameInset, x1 = kCardW - kFrameInset;
    const double y0 = kFrameInset, y1 = kCardH - kFrameInset;
    p.setPen(QPen(kFrameInk, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x0, y0), QPointF(x0, y1));
    p.drawLine(QPointF(x1, y0), QPointF(x1, y1));
    // The suit's number is itself the gap count, so the frame depends on the order of the suit
    // constants.
    const int gaps = palo;
    const double gapW = 9, barW = 8;
    // Width of the gaps and the bars between them: two gaps give 2 * 9 + 8 = 26, so the first gap
    // starts 13 left of the middle.
    const double span = gaps * gapW + (gaps > 0 ? (gaps - 1) * barW : 0);
    for (double y : {y0, y1}) {
        // Starts one unit outside x0, half the pen width, because flat caps would otherwise leave
        // the corners notched.
        double x = x0 - 1;
        double left = kMidX - span / 2;
        for (int g = 0; g < gaps; ++g) {
            // Draws the piece that ends at the next gap, then jumps over the gap. Without gaps the
            // loop is skipped and the line after it draws the whole side.
            p.drawLine(QPointF(x, y), QPointF(left, y));
            x = left + gapW;
            left = x + barW;
        }
        p.drawLine(QPointF(x, y), QPointF(x1 + 1, y));
    }
}

QPainterPath indexPath(int numero) {
    const QString text = indexText(numero);
    if (text.size() == 1) return centredText(text, Face::SansNarrowBold, 40, QPointF(22, 27));
    // Two digits are narrowed to stay inside the frame's corner.
    QPainterPath path = centredText(text, Face::SansNarrowBold, 37, QPointF(0, 0));
    // The digits were centred on (0, 0), so they can be narrowed without drifting. Qt applies the
    // last transform first: the points are scaled, then moved to (25, 27).
    QTransform squeeze;
    squeeze.translate(25, 27);
    squeeze.scale(0.74, 1.0);
    return squeeze.map(path);
}

void drawIndex(QPainter& p, int palo, int numero) {
    const QPainterPath digits = indexPath(numero);
    // A paper-coloured outline goes under the digits and leaves a rim 1.5 wide, which keeps them
    // readable where they cross the frame or a figure.
    p.setPen(QPen(kPaper, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(digits);
    p.fillPath(digits, suitColour(palo));
    p.save();
    // Turns the drawing about the card's middle, so the same path lands upside down in the
    // opposite corner.
    p.translate(kCardW, kCardH);
    p.rotate(180);
    p.drawPath(digits);
    p.fillPath(digits, suitColour(palo));
    p.restore();
}

// The ace of coins carries the deck's name on a ribbon, as Spanish decks do.
void drawMakersRibbon(QPainter& p) {
    const double y = 155;
    QPainterPath ribbon;
    ribbon.moveTo(22, y - 8);
    ribbon.cubicTo(50, y - 2, 85, y - 2, 113, y - 8);
    ribbon.lineTo(113, y + 8);
    ribbon.cubicTo(85, y + 14, 50, y + 14, 22, y + 8);
    ribbon.closeSubpath();
    // Only the left tail is described; the mirror maps x to kCardW - x for the right one. Both are
    // painted before the ribbon, which hides their inner ends.
    QPainterPath tails;
    tails.moveTo(22, y - 4);
    tails.lineTo(12, y - 2);
    tails.lineTo(17, y + 6);
    tails.lineTo(12, y + 14);
    tails.lineTo(24, y + 12);
    tails.closeSubpath();
    QTransform mirror;
    mirror.translate(kCardW, 0);
    mirror.scale(-1, 1);
    p.setPen(QPen(QColor(90, 10, 10), 1.2));
    p.setBrush(QColor(170, 24, 30));
    p.drawPath(tails);
    p.drawPath(mirror.map(tails));
    p.setBrush(QColor(206, 40, 40));
    p.drawPath(ribbon);
    p.fillPath(centredText("ZANFARO", Face::SerifBold, 12, QPointF(kMidX, y + 3)),
               QColor(255, 236, 170));
}

void drawAce(QPainter& p, int palo) {
    switch (palo) {
        case kOros: {
            // The glow fades to nothing at radius 66 but the ellipse ends at 62, where its alpha
            // is down to about 10, so no hard rim shows.
            QRadialGradient glow(QPointF(kMidX, kMidY - 12), 66);
            glow.setColorAt(0, QColor(255, 236, 160, 160));
            glow.setColorAt(1, QColor(255, 236, 160, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(QPointF(kMidX, kMidY - 12), 62, 62);
            drawSuit(p, palo, QPointF(kMidX, kMidY - 12), 94);
            drawMakersRibbon(p);
            break;
        }
        case kCopas:
            drawSuit(p, palo, QPointF(kMidX, kMidY), 124);
            break;
        case kEspadas:
            drawSuit(p, palo, QPointF(kMidX, kMidY), 180, 0);
            break;
        default:
            drawSuit(p, palo, QPointF(kMidX, kMidY), 174, -8);
            break;
    }
}

}  // namespace

QColor feltColour() {
    return QColor(0, 128, 0);
}

// `corners` remains visible only outside the paper's rounded corners. Numbers run from 1 to 10
// here: 1 is the ace, 2 to 7 are pips and 8 to 10 are the court cards, which indexText() labels 10
// to 12.
QImage cardFace(int palo, int numero, QColor corners) {
    QImage img = filledImage(kCardW, kCardH, corners);
    QPainter p(&img);
    prepare(p);
    drawBlank(p);
    drawFrame(p, palo);
    if (numero == 1) {
        drawAce(p, palo);
    } else if (numero <= 7) {
        // Coins and cups share the upright layouts; swords and clubs need the slanted ones.
        const bool round = palo == kOros || palo == kCopas;
        for (const Pip& pip : round ? roundPips(numero) : longPips(numero))
            drawSuit(p, palo, QPointF(pip.x, pip.y), pip.size, pip.angle);
    } else {
        const Figure f = numero == 8 ? Figure::Sota : numero == 9 ? Figure::Caballo : Figure::Rey;
        drawFigure(p, f, palo, QPointF(kMidX, 109), 160);
    }
    // Comes last so that the digits and their rim lie over the frame and the picture.
    drawIndex(p, palo, numero);
    return img;
}

QImage cardBack() {
    QImage img = filledImage(kCardW, kCardH, feltColour());
    QPainter p(&img);
    prepare(p);
    drawBlank(p);
    const QRectF inner(7, 7, kCardW - 14, kCardH - 14);
    p.setPen(QPen(QColor(120, 10, 24), 1.5));
    p.setBrush(QColor(150, 18, 34));
    p.drawRoundedRect(inner, 4, 4);
    // A lattice of diamonds with small gold dots at the crossings.
    p.save();
    // The lattice lines run far past the card, and this clip keeps them within the gold border.
    p.setClipRect(inner.adjusted(3, 3, -3, -3));
    p.setPen(QPen(QColor(196, 60, 64), 1.2));
    // Each step draws one line leaning right and one leaning left. Starting at -kCardH lets the
    // right-leaning ones reach the lower left corner, and going on to kCardW + kCardH lets the
    // others reach the lower right.
    for (double d = -kCardH; d < kCardW + kCardH; d += 12) {
        p.drawLine(QPointF(d, 0), QPointF(d + kCardH, kCardH));
        p.drawLine(QPointF(d, 0), QPointF(d - kCardH, kCardH));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 186, 70));
    // Every second row shifts by 6, half the spacing: the row at y 7 starts at x 7, the one at y
    // 19 at x 13.
    for (double y = 7; y < kCardH; y += 12)
        for (double x = 7 + (int(y / 12) % 2) * 6; x < kCardW; x += 12)
            p.drawEllipse(QPointF(x, y), 1.1, 1.1);
    // Lifts the clip before the gold border is drawn; that border is centred on the clip's edge
    // and would lose its outer half.
    p.restore();
    p.setPen(QPen(QColor(232, 186, 70), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner.adjusted(3, 3, -3, -3), 3, 3);
    // Medallion in the middle.
    QRadialGradient disc(QPointF(kMidX - 8, kMidY - 10), 46);
    // The gradient's centre lies up and left of the medallion's, so the light seems to fall from
    // that side.
    disc.setColorAt(0, QColor(255, 244, 220));
    disc.setColorAt(1, QColor(236, 214, 170));
    p.setPen(QPen(QColor(232, 186, 70), 3));
    p.setBrush(disc);
    p.drawEllipse(QPointF(kMidX, kMidY), 38, 52);
    p.setPen(QPen(QColor(150, 18, 34), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(kMidX, kMidY), 33, 47);
    p.fillPath(centredText("Z", Face::SerifBoldItalic, 62, QPointF(kMidX - 2, kMidY - 8)),
               QColor(150, 18, 34));
    p.fillPath(centredText("4", Face::SansBold, 24, QPointF(kMidX, kMidY + 30)),
               QColor(176, 120, 20));
    return img;
}

}  // namespace zanfaro::art
