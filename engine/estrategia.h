// How a computer seat plays: its card, its trump suit after winning an auction, and its
// bid held to what a human could bid. Used by the server and by the benchmarks.
#pragma once

#include "engine/cjuego.h"

// A hand slot of seat quien that is legal on the current trick (by SePuedeTirarEsa).
// The seat tries to make its bid exactly: it takes tricks while short, sheds them once the
// bid is made, and spoils the others' bids when it can. -1 only when the hand is empty.
int ElegirCartaOrdenador(const TJuego& juego, int quien);
// The same with the legal slots already worked out (HuecosPermitidos of the seat), for a
// caller that checks the choice against them: the rule is then worked out once per turn.
int ElegirCartaOrdenador(const TJuego& juego, int quien, unsigned permitidos);

// The seat that wins the auction of an 'S' or 'T' deal: the first highest bid in bidding
// order from PrimerTirador (pedidas of -1 count as no bid). -1 when nobody has bid.
int GanadorSubasta(const TJuego& juego);

// The trump suit (0..3) a computer auction winner chooses from its hand.
int ElegirPaloTriunfo(const TJugador& jugador);

// The computer bid of seat quien moved to the nearest bid a human could make: within the
// cards dealt and, for the last bidder (orden 4), not the total that equals the tricks.
int PujaOrdenadorPermitida(const TJugador& jugador, int PaloTriunfo, int TotalPedidas, int orden);

// Indios deals (one card each, a seat sees every card but its own): the chance, 0..1,
// that seat quien takes the trick, judged only from what it may see: the other seats'
// cards, the trump card and the lead (PrimerTirador). Its own card is taken to be any
// card it cannot see, all equally likely; its own hand is never read.
double ChanceIndios(const TJuego& juego, int quien);

// The computer bid of seat quien in an Indios deal: 1 when ChanceIndios is better than
// even, else 0, then held to the bids allowed in a deal of one trick (the last bidder,
// orden 4, may not make the total 1). Fair: it never reads the seat's own card.
int PujaOrdenadorIndios(const TJuego& juego, int quien, int TotalPedidas, int orden);

// The bid of computer seat quien from what the seat may know: PujaOrdenadorIndios in an
// 'I' deal, otherwise PujaOrdenadorPermitida on its hand. PaloTriunfo as that function
// takes it (-1 in a blind auction).
int PujaOrdenadorAsiento(const TJuego& juego, int quien, int PaloTriunfo, int TotalPedidas,
                         int orden);

// The bids of the deal just dealt as five computer seats make them: for 'S' and 'T' the
// blind auction and the winner's trump choice, and for 'T' the second phase.
void PujarManoOrdenador(TJuego& juego);

// Plays deal num_partida + 1 with five computer seats, all in memory: deal, bids (with the
// auction and trump choice for 'S' and 'T'), every trick and the score. Returns false when
// a consistency check fails.
bool JugarManoOrdenador(TJuego& juego);
