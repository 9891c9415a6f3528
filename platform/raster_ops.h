#pragma once
// The block transfers of the old drawing surface, done on RGB32 pixels. A source
// may also be a one-bit mask (see Compacted), read a row at a time.

#include <QImage>

namespace zanfaro::platform {

// The raster operation of one block transfer.
enum class RasterOp { Copy, And, Or };

// Combines the w x h of `src` from `from` (its top-left corner by default) into
// `dst` at (x, y) with `op`, pixel by pixel on the RGB bits; clipped to both images.
// Works on device pixels, whatever the images' devicePixelRatio.
void BlitRop(QImage& dst, int x, int y, int w, int h, const QImage& src, RasterOp op,
             QPoint from = {});

// A transparent picture: `mask` (white where the background shows, black where the
// picture is opaque) is ANDed in, then `picture` (black where the background shows)
// ORed in, both unscaled at (x, y), at most w x h. Missing (null) images draw nothing.
void BlitTransparent(QImage& dst, int x, int y, int w, int h, const QImage& picture,
                     const QImage& mask);

// Converts a picture to Format_RGB32 (what the blits work on); a null image stays null.
QImage ToRgb32(const QImage& image);

// An RGB32 picture in the form it is kept in: one bit a pixel when all its pixels
// are pure black or white (a mask, read a row at a time by the blits), else as it
// is, RGB32, the form it is drawn in, so that drawing it converts nothing. Other
// formats are left as they are.
QImage Compacted(QImage rgb32);

}  // namespace zanfaro::platform
