/*
 * Draws a suit symbol by setting up the painter's coordinates and then calling one of four drawing
 * routines. Those routines know nothing of place, size or angle: they paint fixed shapes about the
 * origin, layer over layer, so the order of calls decides what covers what. Gradients and pen
 * widths are given in the same units and scale with the symbol. Antialiasing is left as the caller
 * set it.
 */
#include "tools/art/suits.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace zanfaro::art {
namespace {

// Every symbol is drawn in a 100-unit box centred on the origin, long axis vertical.
constexpr double kUnit = 100.0;

const QColor kInk(45, 30, 15);
const QColor kGoldLight(255, 228, 120);
const QColor kGold(226, 172, 38);
const QColor kGoldDark(150, 96, 8);

// The width is in symbol units: 3.2 becomes 1.6 pixels when a symbol is drawn at size 50.
QPen inkPen(double w) {
    return QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawCoin(QPainter& p) {
    // The light spot sits up and to the left of the centre, which makes the flat disc look domed.
    QRadialGradient face(QPointF(-14, -16), 62);
    face.setColorAt(0, kGoldLight);
    face.setColorAt(0.6, kGold);
    face.setColorAt(1, kGoldDark);
    p.setPen(inkPen(3.2));
    p.setBrush(face);
    // Radius 48 plus half the pen, 1.6, reaches 49.6 and so stays within the box's 50.
    p.drawEllipse(QPointF(0, 0), 48, 48);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGoldDark, 3));
    p.drawEllipse(QPointF(0, 0), 38, 38);
    // Beads round the rim, as struck coins have.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 110, 10));
    // Sixteen beads at steps of 22.5 degrees, on radius 43, midway between the inner ring at 38
    // and the edge at 48.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        p.drawEllipse(QPointF(43 * std::cos(a), 43 * std::sin(a)), 2.4, 2.4);
    }
    // A sun of eight rays in the middle.
    QPainterPath rays;
    // Outer points at radius 31 alternate with inner ones at 17, so sixteen points give eight
    // rays. Subtracting a quarter turn puts the first ray at the top.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8 - M_PI / 2;
        const double r = i % 2 == 0 ? 31 : 17;
        const QPointF pt(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            rays.moveTo(pt);
        else
            rays.lineTo(pt);
    }
    rays.closeSubpath();
    p.setPen(QPen(QColor(150, 60, 10), 1.6));
    p.setBrush(QColor(232, 118, 30));
    p.drawPath(rays);
    QRadialGradient core(QPointF(-3, -4), 16);
    core.setColorAt(0, QColor(255, 240, 170));
    core.setColorAt(1, QColor(236, 176, 40));
    p.setBrush(core);
    p.setPen(QPen(QColor(150, 60, 10), 1.6));
    p.drawEllipse(QPointF(0, 0), 12, 12);
}

void drawCup(QPainter& p) {
    // The brightest stop lies at 0.35 of the width, about x = -10, so the cup is lit from the left
    // like the coin.
    QLinearGradient red(-34, 0, 34, 0);
    red.setColorAt(0, QColor(120, 0, 8));
    red.setColorAt(0.35, QColor(226, 40, 36));
    red.setColorAt(1, QColor(110, 0, 8));
    QLinearGradient gold(-30, 0, 30, 0);
    gold.setColorAt(0, kGoldDark);
    gold.setColorAt(0.35, kGoldLight);
    gold.setColorAt(1, kGoldDark);
    QPainterPath bowl;
    bowl.moveTo(-34, -36);
    bowl.cubicTo(-34, -6, -20, 6, -7, 8);
    bowl.lineTo(7, 8);
    bowl.cubicTo(20, 6, 34, -6, 34, -36);
    bowl.closeSubpath();
    p.setPen(inkPen(3));
    p.setBrush(red);
    p.drawPath(bowl);
    // Gold band across the bowl.
    p.setPen(inkPen(2));
    p.setBrush(gold);
    QPainterPath band;
    band.moveTo(-32, -22);
    band.cubicTo(-10, -16, 10, -16, 32, -22);
    band.lineTo(30, -13);
    band.cubicTo(10, -7, -10, -7, -30, -13);
    band.closeSubpath();
    p.drawPath(band);
    p.setBrush(gold);
    // The rim covers the bowl's straight top edge, and the smaller dark ellipse drawn on it
    // becomes the opening.
    p.drawEllipse(QPointF(0, -37), 36, 8);
    p.setBrush(QColor(90, 0, 6));
    p.drawEllipse(QPointF(0, -37), 28, 4.5);
    p.setBrush(gold);
    // The gold gradient is fixed to the symbol, not to each part. The narrow stem therefore shows
    // only its bright middle, while the wide foot runs from dark to light to dark.
    p.drawRoundedRect(QRectF(-6, 8, 12, 24), 3, 3);
    p.drawEllipse(QPointF(0, 17), 10, 6);
    QPainterPath foot;
    foot.moveTo(-6, 30);
    foot.cubicTo(-10, 38, -24, 40, -28, 46);
    foot.lineTo(28, 46);
    foot.cubicTo(24, 40, 10, 38, 6, 30);
    foot.closeSubpath();
    p.drawPath(foot);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(-28, 44, 56, 5));
}

void drawSword(QPainter& p) {
    QLinearGradient steel(-7, 0, 7, 0);
    steel.setColorAt(0, QColor(120, 150, 210));
    steel.setColorAt(0.45, QColor(236, 242, 255));
    steel.setColorAt(1, QColor(70, 100, 170));
    QPainterPath blade;
    // The point touches the top of the box at -50. The blade ends at 20, about where the curved
    // upper edge of the guard passes.
    blade.moveTo(0, -50);
    blade.lineTo(7, -38);
    blade.lineTo(6.5, 20);
    blade.lineTo(-6.5, 20);
    blade.lineTo(-7, -38);
    blade.closeSubpath();
    p.setPen(QPen(QColor(20, 40, 110), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(steel);
    p.drawPath(blade);
    p.setPen(QPen(QColor(90, 120, 190), 1.4));
    p.drawLine(QPointF(0, -40), QPointF(0, 17));
    // Guard with curled ends, grip and pommel.
    p.setPen(inkPen(2));
    p.setBrush(QColor(36, 76, 188));
    QPainterPath guard;
    guard.moveTo(-24, 16);
    guard.cubicTo(-12, 22, 12, 22, 24, 16);
    guard.lineTo(24, 24);
    guard.cubicTo(12, 29, -12, 29, -24, 24);
    guard.closeSubpath();
    p.drawPath(guard);
    p.setBrush(kGold);
    p.drawEllipse(QPointF(-25, 20), 5, 5);
    p.drawEllipse(QPointF(25, 20), 5, 5);
    p.setBrush(QColor(36, 76, 188));
    // Starts at 26, inside the guard, whose lower edge is near 28 in the middle, so no gap shows
    // between them.
    p.drawRoundedRect(QRectF(-4.5, 26, 9, 16), 2, 2);
    p.setPen(QPen(kGold, 1.6));
    p.drawLine(QPointF(-4, 31), QPointF(4, 31));
    p.drawLine(QPointF(-4, 36), QPointF(4, 36));
    p.setPen(inkPen(2));
    p.setBrush(kGold);
    // Reaches down to 50.5, which makes the sword fill the whole length of the box.
    p.drawEllipse(QPointF(0, 45.5), 6, 5);
}

void drawClub(QPainter& p) {
    QLinearGradient wood(-12, 0, 12, 0);
    wood.setColorAt(0, QColor(120, 66, 20));
    wood.setColorAt(0.4, QColor(214, 150, 76));
    wood.setColorAt(1, QColor(110, 60, 18));
    QPainterPath body;
    body.moveTo(-5, 48);
    body.cubicTo(-7, 20, -9, 0, -12, -24);
    body.cubicTo(-15, -40, -10, -50, 0, -50);
    body.cubicTo(10, -50, 15, -40, 12, -24);
    body.cubicTo(9, 0, 7, 20, 5, 48);
    body.closeSubpath();
    // Stubs of cut branches, drawn first so the trunk's outline runs over them.
    p.setPen(inkPen(2));
    p.setBrush(QColor(190, 130, 60));
    p.drawEllipse(QPointF(-12, -8), 6, 4);
    p.drawEllipse(QPointF(11, 10), 5.5, 3.5);
    p.drawEllipse(QPointF(-10, 26), 5, 3.5);
    // Green shoots near the knots, the mark of the suit.
    p.setBrush(QColor(50, 150, 50));
    QPainterPath leaf;
    // The leaf grows from the origin, so translating puts its stalk on the trunk and rotating
    // swings it about that point. At -30 degrees it points up to the right, at 200 up to the left.
    leaf.moveTo(0, 0);
    leaf.cubicTo(4, -6, 12, -6, 16, -2);
    leaf.cubicTo(12, 3, 4, 3, 0, 0);
    p.save();
    p.translate(10, -30);
    p.rotate(-30);
    p.drawPath(leaf);
    p.restore();
    p.save();
    p.translate(-10, 4);
    p.rotate(200);
    p.drawPath(leaf);
    p.restore();
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(wood);
    // Painted after the stubs and leaves, the trunk hides their inner ends, so they seem to grow
    // out of it.
    p.drawPath(body);
    // Knot holes in the bark.
    p.setPen(QPen(QColor(90, 48, 14), 1));
    p.setBrush(QColor(130, 74, 26));
    p.drawEllipse(QPointF(-3, -34), 3, 4.5);
    p.drawEllipse(QPointF(2, -6), 2.6, 4);
    p.drawEllipse(QPointF(-1, 18), 2.2, 3.5);
    p.setPen(inkPen(1.6));
    p.setBrush(QColor(200, 36, 36));
    p.drawRect(QRectF(-6, 36, 12, 4));
}

}  // namespace

QColor suitColour(int palo) {
    switch (palo) {
        case kOros:
            return QColor(196, 132, 0);
        case kCopas:
            return QColor(200, 16, 16);
        case kEspadas:
            return QColor(20, 60, 180);
        // Any number other than the first three gets the clubs' green, matching the default in
        // drawSuit.
        default:
            return QColor(16, 120, 40);
    }
}

void drawSuit(QPainter& p, int palo, QPointF centre, double size, double angle) {
    // Saves pen and brush as well as the coordinates, so the caller's painter comes back
    // unchanged.
    p.save();
    // Points pass through these steps in reverse: scaled, then turned, then moved. At size 50 and
    // 90 degrees the sword's tip goes from (0, -50) to (0, -25), then to (25, 0) from the centre.
    p.translate(centre);
    p.rotate(angle);
    p.scale(size / kUnit, size / kUnit);
    switch (palo) {
        case kOros:
            drawCoin(p);
            break;
        case kCopas:
            drawCup(p);
            break;
        case kEspadas:
            drawSword(p);
            break;
        default:
            drawClub(p);
            break;
    }
    p.restore();
}

}  // namespace zanfaro::art
