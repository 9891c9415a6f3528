#pragma once
// The game's desktop icon: the logo on a transparent square, drawn afresh at each size the
// icon theme asks for (never a scaled picture), and as a scalable drawing.

#include <QByteArray>
#include <QImage>
#include <vector>

namespace zanfaro::art {

// The pixel sizes of the icon theme's folders that get a picture.
std::vector<int> desktopIconSizes();

// The icon, size x size pixels.
QImage desktopIcon(int size);

// The icon as an SVG document.
QByteArray desktopIconSvg();

}  // namespace zanfaro::art
