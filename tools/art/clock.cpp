/*
 * Draws an alarm clock whose hands depend on the frame number while everything else stays put.
 * clockFrame paints from back to front (feet, bells, body, dial, hands), then hands the drawing,
 * the mask and the felt colour to colourForMask. The mask is made from clockOutline and takes no
 * frame number, which is why one serves every frame. A change to the clock's outer shape must
 * therefore be made in both clockFrame and clockOutline.
 */
#include "tools/art/clock.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "tools/art/canvas.h"

namespace zanfaro::art {
namespace {

const QColor kFelt(0, 128, 0);
const QColor kInk(30, 24, 16);

// The body and bells are one unit larger in radius than in clockFrame, to take in the pen: the
// body is drawn at 32 with a pen of 1.5, so its edge reaches 32.75, within the 33 used here.
QPainterPath clockOutline() {
    QPainterPath path;
    path.addEllipse(QPointF(35, 44), 33, 33);
    // Bells and feet of an alarm clock.
    path.addEllipse(QPointF(13, 11), 10, 8);
    path.addEllipse(QPointF(57, 11), 10, 8);
    QPainterPath feet;
    feet.addRect(QRectF(12, 70, 10, 10));
    feet.addRect(QRectF(48, 70, 10, 10));
    return path.united(feet).simplified();
}

}  // namespace

QImage clockFrame(int frame) {
    QImage img = filledImage(70, 81, Qt::transparent);
    QPainter p(&img);
    prepare(p);
    const QColor metal(200, 40, 30);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(13, 68, 8, 11));
    p.drawRect(QRectF(49, 68, 8, 11));
    QRadialGradient bell(QPointF(10, 8), 12);
    bell.setColorAt(0, QColor(255, 230, 130));
    bell.setColorAt(1, QColor(190, 130, 20));
    p.setBrush(bell);
    p.drawEllipse(QPointF(13, 11), 9, 7);
    p.drawEllipse(QPointF(57, 11), 9, 7);
    QRadialGradient body(QPointF(28, 36), 40);
    body.setColorAt(0, metal.lighter(140));
    body.setColorAt(1, metal.darker(140));
    p.setBrush(body);
    p.drawEllipse(QPointF(35, 44), 32, 32);
    p.setBrush(QColor(252, 250, 240));
    p.drawEllipse(QPointF(35, 44), 25, 25);
    p.setPen(QPen(kInk, 1.4));
    // Angles run clockwise from 12, hence sine for x and minus cosine for y, which grows
    // downwards. Hour 3 gives a quarter turn and a mark from x = 53 to 58; the quarter hours start
    // at radius 18, the others at 21.
    for (int h = 0; h < 12; ++h) {
        const double a = h * M_PI / 6;
        const double r0 = h % 3 == 0 ? 18 : 21;
        p.drawLine(QPointF(35 + r0 * std::sin(a), 44 - r0 * std::cos(a)),
                   QPointF(35 + 23 * std::sin(a), 44 - 23 * std::cos(a)));
    }
    // The long hand points to 12, 3, 6 and 9 in frames 1 to 4; the short hand moves a
    // little each frame so that the clock reads as running.
    const double a = (frame - 1) * M_PI / 2;
    // Starts at 60 degrees, two o'clock, and adds 7.5 degrees a frame, a quarter of an hour. With
    // the long hand the frames read 2:00, 2:15, 2:30 and 2:45.
    const double b = M_PI / 3 + (frame - 1) * M_PI / 24;
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(35, 44), QPointF(35 + 12 * std::sin(b), 44 - 12 * std::cos(b)));
    p.setPen(QPen(QColor(180, 20, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(35, 44), QPointF(35 + 20 * std::sin(a), 44 - 20 * std::cos(a)));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(35, 44), 2.5, 2.5);
    p.end();
    return colourForMask(img, clockMask(), kFelt);
}

QImage clockMask() {
    QImage img = filledImage(70, 81, Qt::transparent);
    QPainter p(&img);
    prepare(p);
    p.fillPath(clockOutline(), Qt::black);
    p.end();
    return maskFromAlpha(img);
}

}  // namespace zanfaro::art
