// The "fuerte" level.
#include "engine/niveles/fuerte.h"

#include "engine/niveles/medio.h"

namespace niveles {

int JugadorFuerte::Puja(const TJuego& juego, int quien, int palo, int total, int orden) {
    return JugadorMedio().Puja(juego, quien, palo, total, orden);
}

int JugadorFuerte::Carta(const TJuego& juego, int quien) {
    return JugadorMedio().Carta(juego, quien);
}

int JugadorFuerte::Palo(const TJuego& juego, int quien) {
    return JugadorMedio().Palo(juego, quien);
}

}  // namespace niveles
