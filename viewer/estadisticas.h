// The statistics page's figures over every recorded game: games, wins, average place, points
// per deal, bids made, by level of the computer seats and by kind of deal; the player's
// results over time; and a luck-adjusted figure, the points the player got against what the
// strong level expected from the cards.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "historial/partida_registrada.h"

namespace zanfaro::visor {

// Figures of one group of games and deals, for the record's player.
struct Cifras {
    int partidas = 0;     // finished games
    int ganadas = 0;      // of them, won (place 1)
    int sumaPuestos = 0;  // places of the finished games, summed
    int manos = 0;        // deals played
    long puntos = 0;      // points they gave, summed
    int hechas = 0;       // of them, bids made exactly
    int manosSuerte = 0;  // deals with an expected figure
    double suerte = 0;    // points got less points expected, summed over those deals

    double PuestoMedio() const { return partidas ? double(sumaPuestos) / partidas : 0; }
    double PuntosPorMano() const { return manos ? double(puntos) / manos : 0; }
    double ParteHechas() const { return manos ? double(hechas) / manos : 0; }
    double SuertePorMano() const { return manosSuerte ? suerte / manosSuerte : 0; }
};

// One finished game on the plot over time.
struct ResultadoPartida {
    std::string fecha;
    int puntos = 0;       // the player's final total
    int puesto = 0;       // 1..5
    double ajustado = 0;  // the total less the luck of its deals
};

struct Estadisticas {
    Cifras total;
    std::map<std::string, Cifras> porNivel;   // "basico", "medio", "fuerte", "?" (unknown)
    std::map<std::string, Cifras> porTipo;    // kind of deal (NombreTipo)
    std::vector<ResultadoPartida> evolucion;  // finished games, oldest first
};

// The name a kind of deal is grouped under: "normal" (1 to 8 cards), "indios", "subastada",
// "subastada doble", "de ocho".
std::string NombreTipo(char letra);

// The points the strong level expected from the player's cards in deal indice (NaN when it
// has no figure); empty leaves the luck figures out.
using Esperados = std::function<double(const historial::PartidaRegistrada&, std::size_t)>;

// The figures of the given records (in any order: the games are taken by date).
Estadisticas CalcularEstadisticas(std::vector<historial::PartidaRegistrada> partidas,
                                  const Esperados& esperados);

}  // namespace zanfaro::visor
