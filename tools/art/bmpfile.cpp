/*
 * Builds a complete BMP file in memory, first the 54 bytes of headers field by field, then the
 * pixel rows. The picture is converted to 32-bit pixels first, so that each scan line can be read
 * as QRgb values.
 */
#include "tools/art/bmpfile.h"

#include <cstdint>

#include "tools/art/le_bytes.h"

namespace zanfaro::art {
namespace {

constexpr uint32_t kHeaderBytes = 14 + 40;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dpi

}  // namespace

QByteArray bmpBytes(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const uint32_t w = uint32_t(rgb.width()), h = uint32_t(rgb.height());
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and takes 16, so one zero byte
    // ends each row.
    const uint32_t rowBytes = (w * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * h;
    QByteArray out;
    out.reserve(int(kHeaderBytes + imageBytes));
    out.append("BM", 2);
    put32(out, kHeaderBytes + imageBytes);
    put32(out, 0);
    put32(out, kHeaderBytes);
    put32(out, 40);
    put32(out, w);
    put32(out, h);  // positive height: bottom-up rows
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // BI_RGB
    put32(out, imageBytes);
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, 0);
    put32(out, 0);
    for (int y = int(h) - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (uint32_t x = 0; x < w; ++x) {
            // BMP stores the channels as blue, green, red.
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
        }
        for (uint32_t p = w * 3; p < rowBytes; ++p) out.append('\0');
    }
    return out;
}

}  // namespace zanfaro::art
