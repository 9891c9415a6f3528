/*
 * Works out the top-left corner from the screen's size and the window's current size, so the
 * window needs its final size beforehand.
 */
#include "platform/screen_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zanfaro::platform {

void CenterOnScreen(QWidget* window) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !window) return;
    const QSize s = screen->size();
    const int top = s.height() < window->height() ? 0 : s.height() / 2 - window->height() / 2;
    window->move(s.width() / 2 - window->width() / 2, top);
}

}  // namespace zanfaro::platform
