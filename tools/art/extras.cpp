/*
 * Draws the small pictures for the dialogs: a framed king, a tick and a cross, and a fan of three
 * aces. The king and the aces are the full card faces from cardFace, scaled down, so a change to
 * the cards shows here too. The tick and the cross share redSign, which differs only in the path
 * it strokes.
 */
#include "tools/art/extras.h"

#include <QPainter>

#include "tools/art/cards.h"
#include "tools/art/suits.h"

namespace zanfaro::art {
namespace {

QImage redSign(bool tick) {
    QImage img = filledImage(16, 16, Qt::black);
    QPainter p(&img);
    prepare(p);
    QPainterPath path;
    if (tick) {
        path.moveTo(2.5, 8.5);
        path.lineTo(6.5, 12.5);
        path.lineTo(13.5, 3.5);
    } else {
        path.moveTo(3.5, 3.5);
        path.lineTo(12.5, 12.5);
        // The second moveTo starts a new stroke, so one path holds both bars of the cross without
        // a line joining them.
        path.moveTo(12.5, 3.5);
        path.lineTo(3.5, 12.5);
    }
    p.setPen(QPen(QColor(255, 30, 30), 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage aboutPicture() {
    // The king of coins, framed like a small portrait.
    QImage img = scaledLogical(cardFace(kOros, 10), 50, 70);
    QPainter p(&img);
    prepare(p);
    p.setPen(QPen(QColor(200, 150, 40), 2));
    p.setBrush(Qt::NoBrush);
    // A pen 2 wide centred on this rectangle covers exactly the outermost two pixels of the 50 x
    // 70 picture.
    p.drawRect(QRectF(1, 1, 48, 68));
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage tickMark() {
    return redSign(true);
}
QImage crossMark() {
    return redSign(false);
}

MaskedPicture cardFanPicture() {
    QImage img = canvasImage(50, 50);
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);
    const int palos[3] = {kEspadas, kCopas, kOros};
    for (int i = 0; i < 3; ++i) {
        const QImage card = scaledLogical(cardFace(palos[i], 1, Qt::transparent), 20, 34);
        // Turned about a point near the bottom so that the fan fills the square.
        p.save();
        p.translate(25, 48);
        // The cards turn by -24, 0 and 24 degrees, each laid over the one before. The outer top
        // corners of the tilted cards reach about x = 0.4 and 49.6, so a wider angle or a larger
        // card would be cut off.
        p.rotate(-24 + 24 * i);
        p.drawImage(QPointF(-10, -38), card);
        p.restore();
    }
    p.end();
    return splitByAlpha(img, QColor(0, 127, 0));
}

}  // namespace zanfaro::art
