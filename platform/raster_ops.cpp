/*
 * Copies rectangles of pictures onto a 32-bit destination, by plain copy or by joining bits with
 * AND or OR, and shrinks black and white pictures to one bit per pixel. A blit first clips its
 * rectangle against source and destination, then works row by row. One-bit sources are expanded
 * through SourceRows during that loop, so they need no full-size RGB32 copy. Transparent drawing
 * is two such blits, mask first and picture second.
 */
#include "platform/raster_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zanfaro::platform {
namespace {

constexpr std::uint32_t kRgbBits = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

// AND and OR work on the colour bits alone and then force the top byte to FF, so the result stays
// a valid RGB32 pixel. An op outside the enum leaves the destination pixel as it was.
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

// Reads rows as 32-bit pixels, so the caller must check the format first. The top byte is ignored.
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

QImage OneBit(const QImage& rgb32) {
    QImage mono(rgb32.size(), QImage::Format_MonoLSB);
    // When the one-bit image cannot be allocated, the caller still gets a usable picture.
    if (mono.isNull()) return rgb32;
    mono.setColorTable({kOpaque, kOpaque | kRgbBits});
    // A new QImage holds undefined pixels and the loop only sets bits, so black has to be there
    // beforehand. Pixel x = 10 lands in byte 1, bit 2.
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

// The rows of a source picture as RGB32 pixels: an RGB32 picture's own rows, a
// mask's converted a row at a time into the room the caller gives.
class SourceRows {
  public:
    explicit SourceRows(const QImage& src) : src_(src) {
        if (!IsOneBit(src)) return;
        for (int i = 0; i < 2; ++i) colors_[i] = i < src.colorCount() ? src.color(i) : 0;
        for (std::uint32_t& c : colors_) c |= kOpaque;
    }

    // `cols` pixels of row `y` from column `x`; `room` holds `cols` pixels.
    const std::uint32_t* Row(int x, int y, int cols, std::uint32_t* room) const {
        const uchar* line = src_.constScanLine(y);
        if (src_.format() == QImage::Format_RGB32)
            return reinterpret_cast<const std::uint32_t*>(line) + x;
        const bool lsb = src_.format() == QImage::Format_MonoLSB;
        for (int c = 0; c < cols; ++c) {
            const int bit = x + c;
            room[c] = colors_[(line[bit >> 3] >> (lsb ? (bit & 7) : 7 - (bit & 7))) & 1];
        }
        return room;
    }

  private:
    // A reference, not a copy: the image must outlive this object.
    const QImage& src_;
    std::uint32_t colors_[2] = {kOpaque, kOpaque};
};

}  // namespace

QImage Compacted(QImage rgb32) {
    if (rgb32.format() != QImage::Format_RGB32 || !IsBlackAndWhite(rgb32)) return rgb32;
    return OneBit(rgb32);
}

QImage ToRgb32(const QImage& image) {
    if (image.isNull() || image.format() == QImage::Format_RGB32) return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

void BlitRop(QImage& dst, int x, int y, int w, int h, const QImage& src_in, RasterOp op,
             QPoint from) {
    if (dst.isNull() || src_in.isNull() || w <= 0 || h <= 0) return;
    // A negative origin moves the target and shrinks the size: from.x = -3 with x = 5, w = 10
    // becomes x = 8, w = 7, from.x = 0.
    if (from.x() < 0) x -= from.x(), w += from.x(), from.setX(0);
    if (from.y() < 0) y -= from.y(), h += from.y(), from.setY(0);
    // Masks are read a row at a time, never converted whole.
    const QImage src = IsOneBit(src_in) ? src_in : ToRgb32(src_in);
    // Clip to the source's size and to the destination; negative places are cut.
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    // With x = -4, w = 10, a source 20 wide and a destination 8 wide, sx0 is 4 and cols is min(10,
    // 20, 12) - 4 = 6.
    const int cols = std::min({w, src.width() - from.x(), dst.width() - x}) - sx0;
    const int rows = std::min({h, src.height() - from.y(), dst.height() - y}) - sy0;
    if (cols <= 0 || rows <= 0) return;
    const int sx = from.x() + sx0, sy = from.y() + sy0;
    const SourceRows source(src);
    thread_local std::vector<std::uint32_t> room;
    room.resize(std::size_t(cols));
    for (int r = 0; r < rows; ++r) {
        // If dst is also the source, src still shares its pixels, so scanLine detaches dst and the
        // reads see the picture unchanged.
        auto* d = reinterpret_cast<std::uint32_t*>(dst.scanLine(y + sy0 + r)) + x + sx0;
        if (op == RasterOp::Copy) {
            // RGB32 pixels are opaque already: a plain copy of the row, or the
            // row converted straight into its place.
            const std::uint32_t* s = source.Row(sx, sy + r, cols, d);
            if (s != d) std::memcpy(d, s, std::size_t(cols) * sizeof *d);
            continue;
        }
        const std::uint32_t* s = source.Row(sx, sy + r, cols, room.data());
        for (int c = 0; c < cols; ++c) d[c] = Combine(d[c], s[c], op);
    }
}

void BlitTransparent(QImage& dst, int x, int y, int w, int h, const QImage& picture,
                     const QImage& mask) {
    // Checked before either pass, since the mask alone would leave a black hole.
    if (picture.isNull() || mask.isNull()) return;
    // Black mask pixels clear the destination and white ones keep it; the OR then fills the
    // cleared places. The picture must be black where the mask is white, or its colours mix with
    // the background.
    BlitRop(dst, x, y, w, h, mask, RasterOp::And);
    BlitRop(dst, x, y, w, h, picture, RasterOp::Or);
}

}  // namespace zanfaro::platform
