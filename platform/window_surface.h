#pragma once
// A widget that shows a window's own pixels, as the old window device context
// held them. The program draws into an off-screen Surface and copies it here; what
// the old code drew "directly on the window" is drawn on screen() and flushed.
//
// The window keeps the logical size it was made with (640 x 480 for the table) as
// its coordinate space, whatever its real size: it can be resized, and the picture
// is then scaled with its shape kept, centred, the margins filled with one colour.
// Everything is drawn at the window's device resolution: the surfaces that follow
// the window's scale are drawn at that many device pixels per logical pixel, and
// pointer positions are given back in logical coordinates.
//
// A window with a paint handler keeps no pixels of its own: what is copied from a
// surface it follows is drawn straight from that surface, whose pixels the
// window's backing store then holds, and every other repaint composes anew. Own
// pixels are made only for what cannot be drawn again: surfaces it does not
// follow, a window without a handler, and drawing directly on the window.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/surface.h"

namespace zanfaro::platform {

// A picture drawn over the window's picture at each repaint, its top-left corner at a
// logical point that may fall between pixels; the picture's devicePixelRatio gives its
// logical size, so one made at the window's scale is drawn pixel for pixel.
struct OverlayPiece {
    QImage image;
    QPointF at;
};

// The client area of a window drawn in a fixed logical coordinate space.
class WindowSurface : public QWidget {
    Q_OBJECT
  public:
    explicit WindowSurface(QWidget* parent = nullptr, int w = Surface::kTableWidth,
                           int h = Surface::kTableHeight);

    // Called when the system asks the window to repaint (expose, resize, a new
    // scale, update()): the program composes its off-screen picture and calls
    // CopyFrom. Unset = the last pixels are shown again.
    void SetPaintHandler(std::function<void()> handler) { on_paint_ = std::move(handler); }

    // `s` is drawn at this window's scale from now on, and set to each new scale
    // before the repaint that follows a resize. It must outlive the window.
    void FollowScale(Surface& s);
    // Device pixels per logical pixel of the picture as shown now.
    double scale() const { return scale_; }
    // The colour of the window around the picture when their shapes differ.
    void SetMarginColor(Rgb color) { margin_ = color; }
    // The logical point under a position of the widget; nothing in the margins.
    std::optional<QPoint> ToLogical(QPointF widget_pos) const;
    // The widget rectangle that shows the logical rectangle `r` (rounded outwards).
    QRect ToWidget(QRect r) const;

    // Copies the rectangle `r` of `src` (same place) to the window and shows it at
    // once (a synchronous repaint), as the old block transfer to the window did.
    // From a followed surface of a window with a paint handler the pixels go
    // straight to the screen; a repaint that takes in other parts of the window
    // shows those parts of `src` too.
    void CopyFrom(const Surface& src, QRect r);
    // The whole of `src`.
    void CopyFrom(const Surface& src);
    // Pictures shown over whatever the window shows, in order, until replaced; none = the
    // window's own picture alone. Shown at once; the picture below is not drawn again.
    void SetOverlay(std::vector<OverlayPiece> pieces);
    const std::vector<OverlayPiece>& overlay() const { return overlay_; }

    // The window's pixels, for drawing directly on the window; call Flush afterwards.
    // Made on first use from what the window shows.
    Surface& screen();
    // Shows the window pixels of `r` now, without waiting for the event loop.
    void Flush(QRect r);
    void Flush();

    // Mouse and key events reach these when set (logical coordinates, Qt key codes);
    // any may be left unset. Pointer events over the margins are not passed on.
    std::function<void(int x, int y, Qt::MouseButton)> on_mouse_down;
    std::function<void(int x, int y, Qt::MouseButton)> on_mouse_up;
    std::function<void(int x, int y)> on_mouse_move;
    std::function<void(int key, const QString& text)> on_key_down;

    QSize sizeHint() const override { return logical_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Works out the scale and place of the picture for the widget's size and
    // device pixel ratio; true when the scale changed (everything must be redrawn).
    bool Place();
    void Pointer(QMouseEvent* event, const std::function<void(int, int)>& to);
    bool DrawsStraightFrom(const Surface& src) const;
    // The device rectangle of the picture (offset included) an overlay piece covers.
    QRectF OverlayDeviceRect(const OverlayPiece& piece) const;
    // The picture as shown, in device pixels.
    QSize DeviceSize() const;

    QSize logical_;
    double scale_ = 1.0;
    std::unique_ptr<Surface> own_;    // the window's own pixels, when it needs them
    const Surface* shown_ = nullptr;  // what the picture is drawn from: a follower or own_
    std::vector<Surface*> followers_;
    QPoint offset_;  // device pixels from the widget's corner to the picture's
    Rgb margin_ = kBlack;
    std::vector<OverlayPiece> overlay_;
    std::function<void()> on_paint_;
    bool in_paint_ = false;
    bool flushing_ = false;
};

}  // namespace zanfaro::platform
