// The coach: what the strong level judges of a player's own decisions in a deal, from what
// the player knew at each of them. For every bid the player could have made, the trump suit of
// an auction and every card played: the expected points of each option, the best, and the
// points lost by the choice made. Each decision's sampled deals come from a seed of the table
// as the player saw it, so the same record always gives the same figures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analisis/repeticion.h"
#include "engine/niveles/fuerte.h"

namespace analisis {

// One decision judged.
struct Decision {
    Momento momento;
    niveles::Valoracion valoracion;  // no options weighed for a forced card (the only legal one)
    int mejor = -1;                  // the option with the most expected points
    double perdidos = 0;             // the expected points given away against it (0 or more)

    bool Forzada() const { return valoracion.opciones == 0; }
};

// A deal judged.
struct AnalisisMano {
    int numero = 0;
    char letra = '\0';
    bool completa = false;  // the deal replayed by the rules to its end (else up to a fault)
    std::vector<Decision> decisiones;
    double perdidosPuja = 0;   // bids and trump
    double perdidosJuego = 0;  // cards
};

// The strong level as the coach asks it: its own sampling and work budget, without the clock
// guard, so the figures never depend on how busy the machine was.
niveles::ParametrosFuerte ParametrosAnalisis();

// Judges one decision of seat yo on the table as Repetir shows it.
Decision JuzgarDecision(const TJuego& juego, int yo, const Momento& momento,
                        const niveles::ParametrosFuerte& p = ParametrosAnalisis());

// Judges seat yo's decisions in a deal (a decision still to be made is left out).
AnalisisMano AnalizarMano(const ManoVista& mano, int yo,
                          const niveles::ParametrosFuerte& p = ParametrosAnalisis());

// The points the strong level expected from seat yo's cards in a deal: the expected points of
// the best option at the seat's first decision (its bid, or for a seat that won an auction
// with its bid, still that bid), from what it knew then. The basis of a luck-adjusted score:
// the points a player got in a deal less this is what the cards gave beyond what they
// promised. NaN when the deal cannot be replayed or the seat made no decision in it.
double PuntosEsperados(const ManoVista& mano, int yo,
                       const niveles::ParametrosFuerte& p = ParametrosAnalisis());

// The strong level's choice at the decision seat yo has still to make in a deal in play (its
// record so far): the decision with its answer (the bid, the suit or the card as its bit
// index); nullopt when the record does not end at yo's turn.
std::optional<Momento> Pista(const ManoVista& enCurso, int yo,
                             const niveles::ParametrosFuerte& p = ParametrosAnalisis());

// The summary line of a deal's or a game's losses, rounded to whole points:
// "esta mano: −7 en la puja, −3 en el juego" (quien = "esta mano", "esta partida").
std::string Resumen(const char* quien, double perdidosPuja, double perdidosJuego);

}  // namespace analisis
