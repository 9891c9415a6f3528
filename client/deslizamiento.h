#pragma once
// Cards that glide across the table: a short overlay over what the window already shows.
// The table's picture holds the end of each step at once; a glide only draws the moving
// cards (and the pieces of table they have not reached yet) over it for a moment, at the
// screen's refresh rate, and never holds up anything: the next step cuts it short.

#include <QElapsedTimer>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/window_surface.h"

/// How long a glide takes for each "Movimiento de las cartas" (0 = none).
inline constexpr int kMsDeslizNormal = 180;
inline constexpr int kMsDeslizRapido = 90;
int MsDeslizamiento(int movimiento);

/// One moving picture: from `desde` to `hasta` (top-left corners, logical pixels), moving
/// during the fraction [empieza, acaba] of the glide, and still before.
struct PiezaMovil {
    QImage imagen;
    QPointF desde, hasta;
    double empieza = 0, acaba = 1;
};

/// Runs one glide at a time and shows its frames through `mostrar`.
class TDeslizamiento {
  public:
    using Mostrador = std::function<void(std::vector<zanfaro::platform::OverlayPiece>)>;
    explicit TDeslizamiento(Mostrador mostrar);

    /// Starts a glide of `ms` (none when 0 or less), cutting short the one that ran. `fijas`
    /// stay still under the moving pieces for the whole glide (the place a card will land
    /// on, as it was before). The first frame is shown at once.
    void Empezar(int ms, std::vector<zanfaro::platform::OverlayPiece> fijas,
                 std::vector<PiezaMovil> moviles);
    /// Ends the glide at once: the table alone is shown again.
    void Cortar();
    bool Activo() const { return ms_ > 0; }
    /// The frame of the moment now; the last one ends the glide. The glide's time runs from
    /// its first step.
    void Paso();

    /// Milliseconds from any fixed moment; a test may set its own clock.
    std::function<qint64()> reloj;

  private:
    void Mostrar(double t);  ///< the frame at fraction t of the way
    Mostrador mostrar_;
    QTimer timer_;
    QElapsedTimer desdeInicio_;
    qint64 inicio_ = 0;
    int ms_ = 0;
    std::vector<zanfaro::platform::OverlayPiece> fijas_;
    std::vector<PiezaMovil> moviles_;
};
