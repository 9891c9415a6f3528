#include "server/ordenador.h"

#include "engine/estrategia.h"

namespace zanfaro::server {

std::optional<int> Ordenador::Puja(const TJuego& juego, int asiento, const PeticionPuja& p) {
    if (p.fija) return *p.fija;
    // In an Indios deal the seat bids from the others' cards, never its own.
    return PujaOrdenadorAsiento(juego, asiento, p.palo, p.total, p.orden);
}

std::optional<int> Ordenador::Carta(const TJuego& juego, int asiento) {
    return ElegirCartaOrdenador(juego, asiento);
}

std::optional<int> Ordenador::Palo(const TJuego& juego, int asiento) {
    return ElegirPaloTriunfo(*juego.PJugador[asiento]);
}

}  // namespace zanfaro::server
