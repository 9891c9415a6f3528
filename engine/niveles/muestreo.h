// What a seat knows of the hidden hands, and deals of the hidden cards consistent with it:
// the cards it holds and has seen played, the suits a seat showed it lacks, the cards a seat
// showed it lacks by not beating or not over-trumping when the rules made it, the dealer's
// shown trump card in an 8-card deal and the cards left undealt in a short one.
#pragma once

#include "engine/cjuego.h"
#include "engine/niveles/cartas_bits.h"

namespace niveles {

// What seat yo knows of where the cards are.
struct Conocimiento {
    int yo = 0;
    Mazo libres = 0;                    // cards whose place is unknown to yo
    Mazo prohibidas[NumAsientos] = {};  // cards a seat cannot hold
    int cuantas[NumAsientos] = {};      // cards a seat holds now (yo's unused)
    int forzada = SinCarta;             // a card known to be in a hand...
    int duenoForzada = -1;              // ...and whose
};

// Reads it from the table: the hands as they are now, the cards played (in order) and the
// trump card when it is shown.
Conocimiento LeerConocimiento(const TJuego& juego, int yo);

// A 64-bit generator for the deals (SplitMix64: the same on every platform).
class Azar {
  public:
    explicit Azar(uint64_t semilla) : estado(semilla) {}
    uint64_t operator()() { return SiguienteSplitMix64(estado); }
    // 0 .. n-1.
    uint32_t Hasta(uint32_t n) { return static_cast<uint32_t>(((*this)() >> 32) * n >> 32); }

  private:
    uint64_t estado;
};

// Deals the cards of unknown place to the other seats (the rest stay undealt), holding every
// seat to what it cannot hold where that is possible. The hands of yo are left as they are.
void Repartir(const Conocimiento& k, Azar& azar, Mazo manos[NumAsientos]);

}  // namespace niveles
