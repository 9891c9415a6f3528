#pragma once
// The waiting clock of the table window.

#include <QImage>

namespace zanfaro::art {

// Clock frame 1..4 (70 x 81), the hand a quarter turn further each frame; one mask.
QImage clockFrame(int frame);
QImage clockMask();

}  // namespace zanfaro::art
