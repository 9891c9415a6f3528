// The coach over the game record: a recorded deal as the coach reads it, and the figures the
// statistics page takes from it.
//
// For the statistics (the viewer's luck-adjusted figure), link zanfaro_analisis and call
//   double PuntosEsperadosEnMano(const zanfaro::historial::PartidaRegistrada& partida,
//                                std::size_t indice);
// for deal `indice` of partida.manos: the points the strong level expected from the record's
// player's cards at the player's first bid, from what the player knew then (NaN when the deal
// cannot be replayed). Luck in that deal = the points the player got less this. It costs one
// bid's sampling, a few milliseconds, and gives the same number for the same record always.
#pragma once

#include <cstddef>

#include "analisis/analisis.h"
#include "historial/partida_registrada.h"

namespace analisis {

// Deal `mano` of a record as the coach reads it: the hands the record's player saw (a hidden
// hand is made of the cards it played), the bids of both phases, the trump and every card.
ManoVista VistaDeMano(const zanfaro::historial::ManoRegistrada& mano);

// The coach's judgement of the record's player's decisions in deal indice.
AnalisisMano AnalizarManoRegistrada(const zanfaro::historial::PartidaRegistrada& partida,
                                    std::size_t indice);

// See the head of this file.
double PuntosEsperadosEnMano(const zanfaro::historial::PartidaRegistrada& partida,
                             std::size_t indice);

}  // namespace analisis
