#pragma once
// The presentation screen: background, title, two pictures, subtitle, and the two
// logo frames with their common mask.

#include <QImage>

class QPainter;

namespace zanfaro::art {

// INTRO0 to INTRO4. Each later picture is cut from the screen as it stands once it
// has been drawn, so that its edges meet what lies under it without a seam.
QImage introPicture(int n);

// Logo frame 1 (still) or 3 (glinting), 170 x 135, and their mask.
QImage logoFrame(int frame);
QImage logoMask();

// Paints logo frame 1 or 3 in its own 170 x 135 coordinates on any painter: a picture of any
// size, or a scalable drawing.
void paintLogo(QPainter& p, int frame);

// The programs' window icon: the logo in 64 x 64 with transparency (a PNG).
QImage programIcon();

}  // namespace zanfaro::art
