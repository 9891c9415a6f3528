#pragma once
// Shared drawing helpers: fonts loaded from known files, text as outlines, and the
// split of a drawing with coverage into a colour picture and its mask.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace zanfaro::art {

// The typefaces the pictures use; each is one fixed TrueType file.
enum class Face { Sans, SansBold, SansNarrowBold, Serif, SerifBold, SerifBoldItalic };

// Registers the font files; false (and a message on stderr) when one is missing.
bool loadFaces();

// Text as an outline path with its baseline origin at (0,0); drawing outlines instead
// of glyphs keeps the result free of hinting and glyph-cache differences.
QPainterPath textPath(const QString& text, Face face, double pixelSize);

// The same path moved so that its ink box is centred on `centre`.
QPainterPath centredText(const QString& text, Face face, double pixelSize, QPointF centre);

// The scale every picture is drawn at: 1 for bmp4/, 2 for its twice-size set. A
// picture of w x h logical pixels then has w * scale by h * scale pixels, and its
// devicePixelRatio makes painters draw on it in logical coordinates.
void setPictureScale(int scale);
int pictureScale();

// A blank picture of w x h logical pixels at the picture scale, uninitialised.
QImage canvasImage(int w, int h, QImage::Format format = QImage::Format_ARGB32_Premultiplied);
// A picture brought to w x h logical pixels (smoothly), and a logical piece of one.
QImage scaledLogical(const QImage& image, int w, int h);
QImage copyLogical(const QImage& image, int x, int y, int w, int h);

// A blank picture of the given size filled with one colour, and a painter on it with
// antialiasing switched on.
QImage filledImage(int w, int h, QColor fill);
void prepare(QPainter& p);

// A picture drawn for transparent blitting: `colour` is black wherever `mask` is white.
struct MaskedPicture {
    QImage colour;
    QImage mask;
};

// The mask of a drawing with coverage (alpha): opaque where alpha is at least half.
QImage maskFromAlpha(const QImage& argb);

// The colour picture of `argb` for `mask`: black where the mask is white, elsewhere the
// drawing blended over `under`, the colour it is expected to be shown on.
QImage colourForMask(const QImage& argb, const QImage& mask, QColor under);

// Both at once, the mask taken from the drawing itself.
MaskedPicture splitByAlpha(const QImage& argb, QColor under);

}  // namespace zanfaro::art
