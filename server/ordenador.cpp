#include "server/ordenador.h"

#include "engine/estrategia.h"

namespace zanfaro::server {

std::optional<int> Ordenador::Puja(const TJuego& juego, int asiento, const PeticionPuja& p) {
  if (p.fija) return *p.fija;
  return PujaOrdenadorPermitida(*juego.PJugador[asiento], p.palo, p.total, p.orden);
}

std::optional<int> Ordenador::Carta(const TJuego& juego, int asiento) {
  return ElegirCartaOrdenador(juego, asiento);
}

std::optional<int> Ordenador::Palo(const TJuego& juego, int asiento) {
  return ElegirPaloTriunfo(*juego.PJugador[asiento]);
}

}  // namespace zanfaro::server
