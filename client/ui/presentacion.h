#pragma once
// The title screen the client shows from window setup until the first click.

#include <QColor>

// The drawing operations of the table window that the title screen uses. The
// window implements them over its off-screen picture (memDC), so that a missing
// picture goes through the window's own fatal path.
class LienzoPresentacion {
  public:
    virtual ~LienzoPresentacion() = default;
    // Draws a picture file unscaled at (x,y), at most w x h of it.
    virtual void Dibujar(const char* fichero, int x, int y, int w, int h) = 0;
    // Draws built-in picture `resid` transparently through built-in mask `residmono`.
    virtual void DibujarTpte(int resid, int residmono, int x, int y, int w, int h) = 0;
    // Large lettering on a framed felt panel, character `cual` in `colorletra`.
    virtual void EscribirResaltada(int x, int y, const char* texto, int longd, QColor colortexto,
                                   QColor colorletra, int cual) = 0;
    // Plays a sound under an option category (107..110); `como` 0 sync, 1 async.
    virtual void Sonar(const char* fichero, int como, int que) = 0;
    // Copies the whole off-screen picture to the window.
    virtual void CopiarAVentana() = 0;
};

// State and steps of the title animation. The window owns one, calls
// CambiarPantalla from its timer-50 handler and DibujarPantallaPresentacion
// from its repaint in phases 0 and 10 and from the click that leaves phase 0.
class TPresentacion {
  public:
    static constexpr int kTimerId = 50;
    static constexpr int kIntervaloInicial = 250;  // ms, armed at window setup

    // One animation step. Returns the new interval of timer 50 in ms, or 0 when
    // the timer keeps its current interval.
    int CambiarPantalla(LienzoPresentacion& lienzo);
    // The complete still screen (no invitation line), as a repaint shows it.
    void DibujarPantallaPresentacion(LienzoPresentacion& lienzo) const;

    int EstadoPresentacion = 0;  // animation step; grows to 24, then cycles 17..24
    int cualresalta = 0;         // highlighted letter (0..20) of the invitation line
};
