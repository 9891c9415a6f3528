// A deal in play over card sets, and play-outs of it to the end with fixed card rules: what
// the sampling level plays thousands of times per decision.
#pragma once

#include <cstdint>

#include "engine/cjuego.h"
#include "engine/niveles/cartas_bits.h"

namespace niveles {

// The rule a seat plays by in a play-out.
enum class ReglaJuego {
    Basica,   // the basic level's card rule
    Mejor,    // the same aims, with the cards seen: sure winners first, no waste
    Vidente,  // the same aims, seeing how the rest of the trick goes in the sampled deal
};

// A deal in play: hands, bids, tricks, the trick on the table and the cards played.
struct ManoBits {
    Mazo mano[NumAsientos] = {};
    int pedidas[NumAsientos] = {};
    int hechas[NumAsientos] = {};
    int triunfo = -1;
    Mazo jugadas = 0;  // cards played this deal, the table's included
    BazaBits baza;
    ReglaJuego regla[NumAsientos] = {};
};

// The state of juego's deal in play as a ManoBits (all hands as juego holds them).
ManoBits DesdeJuego(const TJuego& juego);

// Card (bit index) seat s plays now by its rule.
int ElegirCarta(const ManoBits& m, int s);
// Card by the basic level's rule; by the better rule.
int ElegirBasica(const ManoBits& m, int s, Mazo legales);
int ElegirMejor(const ManoBits& m, int s, Mazo legales);
int ElegirVidente(const ManoBits& m, int s, Mazo legales);

// The work done so far for one decision: cards played in its sampled deals. The same on every
// machine and every run, so a budget of it stops a seeded decision at the same point.
struct Trabajo {
    std::uint64_t cartas = 0;
};

// Plays card c for the seat in turn; closes the trick when it is complete.
void JugarBit(ManoBits& m, int c, Trabajo& trabajo);
// Plays the deal to its end by every seat's rule.
void JugarHastaElFinal(ManoBits& m, Trabajo& trabajo);
// Seat yo's best points over every way it can play the rest of the deal, the others playing
// by their rules (m is played on up to yo's turn): the sampled deal solved for one seat. The
// cost grows as the factorial of yo's cards.
int PuntosExactos(ManoBits& m, int yo, Trabajo& trabajo);

}  // namespace niveles
