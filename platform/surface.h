#pragma once
// The off-screen drawing surface: a picture in memory (640 x 480 for the table)
// with the drawing operations the windows use. Everything is drawn here first and
// then copied to a window (see window_surface.h).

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

// A memory drawing surface of fixed size (Format_RGB32).
class Surface {
  public:
    static constexpr int kTableWidth = 640;
    static constexpr int kTableHeight = 480;

    // A surface of w x h, filled with black (as a new memory bitmap was).
    explicit Surface(int w = kTableWidth, int h = kTableHeight);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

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

    // The same three operations with pictures already in memory (built-in pictures).
    void DrawImage(const QImage& picture, int x, int y, int w, int h);
    void DrawImageStretch(const QImage& picture, int x, int y, int w, int h);
    void DrawImageTransparent(const QImage& picture, const QImage& mask, int x, int y, int w,
                              int h);

    // Copies a w x h block of another surface (sx, sy) to (x, y) here.
    void CopyFrom(const Surface& src, int sx, int sy, int x, int y, int w, int h);

    // Fills (x, y) w x h with a colour.
    void FillRect(int x, int y, int w, int h, Rgb color);
    // Fills the rectangle from (left, top) to (right, bottom), the right and bottom
    // edges excluded, as the old FillRect with a RECT did.
    void FillRectEdges(int left, int top, int right, int bottom, Rgb color);
    // A line from (x1, y1) to (x2, y2) in a pen of `width` pixels.
    void DrawLine(int x1, int y1, int x2, int y2, Rgb color, int width = 1);
    // A rectangle outline from (left, top) to (right, bottom) in a one-pixel pen.
    void DrawFrame(int left, int top, int right, int bottom, Rgb color);
    // Writes `text` (UTF-8 or Latin-1) with its cell's top-left corner at (x, y).
    void DrawText(int x, int y, std::string_view text, const FontSpec& font,
                  const TextStyle& style);
    // The width in pixels `text` takes in `font`.
    static int TextWidth(std::string_view text, const FontSpec& font);

    // The colour of one pixel (for tests and colour picking).
    Rgb PixelAt(int x, int y) const;

  private:
    QImage image_;
};

}  // namespace zanfaro::platform
