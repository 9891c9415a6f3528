#pragma once
// What the hand flow tells of each deal as it goes, for whoever keeps a record of it or
// looks at it: every step is told once, after the game state has taken it in.

#include "engine/cjuego.h"

/// Told of every step of a deal; each operation does nothing unless overridden.
class TObservadorMano {
  public:
    virtual ~TObservadorMano() = default;
    /// The deal's cards came (every hand and the trump card are in the state).
    virtual void ManoRepartida(const TJuego&) {}
    /// A seat's bid was shown (j.fasetubi 1: the second bidding of a 'T' deal).
    virtual void Puja(const TJuego&, int /*asiento*/, int /*pedidas*/) {}
    /// The auction of an 'S' or 'T' deal was won by `ganador`.
    virtual void Subasta(const TJuego&, int /*ganador*/) {}
    /// The trump suit an auction's winner chose is known.
    virtual void Triunfo(const TJuego&, int /*palo*/) {}
    /// A card reached the table.
    virtual void Carta(const TJuego&, int /*asiento*/, const TCarta&) {}
    /// The trick was won by `ganador`.
    virtual void Baza(const TJuego&, int /*ganador*/) {}
    /// The deal is scored: the totals are in row num_partida.
    virtual void ManoAcabada(const TJuego&) {}
    /// The final scores are in row num_partida (before the end-of-game dialog).
    virtual void PartidaAcabada(const TJuego&) {}
};
