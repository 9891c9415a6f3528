// The "fuerte" computer level: every choice is scored by dealing the hidden cards many times
// in ways consistent with what the seat has seen and playing each deal out to its end.
#pragma once

#include "engine/niveles/nivel.h"

namespace niveles {

// How much a "fuerte" seat thinks: the deals it samples per decision, and the time after
// which it stops sampling early (only a loaded machine reaches it; a seeded run is then no
// longer repeatable).
struct ParametrosFuerte {
    int muestras = 300;
    double presupuestoMs = 40;
};

// The seat of the "fuerte" level.
class JugadorFuerte final : public JugadorOrdenador {
  public:
    explicit JugadorFuerte(ParametrosFuerte p = {}) : parametros(p) {}
    int Puja(const TJuego& juego, int quien, int palo, int total, int orden) override;
    int Carta(const TJuego& juego, int quien) override;
    int Palo(const TJuego& juego, int quien) override;

  private:
    ParametrosFuerte parametros;
};

}  // namespace niveles
