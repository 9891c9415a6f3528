// How the sampling level expects the other seats to act, over card sets: by the basic
// level's rules (its bids, its trump choice, its Indios bid), and how far the bids already
// made agree with a sampled deal. Also the seat's own quick guesses from the trick tables.
#pragma once

#include "engine/cjuego.h"
#include "engine/niveles/simulacion.h"

namespace niveles {

// The basic rule's bid for hand mano (palo -1 in a blind auction), the allowed one.
int PujaBasica(Mazo mano, int palo, int total, int orden);
// The basic rule's trump suit for an auction won with hand mano.
int PaloBasico(Mazo mano);
// The auction's winner: the first highest bid in bidding order from primero.
int GanadorBits(const int pedidas[NumAsientos], int primero);

// The trump suit the trick tables rate best for making bid puja with hand mano.
int PaloEsperado(Mazo mano, int puja);
// The bid the trick tables rate best for hand mano with trumps palo.
int PujaTabla(Mazo mano, int palo, int total, int orden);

// How well the bids made before seat yo in this phase fit the sampled hands of m, if the
// seats bid by the basic rule: 1 when all fit, less for each trick of difference. palo is
// the trump they knew (-1 blind); segunda is NumAsientos in a 'T' deal's second phase.
// todas: every other seat's bid of the phase, not only the earlier ones.
double PesoPujas(const TJuego& juego, const ManoBits& m, int yo, int palo, int segunda,
                 bool todas = false);

// How well every other seat's bid of this deal fits its sampled hand as dealt (the hand of m
// with the cards it has played), if it bid by the basic rule: for the card play.
double PesoManoJugada(const TJuego& juego, const ManoBits& m, int yo);

// How well the cards the other seats have played this deal fit their sampled hands (the hands
// of m with the cards played), if they play by the basic rule: factor for each card that
// differs from the rule's choice. Replaying the cards counts as work.
double PesoCartasJugadas(const TJuego& juego, const ManoBits& m, int yo, double factor,
                         Trabajo& trabajo);

// The points of bids 0 and 1 in an Indios deal, summed over every card seat yo may hold, each
// weighted by how well it explains the earlier bids when leer, with the later seats bidding
// by the basic rule. leida is false when the table shows too little to read (a hand or the
// trump card missing).
struct SumaIndios {
    double puntos[2] = {};
    double peso = 0;  // the sum of the weights
    bool leida = false;
};
SumaIndios SumarIndios(const TJuego& juego, int yo, int total, int orden, bool leer);

// The Indios bid by every card seat yo may hold (the 35 it cannot see), each weighted by how
// well it explains the earlier bids when leer, with the later seats bidding by the basic rule.
int PujaIndiosExacta(const TJuego& juego, int yo, int total, int orden, bool leer);

}  // namespace niveles
