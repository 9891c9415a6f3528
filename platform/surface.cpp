/*
 * Draws pictures, text, lines and fills into an RGB32 image in memory. Callers give logical
 * coordinates, and ScaledRect turns them into device pixels. Pictures from files pass through
 * FilePicture or FilePictureSized and those in memory through AtMyScale, so that the raster blits
 * get pixels already at this surface's scale and never resize. Lines and text go through QPainter,
 * which scales by the image's devicePixelRatio, so image_ must carry scale_ whenever it is
 * replaced. Text layouts are remembered per thread and shared by all surfaces on it.
 */
#include "platform/surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/picture_cache.h"
#include "platform/picture_files.h"
#include "platform/raster_ops.h"
#include "platform/text.h"

namespace zanfaro::platform {
namespace {

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Rounds halves away from zero: 5 at scale 1.5 is 7.5 and becomes 8, and -5 becomes -8.
int Edge(int v, double scale) {
    return int(std::lround(v * scale));
}

// Scales may reach here by different calculations; a strict comparison could resample a picture
// over a rounding difference.
bool SameScale(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// Transparent pairs are scaled nearest-pixel: masks stay pure black and white and
// the picture's black stays black, so the AND/OR pair still lines up. Plain
// pictures are scaled smoothly: a card shrunk to a hand slot keeps its thin frame.
Resample Way(bool smooth) {
    return smooth ? Resample::Smooth : Resample::Nearest;
}

// Expects `picture` in RGB32 already, since one of the right size skips the conversion. Scaling
// may change the format, so its result is converted back for the blits. Setting the ratio on `out`
// leaves the caller's picture untouched, as QImage copies its data on write.
QImage Resized(const QImage& picture, QSize size, bool smooth, double ratio) {
    if (picture.isNull() || size.isEmpty()) return {};
    QImage out = picture.size() == size
                     ? picture
                     : picture
                           .scaled(size, Qt::IgnoreAspectRatio,
                                   smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    return out;
}

// The logical size of a picture whose pixels are `ratio` per logical pixel.
QSize LogicalSize(const QImage& picture) {
    // The ratio need not divide the size evenly: 101 pixels at ratio 2 give 50.5, rounded to 51.
    const double r = picture.devicePixelRatio();
    return QSize(int(std::lround(picture.width() / r)), int(std::lround(picture.height() / r)));
}

void FillDevice(QImage& image, QRect r, Rgb color) {
    // Clipping comes first because the loop below writes through raw row pointers, which nothing
    // else bounds.
    r &= image.rect();
    if (r.isEmpty()) return;
    const std::uint32_t pixel = ToPixel(color);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + r.left();
        std::fill_n(row, r.width(), pixel);
    }
}

// A line of text laid out once: the table writes the same few dozen lines on every
// repaint, and shaping them is most of what writing them costs.
struct LaidOutText {
    QFont font;
    QStaticText text;
    int advance = 0;
    int cell = 0;
    int ascent = 0;
    double line_ascent = 0;  // where the laid-out line puts its baseline below its top
};

// The reference points into the map. Adding entries does not move it, but the clearing below
// destroys it, so a caller must be done with it before asking for another text.
const LaidOutText& LaidOut(std::string_view bytes, const FontSpec& spec, double scale) {
    using Key = std::tuple<std::string, std::string, int, int, int, bool, bool, double>;
    thread_local std::map<Key, LaidOutText> memory;
    // The scale belongs in the key because QStaticText redoes its layout when it is drawn with
    // another transform than it was prepared for.
    Key key{std::string(bytes), spec.face,   spec.height,    spec.width,
            spec.weight,        spec.italic, spec.underline, scale};
    if (auto it = memory.find(key); it != memory.end()) return it->second;
    // Enough for every line of a table; chat lines come and go, so it starts again.
    constexpr std::size_t kMaxLines = 1024;
    if (memory.size() >= kMaxLines) memory.clear();
    LaidOutText laid;
    laid.font = MakeFont(spec);
    const QFontMetrics metrics(laid.font);
    const QString text = ToQString(bytes);
    laid.advance = metrics.horizontalAdvance(text);
    laid.cell = spec.height > 0 ? spec.height : metrics.height();
    laid.ascent = metrics.ascent();
    laid.text = QStaticText(text);
    // Otherwise text that looks like markup would be interpreted instead of written as it stands.
    laid.text.setTextFormat(Qt::PlainText);
    laid.text.prepare(QTransform::fromScale(scale, scale), laid.font);
    // QStaticText does not tell where its baseline lies, so the same text is laid out once more to
    // measure it. Without a valid line the font's ascent stands in, which makes the correction in
    // DrawTextIn zero.
    QTextLayout line(text, laid.font);
    line.beginLayout();
    const QTextLine first = line.createLine();
    line.endLayout();
    laid.line_ascent = first.isValid() ? first.ascent() : laid.ascent;
    return memory.emplace(std::move(key), std::move(laid)).first->second;
}

void Blit(QImage& dst, QRect at, const QImage& src, RasterOp op) {
    BlitRop(dst, at.x(), at.y(), at.width(), at.height(), src, op);
}

}  // namespace

// The image's size uses scale_, so scale_ must stay declared before image_ in the class. A scale
// of zero or less becomes 1; 640 x 480 at 1.5 gives 960 x 720 device pixels.
Surface::Surface(int w, int h, double scale)
    : width_(w),
      height_(h),
      scale_(scale > 0 ? scale : 1.0),
      image_(Edge(w, scale_), Edge(h, scale_), QImage::Format_RGB32) {
    image_.fill(0xFF000000u);
    image_.setDevicePixelRatio(scale_);
}

void Surface::SetScale(double scale) {
    if (scale <= 0 || SameScale(scale, scale_)) return;
    // Keeps the old pixels alive while image_ is replaced. The painter below works in logical
    // units, so the old picture is stretched to the logical size whatever its own ratio.
    const QImage old = image_;
    scale_ = scale;
    image_ = QImage(Edge(width_, scale_), Edge(height_, scale_), QImage::Format_RGB32);
    image_.setDevicePixelRatio(scale_);
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, width_, height_), old);
}

// Rounds both edges and subtracts, instead of rounding the width, so the device size depends on
// the position. At 1.5, x = 1 with w = 1 covers pixel 2 alone (edges 2 and 3), while its neighbour
// at x = 2 covers pixels 3 and 4 (edges 3 and 5).
QRect ScaledRect(int x, int y, int w, int h, double scale) {
    const int left = Edge(x, scale), top = Edge(y, scale);
    return QRect(left, top, Edge(x + w, scale) - left, Edge(y + h, scale) - top);
}

QImage Surface::Grab(int x, int y, int w, int h) const {
    QImage piece = image_.copy(DeviceRect(x, y, w, h));
    // The ratio travels with the piece, so AtMyScale can tell later whether it needs resampling.
    piece.setDevicePixelRatio(scale_);
    return piece;
}

// The decoded picture's ratio gives its logical size, and the place gives the device size, which
// rounding can change by a pixel. A picture 200 pixels wide with ratio 2 is 100 logical pixels: at
// scale 2 its width fits as it is, at 1.5 it has to become 150.
QImage Surface::FilePicture(std::string_view file, int x, int y, bool smooth) const {
    const std::optional<PictureFile> found = FindPicture(file, scale_);
    if (!found) return {};
    const QImage decoded = DecodedPicture(found->path, found->set_scale);
    if (decoded.isNull()) return {};
    const QSize logical = LogicalSize(decoded);
    const QSize device = DeviceRect(x, y, logical.width(), logical.height()).size();
    if (decoded.size() == device) return decoded;
    return ResampledPicture(found->path, found->set_scale, device, Way(smooth), scale_);
}

// The file is still chosen by the surface's scale, but its logical size plays no part: the caller
// fixes the device size.
QImage Surface::FilePictureSized(std::string_view file, QSize device, bool smooth) const {
    const std::optional<PictureFile> found = FindPicture(file, scale_);
    if (!found) return {};
    return ResampledPicture(found->path, found->set_scale, device, Way(smooth), scale_);
}

QImage Surface::AtMyScale(const QImage& picture, int x, int y, bool smooth) const {
    // At equal scales the pixels are kept one for one and just the format is converted; a null
    // picture also leaves here, still null.
    if (picture.isNull() || SameScale(picture.devicePixelRatio(), scale_)) return ToRgb32(picture);
    const QSize logical = LogicalSize(picture);
    const QSize device = DeviceRect(x, y, logical.width(), logical.height()).size();
    return Resized(ToRgb32(picture), device, smooth, scale_);
}

bool Surface::DrawPicture(std::string_view file, int x, int y, int w, int h) {
    const QImage picture = FilePicture(file, x, y, true);
    if (picture.isNull()) return false;
    Blit(image_, DeviceRect(x, y, w, h), picture, RasterOp::Copy);
    return true;
}

bool Surface::DrawPictureStretch(std::string_view file, int x, int y, int w, int h) {
    const QRect at = DeviceRect(x, y, w, h);
    // An area that rounds to no device pixels counts as drawn, and the file is not even looked
    // for.
    if (at.isEmpty()) return true;
    const QImage picture = FilePictureSized(file, at.size(), true);
    if (picture.isNull()) return false;
    Blit(image_, at, picture, RasterOp::Copy);
    return true;
}

bool Surface::DrawTransparent(std::string_view picture, std::string_view mask, int x, int y, int w,
                              int h) {
    const QImage p = FilePicture(picture, x, y, false), m = FilePicture(mask, x, y, false);
    // Both are checked before anything is drawn: the mask alone would leave a black silhouette.
    if (p.isNull() || m.isNull()) return false;
    const QRect at = DeviceRect(x, y, w, h);
    BlitTransparent(image_, at.x(), at.y(), at.width(), at.height(), p, m);
    return true;
}

bool Surface::DrawTransparentStretch(std::string_view picture, std::string_view mask, int x, int y,
                                     int w, int h) {
    const QRect at = DeviceRect(x, y, w, h);
    if (at.isEmpty()) return true;
    // Both are brought to the same device size, so they line up even if the files differ in size.
    const QImage p = FilePictureSized(picture, at.size(), false);
    const QImage m = FilePictureSized(mask, at.size(), false);
    if (p.isNull() || m.isNull()) return false;
    BlitTransparent(image_, at.x(), at.y(), at.width(), at.height(), p, m);
    return true;
}

void Surface::DrawImage(const QImage& picture, int x, int y, int w, int h) {
    Blit(image_, DeviceRect(x, y, w, h), AtMyScale(picture, x, y, true), RasterOp::Copy);
}

void Surface::DrawImageTransparent(const QImage& picture, const QImage& mask, int x, int y, int w,
                                   int h) {
    const QRect at = DeviceRect(x, y, w, h);
    BlitTransparent(image_, at.x(), at.y(), at.width(), at.height(),
                    AtMyScale(picture, x, y, false), AtMyScale(mask, x, y, false));
}

void Surface::CopyFrom(const Surface& src, int sx, int sy, int x, int y, int w, int h) {
    const QRect at = DeviceRect(x, y, w, h);
    // Device pixels are copied straight across. Only the corner comes from the source's rectangle;
    // the size is the target's, because the same w can round differently at the two places.
    if (SameScale(src.scale_, scale_)) {
        BlitRop(image_, at.x(), at.y(), at.width(), at.height(), src.image_, RasterOp::Copy,
                src.DeviceRect(sx, sy, w, h).topLeft());
        return;
    }
    // The grabbed piece carries the source's ratio, from which AtMyScale works out the resampling.
    Blit(image_, at, AtMyScale(src.Grab(sx, sy, w, h), x, y, true), RasterOp::Copy);
}

void Surface::FillRect(int x, int y, int w, int h, Rgb color) {
    if (w <= 0 || h <= 0) return;
    FillDevice(image_, DeviceRect(x, y, w, h), color);
}

void Surface::DrawLine(int x1, int y1, int x2, int y2, Rgb color, int width) {
    QPainter p(&image_);
    QPen pen(ToQColor(color));
    // The width is in logical pixels, so 1 is two device pixels at scale 2. Qt takes a width of 0
    // as a hairline that ignores the scale, hence the minimum of 1.
    pen.setWidth(std::max(1, width));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(x1, y1, x2, y2);
}

// Four one-pixel edges, so that the outline lies on the same device pixels as a
// filled rectangle of the same place at every scale.
void Surface::DrawFrame(int left, int top, int right, int bottom, Rgb color) {
    // `right` and `bottom` lie just outside the frame: from 10 to 20, the last column drawn is 19.
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    FillRect(left, top, w, 1, color);
    FillRect(left, bottom - 1, w, 1, color);
    FillRect(left, top, 1, h, color);
    FillRect(right - 1, top, 1, h, color);
}

void Surface::DrawText(int x, int y, std::string_view text, const FontSpec& font,
                       const TextStyle& style) {
    DrawTextIn(x, y, text, font, style, std::nullopt);
}

void Surface::DrawTextClipped(int x, int y, std::string_view text, const FontSpec& font,
                              const TextStyle& style, QRect clip) {
    DrawTextIn(x, y, text, font, style, clip);
}

// drawStaticText takes the top of the laid-out line, while the font's ascent sets the wanted
// baseline, so the difference is added to y. With y = 100, ascent 12 and line_ascent 14.5, the
// text is drawn at 97.5 and its baseline falls on 112.
void Surface::DrawTextIn(int x, int y, std::string_view text, const FontSpec& font,
                         const TextStyle& style, std::optional<QRect> clip) {
    const LaidOutText& laid = LaidOut(text, font, scale_);
    // The background covers the cell as asked for, which the old layout relied on.
    if (style.background) FillRect(x, y, laid.advance, laid.cell, *style.background);
    // Opened after the fill, which writes to the image's rows directly and not through a painter.
    QPainter p(&image_);
    if (clip) p.setClipRect(*clip);
    p.setFont(laid.font);
    p.setPen(ToQColor(style.color));
    // The old text calls placed the top of the character cell at y.
    p.drawStaticText(QPointF(x, y + laid.ascent - laid.line_ascent), laid.text);
}

// Measures in logical pixels, whatever the scale, and bypasses the remembered layouts.
int Surface::TextWidth(std::string_view text, const FontSpec& font) {
    return QFontMetrics(MakeFont(font)).horizontalAdvance(ToQString(text));
}

Rgb Surface::PixelAt(int x, int y) const {
    // Samples the centre of the logical pixel: x = 1 at scale 1.5 gives 2.25, so device pixel 2.
    // Rounding down, not towards zero, keeps x = -1 outside the image, where the answer is black.
    const int dx = int(std::floor((x + 0.5) * scale_)), dy = int(std::floor((y + 0.5) * scale_));
    if (!image_.valid(dx, dy)) return kBlack;
    return FromPixel(image_.pixel(dx, dy));
}

}  // namespace zanfaro::platform
