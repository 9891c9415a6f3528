#pragma once
// Where the table view's picture goes: the window on the screen.

#include <QRect>

#include "platform/surface.h"

/// The window as the table view uses it.
class TPantalla {
  public:
    virtual ~TPantalla() = default;
    /// Copies the off-screen picture (or only `zona` of it) to the window at once.
    virtual void Copiar(const zanfaro::platform::Surface& s) = 0;
    virtual void Copiar(const zanfaro::platform::Surface& s, const QRect& zona) = 0;
    /// Paints the window again from the event loop, or at once.
    virtual void Actualizar() = 0;
    virtual void Repintar() = 0;
    /// Draws the player's attention to a window that is not the active one.
    virtual void Alertar() = 0;
};
