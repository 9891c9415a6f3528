#pragma once
// Where the table view's picture goes: the window on the screen.

#include <QRect>
#include <vector>

#include "platform/surface.h"
#include "platform/window_surface.h"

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
    /// Pictures shown over the window's picture (a card on its way), none to take them away.
    virtual void Superponer(std::vector<zanfaro::platform::OverlayPiece> /*piezas*/) {}
    /// Draws the player's attention to a window that is not the active one.
    virtual void Alertar() = 0;
};
