// A duplicate tournament of computer levels: for each seed the same deals are played once by
// five basic seats and then five times with the level under test in each seat in turn, so
// that the difference in points is the level's and not the cards'. Every deal is refereed
// against rules written here once more, plainly, and against the card-set rules.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/niveles/nivel.h"

namespace torneo {

// The kinds of deal reported: 1..8 cards, Indios, 'S', 'T' and 'O'.
inline constexpr int NumClases = 12;
extern const char* const NombresClase[NumClases];

// Points and bids made of one seat over some deals.
struct Suma {
    long manos = 0;
    long hechas = 0;
    long puntos = 0;
};

// What one seed gives, per kind of deal: the level under test (over its five seats) and
// the basic seats in the same places and deals.
struct Semilla {
    Suma prueba[NumClases];
    Suma basico[NumClases];
    std::vector<float> tiemposMs;  // each decision of the level under test
    uint64_t firma = 0;            // every bid, trump and card of the seed's games
    std::string error;             // a referee's finding; empty when all agreed
};

using Fabrica = std::function<std::unique_ptr<JugadorOrdenador>()>;

// Plays one seed: the built-in game of 27 deals and a game of five 'T' deals, first with
// five basic seats, then with the level under test in each seat in turn.
Semilla JugarSemilla(uint64_t semilla, const Fabrica& prueba);

// Plays seeds desde..hasta on hilos threads; the results in seed order.
std::vector<Semilla> Jugar(uint64_t desde, uint64_t hasta, const Fabrica& prueba, int hilos);

// One signature of all the seeds' play.
uint64_t Firma(const std::vector<Semilla>& semillas);

// The report: a table per kind of deal and the last line
// "overall: edge +X.XX +- Y.YY pts/deal, made Z.Z%, decision mean A.AA ms, p99 B.BB ms, max C.CC
// ms".
std::string Informe(const std::vector<Semilla>& semillas);

}  // namespace torneo
