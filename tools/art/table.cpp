#include "tools/art/table.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "tools/art/cards.h"

namespace zanfaro::art {
namespace {

const QColor kFelt(0, 128, 0);
const QColor kBoxColour(190, 255, 190);
const QColor kGold(226, 180, 60);
const QColor kInk(30, 24, 16);

QImage transparentImage(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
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
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      p.drawRoundedRect(QRectF(372.5 + 58 * col, 363.5 + 54 * row, 54, 53), 4, 4);
}

void drawCorner(QPainter& p, QPointF at, double sx, double sy) {
  p.save();
  p.translate(at);
  p.scale(sx, sy);
  p.setPen(QPen(kGold, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath curl;
  curl.moveTo(0, 26);
  curl.cubicTo(0, 8, 8, 0, 26, 0);
  p.drawPath(curl);
  p.drawArc(QRectF(3, 3, 8, 8), 0, 360 * 16);
  p.restore();
}

QPainterPath markShape(Mark mark) {
  QPainterPath path;
  if (mark == Mark::Dealer) {
    for (int i = 0; i < 10; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 5;
      const double r = i % 2 == 0 ? 9.6 : 4.0;
      const QPointF pt(11.5 + r * std::cos(a), 10 + r * std::sin(a));
      if (i == 0) path.moveTo(pt); else path.lineTo(pt);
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
    case 'I': return {"IND", "INDIOS", QColor(170, 60, 20)};
    case 'O': return {"O", "8 CARTAS", QColor(176, 120, 10)};
    case 'S': return {"SUB", "SUBASTA", QColor(110, 30, 130)};
    default: {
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
    p.rotate(-28 + (n == 1 ? 28 : 56.0 * i / (n - 1)));
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.setBrush(QColor(160, 20, 36));
    p.drawRoundedRect(QRectF(-5, -20, 10, 16), 1.5, 1.5);
    p.restore();
  }
}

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

MaskedPicture stamp(bool made) {
  QImage img = transparentImage(kCardW, kCardH);
  QPainter p(&img);
  prepare(p);
  const QColor ring = made ? QColor(20, 150, 40) : QColor(210, 20, 20);
  const QPointF c(kCardW / 2.0, 92);
  p.setPen(QPen(Qt::white, 16));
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
  const QPainterPath word = centredText(made ? "BIEN" : "FALLO", Face::SansBold, 30, QPointF(kCardW / 2.0, 176));
  const QRectF box = word.boundingRect().adjusted(-8, -6, 8, 6);
  p.setPen(QPen(ring.darker(130), 2));
  p.setBrush(QColor(255, 255, 255));
  p.drawRoundedRect(box, 6, 6);
  p.fillPath(word, ring);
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
  p.drawEllipse(QPointF(320, 165), 198, 118);
  p.setPen(QPen(QColor(40, 156, 40), 1));
  p.drawEllipse(QPointF(320, 165), 191, 111);
  // The table's name in the free strip right of the trick place.
  p.save();
  p.translate(616, 170);
  p.rotate(90);
  p.fillPath(centredText("ZANFARO", Face::SerifBold, 22, QPointF(0, 0)), QColor(0, 100, 0));
  p.restore();
  drawHandTray(p);
  return img;
}

QImage startButton() {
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
  p.drawPath(word);
  p.fillPath(word, QColor(120, 20, 10));
  return img;
}

MaskedPicture seatMark(Mark mark) {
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
    case Mark::Human: drawHumanMark(p); break;
    case Mark::Computer: drawComputerMark(p); break;
  }
  p.end();
  return splitByAlpha(img, kBoxColour);
}

QImage badge(char code) {
  QImage img = transparentImage(100, 68);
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
    p.fillPath(centredText(t.big, Face::SansBold, 30, QPointF(50, 28)), Qt::white);
  }
  p.fillPath(centredText(t.small, Face::SansBold, 12, QPointF(50, 56)), QColor(255, 236, 170));
  p.end();
  return colourForMask(img, badgeMask(), kFelt);
}

QImage badgeMask() {
  QImage img = transparentImage(100, 68);
  QPainter p(&img);
  prepare(p);
  p.setPen(QPen(Qt::black, 3));
  p.setBrush(Qt::black);
  p.drawPath(badgeOutline());
  p.end();
  return maskFromAlpha(img);
}

QImage clockFrame(int frame) {
  QImage img = transparentImage(70, 81);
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
  for (int h = 0; h < 12; ++h) {
    const double a = h * M_PI / 6;
    const double r0 = h % 3 == 0 ? 18 : 21;
    p.drawLine(QPointF(35 + r0 * std::sin(a), 44 - r0 * std::cos(a)),
               QPointF(35 + 23 * std::sin(a), 44 - 23 * std::cos(a)));
  }
  // The long hand points to 12, 3, 6 and 9 in frames 1 to 4; the short hand moves a
  // little each frame so that the clock reads as running.
  const double a = (frame - 1) * M_PI / 2;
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
  QImage img = transparentImage(70, 81);
  QPainter p(&img);
  prepare(p);
  p.fillPath(clockOutline(), Qt::black);
  p.end();
  return maskFromAlpha(img);
}

MaskedPicture madeStamp() { return stamp(true); }
MaskedPicture failedStamp() { return stamp(false); }

}  // namespace zanfaro::art
