#include "server/ordenador.h"

namespace zanfaro::server {

std::optional<int> Ordenador::Puja(const TJuego& juego, int asiento, const PeticionPuja& p) {
    if (p.fija) return *p.fija;
    // In an Indios deal every level bids from the others' cards, never its own.
    return jugador_->Puja(juego, asiento, p.palo, p.total, p.orden);
}

std::optional<int> Ordenador::Carta(const TJuego& juego, int asiento) {
    return jugador_->Carta(juego, asiento);
}

std::optional<int> Ordenador::Palo(const TJuego& juego, int asiento) {
    return jugador_->Palo(juego, asiento);
}

}  // namespace zanfaro::server
