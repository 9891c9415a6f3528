/*
 * Supplies the fonts, text outlines, scaled canvases and masks that pictures are drawn with. Two
 * static settings are shared: the face table, which loadFaces fills with family names and every
 * text path reads through fontFor, and the picture scale, read afresh on each call. So the faces
 * must be loaded before text is outlined, and the scale set before the first canvas is made, since
 * images of different scales do not fit together. The mask functions work on device pixels,
 * whatever the scale.
 */
#include "tools/art/canvas.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <array>
#include <cstdio>

namespace zanfaro::art {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/liberation/";

struct FaceFile {
    const char* file;
    QString family;
};

// The rows must keep the order of the Face enum, because fontFor uses its value as the index.
std::array<FaceFile, 6>& faces() {
    static std::array<FaceFile, 6> table{{
        {"LiberationSans-Regular.ttf", {}},
        {"LiberationSans-Bold.ttf", {}},
        {"LiberationSansNarrow-Bold.ttf", {}},
        {"LiberationSerif-Regular.ttf", {}},
        {"LiberationSerif-Bold.ttf", {}},
        {"LiberationSerif-BoldItalic.ttf", {}},
    }};
    return table;
}

QFont fontFor(Face face, double pixelSize) {
    const auto& entry = faces()[size_t(face)];
    QFont f(entry.family);
    // Qt takes whole pixel sizes, so the size is rounded to the nearest: 12.4 gives 12 and 12.5
    // gives 13.
    f.setPixelSize(int(pixelSize + 0.5));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    f.setKerning(true);
    const bool bold = face == Face::SansBold || face == Face::SansNarrowBold ||
                      face == Face::SerifBold || face == Face::SerifBoldItalic;
    f.setBold(bold);
    f.setItalic(face == Face::SerifBoldItalic);
    if (face == Face::SansNarrowBold) f.setStretch(QFont::Unstretched);
    return f;
}

}  // namespace

bool loadFaces() {
    for (auto& entry : faces()) {
        const int id = QFontDatabase::addApplicationFont(QString(kFontDir) + entry.file);
        const QStringList families =
            id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        // The first failure ends the loading, leaving this face and the ones after it without a
        // family name.
        if (families.isEmpty()) {
            std::fprintf(stderr, "zfr4art: cannot load font %s%s\n", kFontDir, entry.file);
            return false;
        }
        entry.family = families.front();
    }
    return true;
}

QPainterPath textPath(const QString& text, Face face, double pixelSize) {
    QPainterPath path;
    path.addText(0, 0, fontFor(face, pixelSize), text);
    return path;
}

// The shift is taken from the outline's bounding box, not the baseline: a box from (2, -20) to
// (12, 0) has its middle at (7, -10), so centring on (50, 34) moves the path by (43, 44).
QPainterPath centredText(const QString& text, Face face, double pixelSize, QPointF centre) {
    QPainterPath path = textPath(text, face, pixelSize);
    const QRectF box = path.boundingRect();
    return path.translated(centre - box.center());
}

namespace {
int& scaleSetting() {
    static int scale = 1;
    return scale;
}
}  // namespace

void setPictureScale(int scale) {
    scaleSetting() = scale < 1 ? 1 : scale;
}

int pictureScale() {
    return scaleSetting();
}

QImage canvasImage(int w, int h, QImage::Format format) {
    const int s = pictureScale();
    QImage img(w * s, h * s, format);
    img.setDevicePixelRatio(s);
    return img;
}

QImage scaledLogical(const QImage& image, int w, int h) {
    const int s = pictureScale();
    QImage out = image.scaled(w * s, h * s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(s);
    return out;
}

// The source must have been made at the current scale: at 2, x = 10 and w = 20 take pixel columns
// 20 to 59.
QImage copyLogical(const QImage& image, int x, int y, int w, int h) {
    const int s = pictureScale();
    QImage out = image.copy(x * s, y * s, w * s, h * s);
    out.setDevicePixelRatio(s);
    return out;
}

QImage filledImage(int w, int h, QColor fill) {
    QImage img = canvasImage(w, h);
    img.fill(fill);
    return img;
}

void prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QImage maskFromAlpha(const QImage& argb) {
    // A known 32-bit layout is needed for reading the rows as QRgb below.
    const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
    QImage mask(src.size(), QImage::Format_RGB32);
    mask.setDevicePixelRatio(argb.devicePixelRatio());
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
            out[x] = qAlpha(in[x]) >= 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return mask;
}

QImage colourForMask(const QImage& argb, const QImage& mask, QColor under) {
    QImage shown(argb.size(), QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(argb.devicePixelRatio());
    shown.fill(under);
    {
        // The inner block ends the painter before the picture is converted, so no painting is
        // still active on it.
        QPainter p(&shown);
        p.drawImage(0, 0, argb);
    }
    QImage colour = shown.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < colour.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(colour.scanLine(y));
        // The mask must be as large as the drawing and 32 bits per pixel; being black and white,
        // its red channel alone decides.
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < colour.width(); ++x)
            if (qRed(m[x]) != 0) out[x] = qRgb(0, 0, 0);
    }
    return colour;
}

MaskedPicture splitByAlpha(const QImage& argb, QColor under) {
    MaskedPicture pic;
    pic.mask = maskFromAlpha(argb);
    pic.colour = colourForMask(argb, pic.mask, under);
    return pic;
}

}  // namespace zanfaro::art
