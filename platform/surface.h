#pragma once
// The off-screen drawing surface: a picture in memory (640 x 480 for the table)
// with the drawing operations the windows use. Everything is drawn here first and
// then copied to a window (see window_surface.h).
//
// Coordinates are logical pixels. A surface drawn at a scale above one holds
// width() * scale() by height() * scale() device pixels: pictures come from the set
// that fits the scale, and text and lines are drawn at the full resolution.

#include <QImage>
#include <QRect>
#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/fonts.h"

namespace zanfaro::platform {

// How text is written: its colour and, when `background` is set, the opaque cell
// background behind it (the old OPAQUE mode); unset = transparent background.
struct TextStyle {
    Rgb color = kBlack;
    std::optional<Rgb> background;
};

// The device pixels the logical rectangle (x, y) w x h covers at `scale` device
// pixels per logical pixel. Neighbouring rectangles share their edges, so pieces
// drawn side by side leave no gap at any scale.
QRect ScaledRect(int x, int y, int w, int h, double scale);

// A memory drawing surface of fixed logical size (Format_RGB32).
class Surface {
  public:
    static constexpr int kTableWidth = 640;
    static constexpr int kTableHeight = 480;

    // A surface of w x h logical pixels at `scale` device pixels per logical pixel,
    // filled with black (as a new memory bitmap was).
    explicit Surface(int w = kTableWidth, int h = kTableHeight, double scale = 1.0);

    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }
    // Draws at another scale from now on. What the surface holds is resampled to
    // the new size, to be shown until it is drawn again.
    void SetScale(double scale);
    // The device pixels; their devicePixelRatio is scale().
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // The device pixels a logical rectangle covers (see ScaledRect).
    QRect DeviceRect(int x, int y, int w, int h) const { return ScaledRect(x, y, w, h, scale_); }
    QRect DeviceRect(QRect r) const { return DeviceRect(r.x(), r.y(), r.width(), r.height()); }
    // A copy of the logical rectangle, to be drawn back with DrawImage.
    QImage Grab(int x, int y, int w, int h) const;

    // Draws picture file `file` unscaled at (x, y), at most w x h of it (its top-left
    // part). Returns false, drawing nothing, when the file cannot be read.
    bool DrawPicture(std::string_view file, int x, int y, int w, int h);
    // Draws the whole picture file scaled into (x, y) w x h. False when unreadable.
    bool DrawPictureStretch(std::string_view file, int x, int y, int w, int h);
    // Transparent picture: mask ANDed, then picture ORed, unscaled at (x, y) w x h.
    // Draws nothing and returns false when either file cannot be read.
    bool DrawTransparent(std::string_view picture, std::string_view mask, int x, int y, int w,
                         int h);
    // As DrawTransparent, but both files are first scaled to w x h.
    bool DrawTransparentStretch(std::string_view picture, std::string_view mask, int x, int y,
                                int w, int h);

    // The same three operations with pictures already in memory (built-in pictures,
    // grabbed pieces). A picture's devicePixelRatio gives its logical size.
    void DrawImage(const QImage& picture, int x, int y, int w, int h);
    void DrawImageTransparent(const QImage& picture, const QImage& mask, int x, int y, int w,
                              int h);

    // Copies a w x h block of another surface (sx, sy) to (x, y) here.
    void CopyFrom(const Surface& src, int sx, int sy, int x, int y, int w, int h);

    // Fills (x, y) w x h with a colour.
    void FillRect(int x, int y, int w, int h, Rgb color);
    // A line from (x1, y1) to (x2, y2) in a pen of `width` pixels.
    void DrawLine(int x1, int y1, int x2, int y2, Rgb color, int width = 1);
    // A rectangle outline from (left, top) to (right, bottom) in a one-pixel pen.
    void DrawFrame(int left, int top, int right, int bottom, Rgb color);
    // Writes `text` (UTF-8 or Latin-1) with its cell's top-left corner at (x, y).
    void DrawText(int x, int y, std::string_view text, const FontSpec& font,
                  const TextStyle& style);
    // The same, cut at the edges of the logical rectangle `clip`.
    void DrawTextClipped(int x, int y, std::string_view text, const FontSpec& font,
                         const TextStyle& style, QRect clip);
    // The width in pixels `text` takes in `font`.
    static int TextWidth(std::string_view text, const FontSpec& font);

    // The colour of one logical pixel (for tests and colour picking).
    Rgb PixelAt(int x, int y) const;

  private:
    // A picture file at this surface's scale, in its own logical size placed at
    // (x, y), or resampled to `device` pixels. Null when it cannot be read.
    QImage FilePicture(std::string_view file, int x, int y, bool smooth) const;
    QImage FilePictureSized(std::string_view file, QSize device, bool smooth) const;
    // A picture in memory at this surface's scale, in its logical size at (x, y).
    QImage AtMyScale(const QImage& picture, int x, int y, bool smooth) const;
    void DrawTextIn(int x, int y, std::string_view text, const FontSpec& font,
                    const TextStyle& style, std::optional<QRect> clip);

    int width_;
    int height_;
    double scale_;
    QImage image_;
};

}  // namespace zanfaro::platform
