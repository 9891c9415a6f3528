// Small builders for hands and tables in the engine tests.
#pragma once

#include <initializer_list>

#include "engine/cjuego.h"

// A card by value index and suit.
inline TCarta C(int numero, int palo) {
    return HacerCarta(numero, palo);
}

// A seat holding the given cards in slots 0.. in order.
inline void Dar(TJugador& j, std::initializer_list<TCarta> cartas) {
    for (auto& c : j.carta) c = TCarta{};
    int i = 0;
    for (const TCarta& c : cartas) j.carta[i++] = c;
}

inline TJugador Mano(std::initializer_list<TCarta> cartas) {
    TJugador j;
    Dar(j, cartas);
    return j;
}

// Puts cards on the table in play order, the first led by seat lider.
inline void Mesa(TJuego& juego, int lider, std::initializer_list<TCarta> cartas) {
    juego.PrimerTirador = lider;
    juego.indice = 0;
    for (const TCarta& c : cartas) juego.CartasMesa[juego.indice++] = c;
}
