#pragma once
// The four suit symbols of the Spanish deck, drawn at any size and angle.

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace zanfaro::art {

// Suit numbers as the game uses them.
enum Palo { kOros = 0, kCopas = 1, kEspadas = 2, kBastos = 3 };

// The colour of a suit's numbers and marks: gold, red, blue, green.
QColor suitColour(int palo);

// One symbol centred on `centre`, `size` pixels from end to end along its long axis,
// turned by `angle` degrees clockwise (coins and cups ignore the angle's sign only
// in that they look the same mirrored).
void drawSuit(QPainter& p, int palo, QPointF centre, double size, double angle = 0);

}  // namespace zanfaro::art
