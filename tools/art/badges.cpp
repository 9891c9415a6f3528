/*
 * Paints a 100 x 68 picture for a format code and, separately, the mask that goes with it. The
 * code selects the texts and panel colour, and then which picture, if one is needed, stands beside
 * the large text. badge() draws on a transparent picture, then blends it over the felt colour and
 * blackens whatever badgeMask() leaves white. Both functions must therefore paint the same outline
 * at the same picture scale.
 */
#include "tools/art/badges.h"

#include <QLinearGradient>
#include <QPainter>

#include "tools/art/canvas.h"

namespace zanfaro::art {
namespace {

const QColor kFelt(0, 128, 0);

QPainterPath badgeOutline() {
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 2, 96, 64), 12, 12);
    return path;
}

// Badge text: the card count (or the deal's sign) and a word under it.
struct BadgeText {
    QString big;
    QString small;
    QColor panel;
};

BadgeText badgeText(char code) {
    switch (code) {
        case 'I':
            return {"IND", "INDIOS", QColor(170, 60, 20)};
        case 'O':
            return {"O", "8 CARTAS", QColor(176, 120, 10)};
        case 'S':
            return {"SUB", "SUBASTA", QColor(110, 30, 130)};
        default: {
            // The code is a character, so '5' gives 5; only '1' takes the singular word.
            const int n = code - '0';
            return {QString::number(n), n == 1 ? "CARTA" : "CARTAS", QColor(20, 70, 150)};
        }
    }
}

void drawSmallCards(QPainter& p, int n, QPointF at) {
    // A little fan of card backs showing how many cards are dealt.
    for (int i = 0; i < n; ++i) {
        p.save();
        p.translate(at);
        // The fan spreads from -28 to 28 degrees in equal steps, so 8 cards lie 8 degrees apart.
        // One card is handled apart, since n - 1 would be a zero divisor; it stands upright.
        p.rotate(-28 + (n == 1 ? 28 : 56.0 * i / (n - 1)));
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.setBrush(QColor(160, 20, 36));
        // The card lies wholly above the pivot, so turning it swings it outwards as well.
        p.drawRoundedRect(QRectF(-5, -20, 10, 16), 1.5, 1.5);
        p.restore();
    }
}

}  // namespace

QImage badge(char code) {
    QImage img = filledImage(100, 68, Qt::transparent);
    QPainter p(&img);
    prepare(p);
    const BadgeText t = badgeText(code);
    QLinearGradient g(0, 0, 0, 68);
    g.setColorAt(0, t.panel.lighter(140));
    g.setColorAt(1, t.panel.darker(130));
    p.setPen(QPen(QColor(250, 220, 120), 3));
    p.setBrush(g);
    p.drawPath(badgeOutline());
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(7, 7, 86, 54), 8, 8);
    if (code >= '1' && code <= '8') {
        drawSmallCards(p, code - '0', QPointF(26, 44));
        p.fillPath(centredText(t.big, Face::SansBold, 40, QPointF(68, 30)), Qt::white);
    } else if (code == 'O') {
        // The format letter itself is the sign of this 8-card deal.
        drawSmallCards(p, 8, QPointF(26, 44));
        p.fillPath(centredText(t.big, Face::SansBold, 40, QPointF(68, 30)), Qt::white);
    } else if (code == 'I') {
        // A feather for the Indios deal, the card on the forehead.
        QPainterPath feather;
        feather.moveTo(20, 46);
        feather.cubicTo(10, 30, 14, 12, 26, 6);
        feather.cubicTo(30, 20, 28, 36, 20, 46);
        p.setPen(QPen(QColor(60, 30, 10), 1.2));
        p.setBrush(QColor(250, 250, 240));
        p.drawPath(feather);
        p.setPen(QPen(QColor(60, 30, 10), 1));
        p.drawLine(QPointF(20, 46), QPointF(25, 9));
        p.fillPath(centredText(t.big, Face::SansBold, 26, QPointF(62, 28)), Qt::white);
    } else {
        // Without a picture beside it the text moves to the middle, x 50.
        p.fillPath(centredText(t.big, Face::SansBold, 30, QPointF(50, 28)), Qt::white);
    }
    p.fillPath(centredText(t.small, Face::SansBold, 12, QPointF(50, 56)), QColor(255, 236, 170));
    p.end();
    return colourForMask(img, badgeMask(), kFelt);
}

QImage badgeMask() {
    QImage img = filledImage(100, 68, Qt::transparent);
    QPainter p(&img);
    prepare(p);
    // Same pen width as the badge border: a thinner one would cut the border's outer edge away.
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::black);
    p.drawPath(badgeOutline());
    p.end();
    return maskFromAlpha(img);
}

}  // namespace zanfaro::art
