// The level names and the seat of each level.
#include "engine/niveles/nivel.h"

#include "engine/estrategia.h"
#include "engine/niveles/fuerte.h"
#include "engine/niveles/medio.h"

namespace {

// The original computer seat, unchanged.
class JugadorBasico final : public JugadorOrdenador {
  public:
    // Holds no state: the bid, card and trump choice all go straight to the shared rules, with
    // palo passed on as received, -1 included.
    int Puja(const TJuego& juego, int quien, int palo, int total, int orden) override {
        return PujaOrdenadorAsiento(juego, quien, palo, total, orden);
    }
    int Carta(const TJuego& juego, int quien) override {
        return ElegirCartaOrdenador(juego, quien);
    }
    int Palo(const TJuego& juego, int quien) override {
        return ElegirPaloTriunfo(*juego.PJugador[quien]);
    }
};

// The order must match NivelOrdenador, since both lookups below convert between index and level by
// a plain cast.
constexpr const char* Nombres[] = {"basico", "medio", "fuerte"};

}  // namespace

// The match is exact, case included: "medio" gives Medio, "Medio" gives nullopt.
std::optional<NivelOrdenador> LeerNivel(std::string_view texto) {
    for (int i = 0; i < 3; ++i)
        if (texto == Nombres[i]) return static_cast<NivelOrdenador>(i);
    return std::nullopt;
}

const char* NombreNivel(NivelOrdenador nivel) {
    return Nombres[static_cast<int>(nivel)];
}

// The caller owns the seat. The basic one is also the fallback, so a level without its own case
// here would play as basic.
std::unique_ptr<JugadorOrdenador> CrearJugador(NivelOrdenador nivel) {
    switch (nivel) {
        case NivelOrdenador::Medio:
            return std::make_unique<niveles::JugadorMedio>();
        case NivelOrdenador::Fuerte:
            return std::make_unique<niveles::JugadorFuerte>();
        case NivelOrdenador::Basico:
            break;
    }
    return std::make_unique<JugadorBasico>();
}
