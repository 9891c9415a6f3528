#pragma once
// The About picture and the connector's invitation pictures.

#include <QImage>

#include "tools/art/canvas.h"

namespace zanfaro::art {

// 50 x 70: a small king of coins in a gold frame, shown in the About dialog.
QImage aboutPicture();

// 16 x 16 red tick (answered yes) and cross (answered no), on black.
QImage tickMark();
QImage crossMark();

// 50 x 50 fan of cards on black with its mask, for the invitation dialog.
MaskedPicture cardFanPicture();

}  // namespace zanfaro::art
