#include "platform/raster_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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

bool IsOneBit(const QImage& image) {
    return image.format() == QImage::Format_MonoLSB || image.format() == QImage::Format_Mono;
}

bool IsBlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t rgb = row[x] & kRgbBits;
            if (rgb != 0 && rgb != kRgbBits) return false;
        }
    }
    return true;
}

bool Bit(const uchar* row, int x, bool lsb_first) {
    return (row[x >> 3] >> (lsb_first ? (x & 7) : 7 - (x & 7))) & 1;
}

// `cols` pixels of row `y` of a one-bit picture from column `x`, in RGB32.
const std::uint32_t* ExpandedRow(const QImage& src, int x, int y, int cols) {
    thread_local std::vector<std::uint32_t> row;
    row.resize(std::size_t(std::max(cols, 0)));
    const auto color = [&](int i) {
        return i < src.colorCount() ? src.color(i) | kOpaque : kOpaque;
    };
    const std::uint32_t colors[2] = {color(0), color(1)};
    const bool lsb = src.format() == QImage::Format_MonoLSB;
    const uchar* bits = src.constScanLine(y);
    for (int c = 0; c < cols; ++c) row[std::size_t(c)] = colors[Bit(bits, x + c, lsb)];
    return row.data();
}

}  // namespace

QImage Compacted(const QImage& rgb32) {
    if (rgb32.format() != QImage::Format_RGB32 || !IsBlackAndWhite(rgb32)) return rgb32;
    QImage mono(rgb32.size(), QImage::Format_MonoLSB);
    if (mono.isNull()) return rgb32;
    mono.setColorTable({kOpaque, kOpaque | kRgbBits});
    mono.fill(0);
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(rgb32.constScanLine(y));
        uchar* d = mono.scanLine(y);
        for (int x = 0; x < rgb32.width(); ++x)
            if (s[x] & kRgbBits) d[x >> 3] |= uchar(1u << (x & 7));
    }
    mono.setDevicePixelRatio(rgb32.devicePixelRatio());
    return mono;
}

QImage ToRgb32(const QImage& image) {
    if (image.isNull() || image.format() == QImage::Format_RGB32) return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

void BlitRop(QImage& dst, int x, int y, int w, int h, const QImage& src_in, RasterOp op,
             QPoint from) {
    if (dst.isNull() || src_in.isNull() || w <= 0 || h <= 0) return;
    if (from.x() < 0) x -= from.x(), w += from.x(), from.setX(0);
    if (from.y() < 0) y -= from.y(), h += from.y(), from.setY(0);
    // One-bit pictures are drawn a row at a time, never converted whole.
    const bool one_bit = IsOneBit(src_in);
    const QImage src = one_bit ? src_in : ToRgb32(src_in);
    // Clip to the source's size and to the destination; negative places are cut.
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int cols = std::min({w, src.width() - from.x(), dst.width() - x}) - sx0;
    const int rows = std::min({h, src.height() - from.y(), dst.height() - y}) - sy0;
    for (int r = 0; r < rows; ++r) {
        const int sx = from.x() + sx0, sy = from.y() + sy0 + r;
        const auto* s = one_bit
                            ? ExpandedRow(src, sx, sy, cols)
                            : reinterpret_cast<const std::uint32_t*>(src.constScanLine(sy)) + sx;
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
