#pragma once
// The three court figures of the Spanish deck: the page (sota), the knight on his
// horse (caballo) and the king (rey), each holding the symbol of his suit.

#include <QPainter>
#include <QPointF>

namespace zanfaro::art {

enum class Figure { Sota, Caballo, Rey };

// Draws the figure of `palo` centred on `centre`, `height` pixels tall.
void drawFigure(QPainter& p, Figure figure, int palo, QPointF centre, double height);

}  // namespace zanfaro::art
