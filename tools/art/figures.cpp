#include "tools/art/figures.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "tools/art/suits.h"

namespace zanfaro::art {
namespace {

// Figures are drawn in a box 100 units wide and 180 high centred on the origin.
constexpr double kHeightUnits = 180.0;

const QColor kInk(40, 28, 16);
const QColor kSkin(246, 208, 170);
const QColor kGold(232, 182, 48);

struct Clothes {
    QColor main;
    QColor accent;
};

Clothes clothesFor(int palo) {
    switch (palo) {
        case kOros:
            return {QColor(222, 166, 34), QColor(186, 36, 36)};
        case kCopas:
            return {QColor(204, 40, 40), QColor(232, 184, 48)};
        case kEspadas:
            return {QColor(44, 86, 188), QColor(204, 48, 40)};
        default:
            return {QColor(40, 142, 62), QColor(226, 176, 44)};
    }
}

QPen ink(double w = 1.8) {
    return QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QBrush shaded(QColor c, double x0, double x1) {
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c.darker(135));
    return g;
}

void drawHead(QPainter& p, QPointF c, double r, QColor hair) {
    p.setPen(ink());
    p.setBrush(hair);
    p.drawEllipse(c + QPointF(0, -2), r + 2, r + 1);
    p.setBrush(kSkin);
    p.drawEllipse(c + QPointF(-1, 1), r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(c + QPointF(-5, -1), 1.4, 1.6);
    p.drawEllipse(c + QPointF(3, -1), 1.4, 1.6);
    p.setBrush(QColor(226, 120, 110));
    p.drawEllipse(c + QPointF(-1, 6), 3, 1.4);
}

// The suit symbol in a hand: coins and cups held out, swords and clubs upright.
void drawHeld(QPainter& p, int palo, QPointF hand, double small, double longSize, double angle) {
    if (palo == kOros || palo == kCopas) {
        drawSuit(p, palo, hand + QPointF(0, -small * 0.3), small);
    } else {
        drawSuit(p, palo, hand + QPointF(0, -longSize * 0.25), longSize, angle);
    }
    p.setPen(ink());
    p.setBrush(kSkin);
    p.drawEllipse(hand, 4.5, 4.5);
}

// A garment that widens from its top to its hem, the same on both sides of x = 0: given by
// its right side, the top corner (halfTop, top), the curve's two control points and the hem
// corner.
QPainterPath mirroredFlare(double halfTop, double top, QPointF c1, QPointF c2, QPointF hem) {
    QPainterPath path;
    path.moveTo(-halfTop, top);
    path.lineTo(halfTop, top);
    path.cubicTo(c1, c2, hem);
    path.lineTo(-hem.x(), hem.y());
    path.cubicTo(QPointF(-c2.x(), c2.y()), QPointF(-c1.x(), c1.y()), QPointF(-halfTop, top));
    path.closeSubpath();
    return path;
}

void drawGround(QPainter& p, double y, double halfWidth) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 50, 30, 60));
    p.drawEllipse(QPointF(0, y), halfWidth, 5);
}

void drawSota(QPainter& p, int palo) {
    const Clothes c = clothesFor(palo);
    drawGround(p, 77, 30);
    // Legs in hose with shoes.
    p.setPen(ink());
    p.setBrush(c.accent);
    p.drawRoundedRect(QRectF(-13, 14, 10, 58), 4, 4);
    p.drawRoundedRect(QRectF(3, 14, 10, 58), 4, 4);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(-11, 75), 9, 5);
    p.drawEllipse(QPointF(11, 75), 9, 5);
    // Tunic down to the knees with a belt.
    const QPainterPath tunic = mirroredFlare(17, -44, {22, -20}, {28, 8}, {30, 26});
    p.setBrush(shaded(c.main, -30, 30));
    p.drawPath(tunic);
    p.setPen(ink(1.2));
    for (double x : {-18.0, -6.0, 6.0, 18.0}) p.drawLine(QPointF(x * 0.6, 0), QPointF(x, 25));
    p.setPen(ink());
    p.setBrush(kGold);
    p.drawRect(QRectF(-23, -6, 46, 6));
    p.setBrush(c.accent);
    p.drawRect(QRectF(-14, -44, 28, 8));
    // Left arm hanging, right arm bent up holding the symbol.
    p.setBrush(c.main.darker(115));
    QPainterPath armL;
    armL.moveTo(-16, -42);
    armL.cubicTo(-26, -30, -30, -10, -30, 4);
    armL.lineTo(-23, 6);
    armL.cubicTo(-22, -8, -18, -24, -12, -34);
    armL.closeSubpath();
    p.drawPath(armL);
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(-27, 7), 4.5, 4.5);
    QPainterPath armR;
    armR.moveTo(15, -42);
    armR.cubicTo(26, -36, 30, -28, 28, -18);
    armR.lineTo(21, -18);
    armR.cubicTo(22, -26, 18, -32, 12, -34);
    armR.closeSubpath();
    p.setBrush(c.main.darker(115));
    p.drawPath(armR);
    drawHeld(p, palo, QPointF(26, -20), 34, 104, 0);
    drawHead(p, QPointF(0, -58), 11, QColor(150, 90, 40));
    // Flat cap with a feather.
    p.setPen(ink());
    p.setBrush(c.accent);
    p.drawEllipse(QPointF(-2, -70), 17, 6);
    QPainterPath feather;
    feather.moveTo(6, -72);
    feather.cubicTo(14, -86, 26, -88, 30, -84);
    feather.cubicTo(22, -82, 14, -78, 8, -70);
    feather.closeSubpath();
    p.setBrush(QColor(245, 245, 240));
    p.drawPath(feather);
}

// Far legs and tail, behind the body.
void drawHorseFarSide(QPainter& p, const QColor& coat, const QColor& hair) {
    p.setPen(ink());
    // Far legs first, darker.
    p.setBrush(coat.darker(125));
    p.drawRoundedRect(QRectF(-14, 30, 7, 42), 3, 3);
    p.drawRoundedRect(QRectF(30, 26, 7, 44), 3, 3);
    QPainterPath tail;
    tail.moveTo(38, 6);
    tail.cubicTo(54, 12, 54, 40, 48, 58);
    tail.cubicTo(44, 44, 42, 26, 36, 16);
    tail.closeSubpath();
    p.setBrush(hair);
    p.drawPath(tail);
}

// Body, neck, head, mane and eye.
void drawHorseBody(QPainter& p, const QColor& coat, const QColor& hair) {
    // Body, neck and head in one outline, facing left.
    QPainterPath horse;
    horse.moveTo(-14, -2);
    horse.cubicTo(-20, -18, -28, -32, -36, -38);
    horse.lineTo(-39, -47);
    horse.lineTo(-43, -37);
    horse.cubicTo(-50, -33, -58, -25, -63, -17);
    horse.cubicTo(-66, -11, -61, -6, -55, -8);
    horse.cubicTo(-50, -10, -46, -13, -43, -16);
    horse.cubicTo(-40, -8, -36, 4, -30, 14);
    horse.cubicTo(-34, 26, -28, 38, -16, 38);
    horse.lineTo(20, 38);
    horse.cubicTo(34, 38, 42, 28, 40, 12);
    horse.cubicTo(38, 0, 28, -4, 16, -2);
    horse.cubicTo(4, 0, -6, 0, -14, -2);
    horse.closeSubpath();
    p.setBrush(shaded(coat, -50, 40));
    p.drawPath(horse);
    // Mane along the crest, eye, nostril.
    QPainterPath mane;
    mane.moveTo(-36, -38);
    mane.cubicTo(-28, -32, -20, -18, -14, -2);
    mane.lineTo(-8, -2);
    mane.cubicTo(-14, -14, -20, -28, -30, -40);
    mane.closeSubpath();
    p.setBrush(hair);
    p.drawPath(mane);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(-47, -28), 1.8, 1.8);
    p.drawEllipse(QPointF(-60, -12), 1.2, 1.2);
}

// Bridle, near legs with hooves and the saddle cloth, in front of the body.
void drawHorseNearSide(QPainter& p, const Clothes& c, const QColor& coat) {
    // Bridle and reins to the rider's hand.
    p.setPen(QPen(c.accent.darker(120), 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(-57, -10), QPointF(-44, -30));
    p.drawLine(QPointF(-56, -10), QPointF(2, -20));
    // Near legs with hooves.
    p.setPen(ink());
    p.setBrush(coat);
    p.drawRoundedRect(QRectF(-25, 30, 8, 44), 3, 3);
    p.drawRoundedRect(QRectF(20, 28, 8, 46), 3, 3);
    p.setBrush(kInk);
    p.drawRect(QRectF(-26, 70, 10, 5));
    p.drawRect(QRectF(19, 70, 10, 5));
    p.drawRect(QRectF(-15, 68, 9, 5));
    p.drawRect(QRectF(29, 66, 9, 5));
    // Saddle cloth in the suit's colours.
    QPainterPath cloth;
    cloth.moveTo(-10, 0);
    cloth.lineTo(22, 0);
    cloth.lineTo(20, 28);
    cloth.lineTo(-8, 28);
    cloth.closeSubpath();
    p.setBrush(c.main);
    p.drawPath(cloth);
    p.setPen(QPen(kGold, 2.5));
    p.drawLine(QPointF(-7, 25), QPointF(20, 25));
}

void drawHorse(QPainter& p, const Clothes& c) {
    const QColor coat(238, 230, 212);
    const QColor hair(120, 88, 56);
    drawHorseFarSide(p, coat, hair);
    drawHorseBody(p, coat, hair);
    drawHorseNearSide(p, c, coat);
}

void drawCaballo(QPainter& p, int palo) {
    const Clothes c = clothesFor(palo);
    p.save();
    p.translate(4, 12);
    drawGround(p, 74, 46);
    drawHorse(p, c);
    // Rider: leg and boot along the horse's flank, body, arm raised with the symbol.
    p.setPen(ink());
    p.setBrush(c.accent);
    QPainterPath leg;
    leg.moveTo(0, -6);
    leg.lineTo(12, -4);
    leg.lineTo(8, 26);
    leg.lineTo(0, 26);
    leg.closeSubpath();
    p.drawPath(leg);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(1, 28), 7, 4);
    QPainterPath torso;
    torso.moveTo(-4, -46);
    torso.lineTo(14, -46);
    torso.cubicTo(18, -30, 18, -12, 16, -2);
    torso.lineTo(-6, -2);
    torso.cubicTo(-8, -16, -8, -32, -4, -46);
    torso.closeSubpath();
    p.setBrush(shaded(c.main, -8, 18));
    p.drawPath(torso);
    p.setBrush(kGold);
    p.drawRect(QRectF(-6, -12, 22, 5));
    p.setBrush(c.main.darker(115));
    QPainterPath arm;
    arm.moveTo(12, -44);
    arm.cubicTo(22, -48, 28, -56, 30, -62);
    arm.lineTo(24, -66);
    arm.cubicTo(22, -58, 16, -52, 6, -48);
    arm.closeSubpath();
    p.drawPath(arm);
    drawHeld(p, palo, QPointF(28, -64), 30, 78, 12);
    drawHead(p, QPointF(5, -58), 10, QColor(90, 60, 30));
    p.setPen(ink());
    p.setBrush(c.accent);
    QPainterPath hat;
    hat.moveTo(-10, -64);
    hat.cubicTo(-6, -80, 16, -80, 20, -64);
    hat.closeSubpath();
    p.drawPath(hat);
    p.drawRect(QRectF(-13, -66, 36, 4));
    p.restore();
}

// The king's cape, robe with its ermine bands, and belt.
void drawReyRobes(QPainter& p, const Clothes& c) {
    p.setPen(ink());
    // Cape behind the robe.
    const QPainterPath cape = mirroredFlare(20, -44, {30, -10}, {38, 40}, {40, 78});
    p.setBrush(c.accent.darker(110));
    p.drawPath(cape);
    const QPainterPath robe = mirroredFlare(16, -42, {24, -8}, {30, 40}, {32, 76});
    p.setBrush(shaded(c.main, -32, 32));
    p.drawPath(robe);
    // Ermine: white bands with black tails down the front and along the hem.
    p.setBrush(QColor(250, 250, 246));
    p.drawRect(QRectF(-5, -40, 10, 116));
    p.drawRect(QRectF(-32, 68, 64, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (double y = -32; y < 66; y += 12) p.drawEllipse(QPointF(0, y), 1.4, 2.2);
    for (double x = -26; x < 30; x += 10) p.drawEllipse(QPointF(x, 72.5), 1.4, 2.2);
    p.setPen(ink());
    p.setBrush(kGold);
    p.drawRect(QRectF(-22, -2, 44, 6));
}

// The sceptre in the left hand and the suit's symbol in the right.
void drawReyArms(QPainter& p, const Clothes& c, int palo) {
    // Arms: the left one holds a sceptre, the right one the symbol.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kGold);
    p.drawRect(QRectF(-31, -46, 4, 60));
    p.drawEllipse(QPointF(-29, -50), 5, 5);
    p.setPen(ink());
    p.setBrush(c.main.darker(115));
    QPainterPath armL;
    armL.moveTo(-15, -40);
    armL.cubicTo(-24, -34, -28, -24, -28, -14);
    armL.lineTo(-22, -12);
    armL.cubicTo(-20, -22, -16, -30, -10, -34);
    armL.closeSubpath();
    p.drawPath(armL);
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(-27, -12), 4.5, 4.5);
    p.setBrush(c.main.darker(115));
    QPainterPath armR;
    armR.moveTo(15, -40);
    armR.cubicTo(26, -34, 30, -26, 28, -16);
    armR.lineTo(21, -16);
    armR.cubicTo(22, -24, 18, -30, 12, -32);
    armR.closeSubpath();
    p.drawPath(armR);
    drawHeld(p, palo, QPointF(26, -18), 34, 104, 0);
}

// Head, beard and crown.
void drawReyHead(QPainter& p) {
    drawHead(p, QPointF(0, -58), 11, QColor(210, 210, 205));
    // Beard and crown.
    p.setPen(ink(1.4));
    p.setBrush(QColor(236, 236, 232));
    QPainterPath beard;
    beard.moveTo(-11, -56);
    beard.cubicTo(-12, -42, -6, -34, 0, -30);
    beard.cubicTo(6, -34, 12, -42, 11, -56);
    beard.cubicTo(6, -50, -6, -50, -11, -56);
    beard.closeSubpath();
    p.drawPath(beard);
    p.setPen(ink());
    p.setBrush(kGold);
    QPainterPath crown;
    crown.moveTo(-13, -66);
    crown.lineTo(-15, -84);
    crown.lineTo(-7, -74);
    crown.lineTo(0, -88);
    crown.lineTo(7, -74);
    crown.lineTo(15, -84);
    crown.lineTo(13, -66);
    crown.closeSubpath();
    p.drawPath(crown);
    p.setBrush(QColor(200, 20, 30));
    p.drawEllipse(QPointF(0, -71), 2.2, 2.2);
}

void drawRey(QPainter& p, int palo) {
    const Clothes c = clothesFor(palo);
    drawGround(p, 78, 44);
    drawReyRobes(p, c);
    drawReyArms(p, c, palo);
    drawReyHead(p);
}

}  // namespace

void drawFigure(QPainter& p, Figure figure, int palo, QPointF centre, double height) {
    p.save();
    p.translate(centre);
    p.scale(height / kHeightUnits, height / kHeightUnits);
    switch (figure) {
        case Figure::Sota:
            drawSota(p, palo);
            break;
        case Figure::Caballo:
            drawCaballo(p, palo);
            break;
        case Figure::Rey:
            drawRey(p, palo);
            break;
    }
    p.restore();
}

}  // namespace zanfaro::art
