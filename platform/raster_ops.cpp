#include "platform/raster_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zanfaro::platform {
namespace {

constexpr std::uint32_t kRgbBits = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t Combine(std::uint32_t d, std::uint32_t s, RasterOp op) {
    switch (op) {
        case RasterOp::Copy:
            return s | kOpaque;
        case RasterOp::And:
            return ((d & s) & kRgbBits) | kOpaque;
        case RasterOp::Or:
            return ((d | s) & kRgbBits) | kOpaque;
    }
    return d;
}

}  // namespace

QImage ToRgb32(const QImage& image) {
    if (image.isNull() || image.format() == QImage::Format_RGB32) return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

void BlitRop(QImage& dst, int x, int y, int w, int h, const QImage& src_in, RasterOp op,
             QPoint from) {
    if (dst.isNull() || src_in.isNull() || w <= 0 || h <= 0) return;
    if (from.x() < 0) x -= from.x(), w += from.x(), from.setX(0);
    if (from.y() < 0) y -= from.y(), h += from.y(), from.setY(0);
    const QImage src = ToRgb32(src_in);
    // Clip to the source's size and to the destination; negative places are cut.
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int cols = std::min({w, src.width() - from.x(), dst.width() - x}) - sx0;
    const int rows = std::min({h, src.height() - from.y(), dst.height() - y}) - sy0;
    for (int r = 0; r < rows; ++r) {
        const auto* s =
            reinterpret_cast<const std::uint32_t*>(src.constScanLine(from.y() + sy0 + r)) +
            from.x() + sx0;
        auto* d = reinterpret_cast<std::uint32_t*>(dst.scanLine(y + sy0 + r)) + x + sx0;
        if (op == RasterOp::Copy) {
            // RGB32 pixels are opaque already: a plain copy of the row.
            if (cols > 0) std::memcpy(d, s, std::size_t(cols) * sizeof *d);
            continue;
        }
        for (int c = 0; c < cols; ++c) d[c] = Combine(d[c], s[c], op);
    }
}

void BlitTransparent(QImage& dst, int x, int y, int w, int h, const QImage& picture,
                     const QImage& mask) {
    if (picture.isNull() || mask.isNull()) return;
    BlitRop(dst, x, y, w, h, mask, RasterOp::And);
    BlitRop(dst, x, y, w, h, picture, RasterOp::Or);
}

}  // namespace zanfaro::platform
