#include "platform/window_surface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zanfaro::platform {

WindowSurface::WindowSurface(QWidget* parent, int w, int h) : QWidget(parent), screen_(w, h) {
    setFixedSize(w, h);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void WindowSurface::CopyFrom(const Surface& src, QRect r) {
    r = r.intersected(QRect(0, 0, screen_.width(), screen_.height()));
    if (r.isEmpty()) return;
    screen_.CopyFrom(src, r.x(), r.y(), r.x(), r.y(), r.width(), r.height());
    // Inside a repaint the pixels are shown when the paint handler returns.
    if (!in_paint_) Flush(r);
}

void WindowSurface::CopyFrom(const Surface& src) {
    CopyFrom(src, rect());
}

void WindowSurface::Flush(QRect r) {
    if (in_paint_ || !isVisible()) return;
    flushing_ = true;
    repaint(r);
    flushing_ = false;
}

void WindowSurface::Flush() {
    Flush(rect());
}

void WindowSurface::paintEvent(QPaintEvent* event) {
    if (!flushing_ && on_paint_ && !in_paint_) {
        in_paint_ = true;
        on_paint_();
        in_paint_ = false;
    }
    QPainter p(this);
    p.drawImage(event->rect(), screen_.image(), event->rect());
}

void WindowSurface::mousePressEvent(QMouseEvent* event) {
    if (on_mouse_down)
        on_mouse_down(event->position().toPoint().x(), event->position().toPoint().y(),
                      event->button());
}

void WindowSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (on_mouse_up)
        on_mouse_up(event->position().toPoint().x(), event->position().toPoint().y(),
                    event->button());
}

void WindowSurface::mouseMoveEvent(QMouseEvent* event) {
    if (on_mouse_move)
        on_mouse_move(event->position().toPoint().x(), event->position().toPoint().y());
}

void WindowSurface::keyPressEvent(QKeyEvent* event) {
    if (on_key_down)
        on_key_down(event->key(), event->text());
    else
        QWidget::keyPressEvent(event);
}

}  // namespace zanfaro::platform
