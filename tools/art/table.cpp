/*
 * Paints the table background, the start button, the seat marks and the two stamps laid over
 * cards. The background and the button are opaque pictures filled with a colour first. Marks and
 * stamps start fully transparent, are painted, and are then split by their alpha into a masked
 * picture for blending over other things. Coordinates are pixels of each picture, and those of the
 * table must agree with the layout of the screen.
 */
#include "tools/art/table.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "tools/art/cards.h"

namespace zanfaro::art {
namespace {

const QColor kFelt(0, 128, 0);
// The same light green with which the preview fills a seat box before blending a mark onto it.
const QColor kBoxColour(190, 255, 190);
const QColor kGold(226, 180, 60);
const QColor kInk(30, 24, 16);

// Clears the canvas to alpha 0, so that afterwards only painted pixels carry any alpha.
QImage transparentImage(int w, int h) {
    QImage img = canvasImage(w, h);
    img.fill(Qt::transparent);
    return img;
}

void drawHandTray(QPainter& p) {
    // The hand slots of the layout: x 372..601, y 363..471.
    const QRectF tray(365.5, 356.5, 243, 122);
    p.setPen(QPen(QColor(0, 84, 0), 2));
    p.setBrush(QColor(0, 104, 0));
    p.drawRoundedRect(tray, 9, 9);
    p.setPen(QPen(QColor(70, 170, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(tray.adjusted(3, 3, -3, -3), 7, 7);
    p.setPen(QPen(QColor(0, 140, 0), 1, Qt::DashLine));
    // Offsets of a half centre the one-pixel pen on whole pixels. The first slot runs from 372.5
    // to 426.5, so its outline covers columns 372 to 426: the 55 pixels of a card in the hand.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRoundedRect(QRectF(372.5 + 58 * col, 363.5 + 54 * row, 54, 53), 4, 4);
}

void drawCorner(QPainter& p, QPointF at, double sx, double sy) {
    p.save();
    p.translate(at);
    // The flourish is designed for the top left corner; a factor of -1 mirrors it. At (629, 11)
    // with sx = -1, the end at x = 26 lands at 603, still inside the frame.
    p.scale(sx, sy);
    p.setPen(QPen(kGold, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath curl;
    curl.moveTo(0, 26);
    curl.cubicTo(0, 8, 8, 0, 26, 0);
    p.drawPath(curl);
    // Qt counts arc angles in sixteenths of a degree, so this is a full circle.
    p.drawArc(QRectF(3, 3, 8, 8), 0, 360 * 16);
    p.restore();
}

QPainterPath markShape(Mark mark) {
    QPainterPath path;
    // Only the dealer's star is a single path; for the other marks the result is empty, as they
    // have drawing routines of their own.
    if (mark == Mark::Dealer) {
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            // Radii 9.6 and 4.0 alternate every 36 degrees, giving five points. The first is at
            // the top, at y = 0.4, just inside the picture.
            const double r = i % 2 == 0 ? 9.6 : 4.0;
            const QPointF pt(11.5 + r * std::cos(a), 10 + r * std::sin(a));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        path.closeSubpath();
    }
    return path;
}

void drawHumanMark(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    QLinearGradient coat(0, 10, 0, 19);
    coat.setColorAt(0, QColor(70, 110, 220));
    coat.setColorAt(1, QColor(30, 60, 160));
    p.setBrush(coat);
    QPainterPath body;
    body.moveTo(3.5, 18.5);
    body.cubicTo(3.5, 12, 7, 10.5, 11.5, 10.5);
    body.cubicTo(16, 10.5, 19.5, 12, 19.5, 18.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(246, 206, 166));
    // The head goes over the collar of the coat, and the hair, a chord of a flat ellipse, over the
    // head.
    p.drawEllipse(QPointF(11.5, 6), 4.4, 4.6);
    p.setBrush(QColor(110, 70, 30));
    p.drawChord(QRectF(7, 1, 9, 7), 10 * 16, 160 * 16);
}

void drawComputerMark(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(200, 200, 196));
    p.drawRoundedRect(QRectF(2.5, 1.5, 18, 12.5), 1.5, 1.5);
    QLinearGradient screen(0, 3, 0, 12);
    screen.setColorAt(0, QColor(90, 200, 255));
    screen.setColorAt(1, QColor(20, 80, 170));
    p.setBrush(screen);
    p.drawRect(QRectF(4.5, 3.5, 14, 8.5));
    p.setBrush(QColor(170, 170, 166));
    p.drawRect(QRectF(9, 14, 5, 2));
    p.drawRoundedRect(QRectF(4.5, 16, 14, 2.5), 1, 1);
}

// Both stamps share ring, word and colours and differ only in the sign: one stroke for the tick,
// two separate ones for the cross.
MaskedPicture stamp(bool made) {
    QImage img = transparentImage(kCardW, kCardH);
    QPainter p(&img);
    prepare(p);
    const QColor ring = made ? QColor(20, 150, 40) : QColor(210, 20, 20);
    const QPointF c(kCardW / 2.0, 92);
    p.setPen(QPen(Qt::white, 16));
    // A white ring 16 wide under a coloured one 10 wide leaves 3 pixels of white on each side, so
    // the stamp stands out on any card. The sign gets 4.5 pixels in the same way.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 52, 52);
    p.setPen(QPen(ring, 10));
    p.drawEllipse(c, 52, 52);
    QPainterPath sign;
    if (made) {
        sign.moveTo(c + QPointF(-30, 2));
        sign.lineTo(c + QPointF(-8, 26));
        sign.lineTo(c + QPointF(32, -28));
    } else {
        sign.moveTo(c + QPointF(-26, -26));
        sign.lineTo(c + QPointF(26, 26));
        sign.moveTo(c + QPointF(26, -26));
        sign.lineTo(c + QPointF(-26, 26));
    }
    p.setPen(QPen(Qt::white, 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sign);
    p.setPen(QPen(ring, 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sign);
    const QPainterPath word =
        centredText(made ? "BIEN" : "FALLO", Face::SansBold, 30, QPointF(kCardW / 2.0, 176));
    // The plate is sized from the word's own outline, so it fits both words.
    const QRectF box = word.boundingRect().adjusted(-8, -6, 8, 6);
    p.setPen(QPen(ring.darker(130), 2));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(box, 6, 6);
    p.fillPath(word, ring);
    // Closes the painter before the image is read, so that nothing is still painting on it.
    p.end();
    return splitByAlpha(img, QColor(252, 248, 236));
}

}  // namespace

QImage tableFelt() {
    QImage img = filledImage(640, 480, kFelt);
    QPainter p(&img);
    prepare(p);
    // A dark border round the table and gold corner flourishes.
    p.setPen(QPen(QColor(0, 80, 0), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 3, 634, 474));
    p.setPen(QPen(kGold, 1.4));
    p.drawRect(QRectF(7.5, 7.5, 625, 465));
    drawCorner(p, QPointF(11, 11), 1, 1);
    drawCorner(p, QPointF(629, 11), -1, 1);
    drawCorner(p, QPointF(11, 469), 1, -1);
    drawCorner(p, QPointF(629, 469), -1, -1);
    // Two rings round the place where the tricks fall; clear of every seat box.
    p.setPen(QPen(QColor(0, 104, 0), 3));
    // Drawn as an outline only: the empty brush set above still holds, because drawCorner restores
    // the painter's state.
    p.drawEllipse(QPointF(320, 165), 198, 118);
    p.setPen(QPen(QColor(40, 156, 40), 1));
    p.drawEllipse(QPointF(320, 165), 191, 111);
    // The table's name in the free strip right of the trick place.
    p.save();
    // Moves the origin first and then turns, so text centred on (0, 0) is centred on (616, 170)
    // and reads downwards.
    p.translate(616, 170);
    p.rotate(90);
    p.fillPath(centredText("ZANFARO", Face::SerifBold, 22, QPointF(0, 0)), QColor(0, 100, 0));
    p.restore();
    drawHandTray(p);
    return img;
}

QImage startButton() {
    // This green stays visible outside the rounded corners, as the button has no mask.
    QImage img = filledImage(130, 56, QColor(0, 104, 0));
    QPainter p(&img);
    prepare(p);
    const QRectF face(1.5, 1.5, 127, 53);
    QLinearGradient g(0, 0, 0, 56);
    g.setColorAt(0, QColor(255, 226, 120));
    g.setColorAt(0.5, QColor(228, 160, 30));
    g.setColorAt(1, QColor(170, 100, 10));
    p.setPen(QPen(QColor(90, 50, 0), 2));
    p.setBrush(g);
    p.drawRoundedRect(face, 9, 9);
    p.setPen(QPen(QColor(255, 246, 200), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face.adjusted(4, 4, -4, -4), 6, 6);
    // A play triangle and the word.
    QPainterPath tri;
    tri.moveTo(12, 17);
    tri.lineTo(28, 28);
    tri.lineTo(12, 39);
    tri.closeSubpath();
    p.setPen(QPen(QColor(90, 20, 0), 1.5));
    p.setBrush(QColor(190, 30, 20));
    p.drawPath(tri);
    const QPainterPath word = centredText("EMPEZAR", Face::SansBold, 18, QPointF(80, 28));
    p.setPen(QPen(QColor(255, 240, 190), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The outline is centred on the letters' edges and its inner half would thin them. Filling
    // afterwards covers that half, leaving a light rim of 1.5 pixels.
    p.drawPath(word);
    p.fillPath(word, QColor(120, 20, 10));
    return img;
}

MaskedPicture seatMark(Mark mark) {
    // The size at which the preview blends the marks, so they are not stretched there.
    QImage img = transparentImage(23, 19);
    QPainter p(&img);
    prepare(p);
    switch (mark) {
        case Mark::Dealer: {
            QRadialGradient g(QPointF(10, 8), 10);
            g.setColorAt(0, QColor(255, 240, 140));
            g.setColorAt(1, QColor(220, 150, 0));
            p.setPen(QPen(QColor(120, 60, 0), 1.2));
            p.setBrush(g);
            p.drawPath(markShape(mark));
            break;
        }
        case Mark::Human:
            drawHumanMark(p);
            break;
        case Mark::Computer:
            drawComputerMark(p);
            break;
    }
    p.end();
    return splitByAlpha(img, kBoxColour);
}

MaskedPicture madeStamp() {
    return stamp(true);
}
MaskedPicture failedStamp() {
    return stamp(false);
}

}  // namespace zanfaro::art
