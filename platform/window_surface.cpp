/*
 * Shows a picture of fixed logical size, scaled and centred in a widget, and converts between
 * logical units, device pixels and Qt's widget units (device pixels divided by the device pixel
 * ratio). CopyFrom either points shown_ at a followed surface or copies into own_, then repaints
 * synchronously through Flush. paintEvent places the picture again, has the handler compose it
 * unless a flush asked for the repaint, and draws margins, picture and overlay. Once own_ exists,
 * shown_ stays on it.
 */
#include "platform/window_surface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace zanfaro::platform {
namespace {

// Below this a table is too small to read or hit.
constexpr int kMinimumDivisor = 2;

}  // namespace

WindowSurface::WindowSurface(QWidget* parent, int w, int h) : QWidget(parent), logical_(w, h) {
    setMinimumSize(w / kMinimumDivisor, h / kMinimumDivisor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(w, h);
    // Qt no longer erases the background, so paintEvent must cover the margins as well as the
    // picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void WindowSurface::FollowScale(Surface& s) {
    followers_.push_back(&s);
    s.SetScale(scale_);
}

QSize WindowSurface::DeviceSize() const {
    return ScaledRect(0, 0, logical_.width(), logical_.height(), scale_).size();
}

// Needs a handler that can compose again, and no other surface on show: a second followed surface
// would replace the first one's picture, so it is copied into own pixels instead.
bool WindowSurface::DrawsStraightFrom(const Surface& src) const {
    return !own_ && on_paint_ && (!shown_ || shown_ == &src) &&
           std::find(followers_.begin(), followers_.end(), &src) != followers_.end();
}

Surface& WindowSurface::screen() {
    if (!own_) {
        own_ = std::make_unique<Surface>(logical_.width(), logical_.height(), scale_);
        // Carries over what the window shows, so that drawing or copying a part leaves the rest of
        // the picture in place.
        if (shown_) own_->CopyFrom(*shown_, 0, 0, 0, 0, logical_.width(), logical_.height());
        shown_ = own_.get();
    }
    return *own_;
}

bool WindowSurface::Place() {
    const double ratio = devicePixelRatioF();
    const double dw = width() * ratio, dh = height() * ratio;
    // The smaller ratio keeps the shape: 640 x 480 in 1000 x 600 device pixels gives min(1.5625,
    // 1.25) = 1.25, a picture of 800 x 600 with offset (100, 0).
    const double fit = std::min(dw / logical_.width(), dh / logical_.height());
    // A widget with no width or height gives 0; the scale must stay positive because ToLogical
    // divides by it.
    const double scale = fit > 0 ? fit : ratio;
    const bool changed = std::abs(scale - scale_) > 1e-9;
    if (changed) {
        scale_ = scale;
        if (own_) own_->SetScale(scale);
        for (Surface* s : followers_) s->SetScale(scale);
    }
    const QSize shown = DeviceSize();
    offset_ = QPoint(int(dw - shown.width()) / 2, int(dh - shown.height()) / 2);
    return changed;
}

std::optional<QPoint> WindowSurface::ToLogical(QPointF widget_pos) const {
    const double ratio = devicePixelRatioF(), s = scale_;
    // A cast alone rounds towards zero, so a point at -0.5 in the margin would count as column 0.
    const int x = int(std::floor((widget_pos.x() * ratio - offset_.x()) / s));
    const int y = int(std::floor((widget_pos.y() * ratio - offset_.y()) / s));
    if (x < 0 || y < 0 || x >= logical_.width() || y >= logical_.height()) return std::nullopt;
    return QPoint(x, y);
}

QRect WindowSurface::ToWidget(QRect r) const {
    const double ratio = devicePixelRatioF();
    const QRect d = ScaledRect(r.x(), r.y(), r.width(), r.height(), scale_).translated(offset_);
    const int left = int(std::floor(d.left() / ratio)), top = int(std::floor(d.top() / ratio));
    // QRect::right() is the last column inside, hence the + 1. At ratio 2, device columns 3 to 6
    // become widget columns 1 up to 4, exclusive.
    const int right = int(std::ceil((d.right() + 1) / ratio));
    const int bottom = int(std::ceil((d.bottom() + 1) / ratio));
    return QRect(left, top, right - left, bottom - top);
}

void WindowSurface::CopyFrom(const Surface& src, QRect r) {
    r = r.intersected(QRect(QPoint(0, 0), logical_));
    if (r.isEmpty()) return;
    if (DrawsStraightFrom(src))
        shown_ = &src;
    else
        screen().CopyFrom(src, r.x(), r.y(), r.x(), r.y(), r.width(), r.height());
    // Inside a repaint the pixels are shown when the paint handler returns.
    if (!in_paint_) Flush(r);
}

void WindowSurface::CopyFrom(const Surface& src) {
    CopyFrom(src, QRect(QPoint(0, 0), logical_));
}

QRectF WindowSurface::OverlayDeviceRect(const OverlayPiece& piece) const {
    const double own = piece.image.devicePixelRatio() > 0 ? piece.image.devicePixelRatio() : 1;
    // Whole device pixels: a picture made at this scale lands on the pixel grid, crisp.
    return QRectF(offset_.x() + std::round(piece.at.x() * scale_),
                  offset_.y() + std::round(piece.at.y() * scale_),
                  std::round(piece.image.width() * scale_ / own),
                  std::round(piece.image.height() * scale_ / own));
}

void WindowSurface::SetOverlay(std::vector<OverlayPiece> pieces) {
    // Joins the old and new places of the pieces, so the area they leave is repainted too.
    QRectF changed;
    for (const OverlayPiece& p : overlay_) changed |= OverlayDeviceRect(p);
    overlay_ = std::move(pieces);
    for (const OverlayPiece& p : overlay_) changed |= OverlayDeviceRect(p);
    if (changed.isEmpty() || in_paint_ || !isVisible()) return;
    const double ratio = devicePixelRatioF();
    // The position is rounded down separately from the size, so the far edge could fall short:
    // left 1.5 and width 2 end at 3.5, but 1 + 2 is 3. The extra 2 covers it.
    const QRect widget(
        int(std::floor(changed.left() / ratio)), int(std::floor(changed.top() / ratio)),
        int(std::ceil(changed.width() / ratio)) + 2, int(std::ceil(changed.height() / ratio)) + 2);
    // Tells paintEvent not to call the handler, since only the overlay has changed.
    flushing_ = true;
    repaint(widget);
    flushing_ = false;
}

void WindowSurface::Flush(QRect r) {
    if (in_paint_ || !isVisible()) return;
    flushing_ = true;
    repaint(ToWidget(r));
    flushing_ = false;
}

void WindowSurface::Flush() {
    Flush(QRect(QPoint(0, 0), logical_));
}

void WindowSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
    update();
}

void WindowSurface::paintEvent(QPaintEvent* event) {
    // A new screen may bring a new device pixel ratio without a resize.
    const bool rescaled = Place();
    // A flush shows pixels that are already composed, but after a change of scale the handler must
    // compose them again at the new one. in_paint_ stops the handler's own CopyFrom calls from
    // repainting inside this repaint.
    if ((rescaled || !flushing_) && on_paint_ && !in_paint_) {
        in_paint_ = true;
        on_paint_();
        in_paint_ = false;
    }
    const double ratio = devicePixelRatioF();
    const QSize shown = DeviceSize();
    const QRectF target(offset_.x() / ratio, offset_.y() / ratio, shown.width() / ratio,
                        shown.height() / ratio);
    QPainter p(this);
    const QRegion margins = QRegion(event->rect()).subtracted(QRegion(target.toAlignedRect()));
    for (const QRect& m : margins) p.fillRect(m, QColor(margin_.r, margin_.g, margin_.b));
    // Nothing copied yet: black, as a new window's pixels were.
    if (!shown_)
        p.fillRect(target, Qt::black);
    else
        p.drawImage(target, shown_->image(), QRectF(shown_->image().rect()));
    if (overlay_.empty()) return;
    // Keeps pieces that reach past the picture's edge out of the margins.
    p.setClipRect(target);
    for (const OverlayPiece& piece : overlay_) {
        const QRectF d = OverlayDeviceRect(piece);
        p.drawImage(QRectF(d.x() / ratio, d.y() / ratio, d.width() / ratio, d.height() / ratio),
                    piece.image, QRectF(piece.image.rect()));
    }
}

void WindowSurface::Pointer(QMouseEvent* event, const std::function<void(int, int)>& to) {
    if (std::optional<QPoint> at = ToLogical(event->position())) to(at->x(), at->y());
}

void WindowSurface::mousePressEvent(QMouseEvent* event) {
    if (on_mouse_down) Pointer(event, [&](int x, int y) { on_mouse_down(x, y, event->button()); });
}

// A release over the margins is dropped, so a handler can see a press without its release.
void WindowSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (on_mouse_up) Pointer(event, [&](int x, int y) { on_mouse_up(x, y, event->button()); });
}

void WindowSurface::mouseMoveEvent(QMouseEvent* event) {
    if (on_mouse_move) Pointer(event, [&](int x, int y) { on_mouse_move(x, y); });
}

void WindowSurface::keyPressEvent(QKeyEvent* event) {
    if (on_key_down)
        on_key_down(event->key(), event->text());
    else
        QWidget::keyPressEvent(event);
}

}  // namespace zanfaro::platform
