#pragma once
// Windows bitmap files written byte by byte, so that a build always gives the same bytes.

#include <QByteArray>
#include <QImage>

namespace zanfaro::art {

// The picture as a 24-bit uncompressed BMP: BITMAPFILEHEADER, BITMAPINFOHEADER,
// rows bottom-up, each padded to a multiple of 4 bytes.
QByteArray bmpBytes(const QImage& picture);

}  // namespace zanfaro::art
