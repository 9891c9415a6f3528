#pragma once
// Pictures of the table window: felt, start button, seat marks and the made/failed stamps.

#include <QImage>
#include <QString>

#include "tools/art/canvas.h"

namespace zanfaro::art {

// The 640 x 480 table. The felt is the exact table colour wherever the client writes
// lettering on felt or erases a seat box, so those places never show a seam.
QImage tableFelt();

// The 130 x 56 start button.
QImage startButton();

enum class Mark { Dealer, Human, Computer };

// A 23 x 19 seat-box mark with its mask.
MaskedPicture seatMark(Mark mark);

// The 135 x 211 stamps laid over a table-card place at the end of a deal.
MaskedPicture madeStamp();
MaskedPicture failedStamp();

}  // namespace zanfaro::art
