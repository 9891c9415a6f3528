#pragma once
// A widget that shows a window's own pixels, as the old window device context
// held them. The program draws into an off-screen Surface and copies it here; what
// the old code drew "directly on the window" is drawn on screen() and flushed.

#include <QRect>
#include <QWidget>
#include <functional>

#include "platform/surface.h"

namespace zanfaro::platform {

// The client area of a window of fixed size.
class WindowSurface : public QWidget {
    Q_OBJECT
  public:
    explicit WindowSurface(QWidget* parent = nullptr, int w = Surface::kTableWidth,
                           int h = Surface::kTableHeight);

    // Called when the system asks the window to repaint (expose, resize, update()):
    // the program composes its off-screen picture and calls CopyFrom. Unset = the
    // last pixels are shown again.
    void SetPaintHandler(std::function<void()> handler) { on_paint_ = std::move(handler); }

    // Copies the rectangle `r` of `src` (same place) to the window and shows it at
    // once (a synchronous repaint), as the old block transfer to the window did.
    void CopyFrom(const Surface& src, QRect r);
    // The whole of `src`.
    void CopyFrom(const Surface& src);

    // The window's pixels, for drawing directly on the window; call Flush afterwards.
    Surface& screen() { return screen_; }
    // Shows the window pixels of `r` now, without waiting for the event loop.
    void Flush(QRect r);
    void Flush();

    // Mouse and key events reach these when set (window coordinates, Qt key codes);
    // any may be left unset.
    std::function<void(int x, int y, Qt::MouseButton)> on_mouse_down;
    std::function<void(int x, int y, Qt::MouseButton)> on_mouse_up;
    std::function<void(int x, int y)> on_mouse_move;
    std::function<void(int key, const QString& text)> on_key_down;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Surface screen_;
    std::function<void()> on_paint_;
    bool in_paint_ = false;
    bool flushing_ = false;
};

}  // namespace zanfaro::platform
