#include "platform/surface.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/picture_files.h"
#include "platform/raster_ops.h"
#include "platform/text.h"

namespace zanfaro::platform {
namespace {

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Transparent pairs are scaled nearest-pixel: masks stay pure black and white and
// the picture's black stays black, so the AND/OR pair still lines up. Plain
// pictures are scaled smoothly: a card shrunk to a hand slot keeps its thin frame.
QImage Scaled(const QImage& picture, int w, int h, bool smooth = false) {
    if (picture.isNull() || w <= 0 || h <= 0) return {};
    return picture
        .scaled(w, h, Qt::IgnoreAspectRatio,
                smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

Surface::Surface(int w, int h) : image_(w, h, QImage::Format_RGB32) {
    image_.fill(0xFF000000u);
}

bool Surface::DrawPicture(std::string_view file, int x, int y, int w, int h) {
    const QImage picture = LoadPicture(file);
    if (picture.isNull()) return false;
    DrawImage(picture, x, y, w, h);
    return true;
}

bool Surface::DrawPictureStretch(std::string_view file, int x, int y, int w, int h) {
    const QImage picture = LoadPicture(file);
    if (picture.isNull()) return false;
    DrawImageStretch(picture, x, y, w, h);
    return true;
}

bool Surface::DrawTransparent(std::string_view picture, std::string_view mask, int x, int y, int w,
                              int h) {
    const QImage p = LoadPicture(picture), m = LoadPicture(mask);
    if (p.isNull() || m.isNull()) return false;
    DrawImageTransparent(p, m, x, y, w, h);
    return true;
}

bool Surface::DrawTransparentStretch(std::string_view picture, std::string_view mask, int x, int y,
                                     int w, int h) {
    const QImage p = LoadPicture(picture), m = LoadPicture(mask);
    if (p.isNull() || m.isNull()) return false;
    DrawImageTransparent(Scaled(p, w, h), Scaled(m, w, h), x, y, w, h);
    return true;
}

void Surface::DrawImage(const QImage& picture, int x, int y, int w, int h) {
    BlitRop(image_, x, y, w, h, picture, RasterOp::Copy);
}

void Surface::DrawImageStretch(const QImage& picture, int x, int y, int w, int h) {
    BlitRop(image_, x, y, w, h, Scaled(picture, w, h, true), RasterOp::Copy);
}

void Surface::DrawImageTransparent(const QImage& picture, const QImage& mask, int x, int y, int w,
                                   int h) {
    BlitTransparent(image_, x, y, w, h, picture, mask);
}

void Surface::CopyFrom(const Surface& src, int sx, int sy, int x, int y, int w, int h) {
    BlitRop(image_, x, y, w, h, src.image_.copy(sx, sy, w, h), RasterOp::Copy);
}

void Surface::FillRect(int x, int y, int w, int h, Rgb color) {
    if (w <= 0 || h <= 0) return;
    QPainter p(&image_);
    p.fillRect(QRect(x, y, w, h), ToQColor(color));
}

void Surface::FillRectEdges(int left, int top, int right, int bottom, Rgb color) {
    FillRect(left, top, right - left, bottom - top, color);
}

void Surface::DrawLine(int x1, int y1, int x2, int y2, Rgb color, int width) {
    QPainter p(&image_);
    QPen pen(ToQColor(color));
    pen.setWidth(std::max(1, width));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(x1, y1, x2, y2);
}

void Surface::DrawFrame(int left, int top, int right, int bottom, Rgb color) {
    QPainter p(&image_);
    p.setPen(ToQColor(color));
    p.setBrush(Qt::NoBrush);
    p.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void Surface::DrawText(int x, int y, std::string_view text, const FontSpec& font,
                       const TextStyle& style) {
    const QString qtext = ToQString(text);
    const QFont qfont = MakeFont(font);
    const QFontMetrics metrics(qfont);
    QPainter p(&image_);
    // The background covers the cell as asked for, which the old layout relied on.
    const int cell = font.height > 0 ? font.height : metrics.height();
    if (style.background)
        p.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), cell),
                   ToQColor(*style.background));
    p.setFont(qfont);
    p.setPen(ToQColor(style.color));
    // The old text calls placed the top of the character cell at y.
    p.drawText(x, y + metrics.ascent(), qtext);
}

int Surface::TextWidth(std::string_view text, const FontSpec& font) {
    return QFontMetrics(MakeFont(font)).horizontalAdvance(ToQString(text));
}

Rgb Surface::PixelAt(int x, int y) const {
    if (!image_.valid(x, y)) return kBlack;
    return FromPixel(image_.pixel(x, y));
}

}  // namespace zanfaro::platform
