#pragma once
// The game-format badges of the table window.

#include <QImage>

namespace zanfaro::art {

// A 100 x 68 game-format badge: `code` is '1'..'8', 'I', 'O' or 'S'. All badges share
// one outline, so badgeMask() fits every one.
QImage badge(char code);
QImage badgeMask();

}  // namespace zanfaro::art
