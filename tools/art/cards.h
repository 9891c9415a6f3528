#pragma once
// The 40 card faces and the card back.

#include <QColor>
#include <QImage>

namespace zanfaro::art {

constexpr int kCardW = 135;
constexpr int kCardH = 211;

// The felt colour of the table, which shows in the rounded corners of every card.
QColor feltColour();

// The face of suit `palo` (0..3) with picture number `numero` (1..10: 1 ace, 2..7
// pips, 8 sota, 9 caballo, 10 rey). `corners` fills what lies outside the rounded
// edge: the felt for the card files, transparent for cards drawn into other pictures.
QImage cardFace(int palo, int numero, QColor corners = feltColour());

// The back of every card.
QImage cardBack();

}  // namespace zanfaro::art
