// The "fuerte" computer level: every choice is scored by dealing the hidden cards many times
// in ways consistent with what the seat has seen and playing each deal out to its end.
#pragma once

#include <cstdint>

#include "engine/niveles/nivel.h"
#include "engine/niveles/simulacion.h"

namespace niveles {

// How much a "fuerte" seat thinks: the deals it samples per decision, and the work after which
// it stops sampling early. The work is counted in cards played in sampled deals, so a seeded
// game plays the same on any machine; only the hardest decisions (exact play-outs of six cards)
// reach it, at about 25 ms here. The time limit is a guard for a machine so loaded that the
// work would not come in time; a seeded run that reaches it no longer repeats itself.
struct ParametrosFuerte {
    int muestras = 300;      // per card
    int muestrasPuja = 300;  // per bid or trump choice (each plays out every bid or suit)
    double presupuestoMs = 250;
    std::uint64_t presupuestoCartas = 1'900'000;
    ReglaJuego reglaPropia = ReglaJuego::Vidente;  // the seat's own rule in its play-outs
    bool leerPujas = true;       // weigh the sampled deals by the bids already made
    bool unaCartaBasica = true;  // bid 1-card deals by the basic rule
    // Points a bid gains in its choice for each sampled deal in which it is made: the
    // play-outs are kinder than the real table (a seat in them plays as if it saw how each
    // trick goes), so a sure bid is worth more than its sampled points say. The bonus costs
    // least in the plain deals and most in the auctions, where a lower bid also gives the
    // trump choice away.
    double premioHecha = 40;  // deals of up to cartasPremio cards
    int cartasPremio = 7;
    double premioLargas = 50;   // the longer deals, the trump known
    double premioCiega = 30;    // a blind auction bid
    double premioSegunda = 30;  // the second bids of a 'T' deal
    // How much less a sampled deal counts in the card play for each card an other seat has
    // played that the basic rule would not have played with its sampled hand (1: not read).
    double factorCarta = 0.3;
    // With this many cards or fewer in hand, a card's play-outs try every way the seat can
    // play the rest of the deal and keep the best.
    int cartasExactas = 6;
};

// What the level judges of one decision of a seat, from what the seat sees: every option
// played out over the same sampled deals. An option is a card (its bit index), a bid or a
// trump suit. The deals come from a seed of the seat's view, so the same table always gives
// the same figures (unless the time guard of the parameters cut the sampling short).
struct Valoracion {
    Mazo opciones = 0;                   // the options weighed: bit i for option i
    double puntos[CartasEnBaraja] = {};  // the expected points of each option
    int elegida = -1;  // the level's choice: the most points with the made-bid bonus
    int muestras = 0;  // sampled deals played out
    Trabajo trabajo;   // what it cost

    // The option with the most expected points (the lowest of equals); -1 for none.
    int Mejor() const;
};

// The card of seat yo on the current trick (every legal card is weighed, even a forced one).
// For a seat outside 0..4 nothing is weighed.
Valoracion ValorarCarta(const TJuego& juego, int yo, const ParametrosFuerte& p = {});
// The bid of seat yo, as JugadorOrdenador::Puja takes it (palo -1 in the blind phase of an
// auction). An Indios bid is weighed over every card the seat may hold instead.
Valoracion ValorarPuja(const TJuego& juego, int yo, int palo, int total, int orden,
                       const ParametrosFuerte& p = {});
// The trump suit named by seat yo, the winner of an auction.
Valoracion ValorarPalo(const TJuego& juego, int yo, const ParametrosFuerte& p = {});

// The seat of the "fuerte" level.
class JugadorFuerte final : public JugadorOrdenador {
  public:
    explicit JugadorFuerte(ParametrosFuerte p = {}) : parametros(p) {}
    int Puja(const TJuego& juego, int quien, int palo, int total, int orden) override;
    int Carta(const TJuego& juego, int quien) override;
    int Palo(const TJuego& juego, int quien) override;

  private:
    ParametrosFuerte parametros;
};

}  // namespace niveles
