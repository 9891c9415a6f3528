// The deal score, the places of the seats and the consistency check of a deal.
#include <algorithm>
#include <cstdlib>

#include "engine/cjuego.h"

// A miss costs 5 points per trick of difference, over or under, or 10 in oros: bid 3 and won 1 in
// oros gives -20.
int IncrementoPuntos(int p, int h, bool oros, bool solo) {
    if (p != h) return -(oros ? 10 : 5) * std::abs(p - h);
    int inc = oros ? 10 * p + 20 : 5 * p + 10;
    if (p >= 6) inc += 50;  // a bid of six or more: the "¡ZANFA!" call
    // Doubling comes after the bonus, so a lone hit on a bid of 6 outside oros gives 2 * (30 + 10
    // + 50) = 180. Oros already has its own higher rates and is never doubled.
    return solo && !oros ? 2 * inc : inc;
}

void TJuego::VerGanadores() {
    const int n = num_partida;
    // Deal 1 is the lowest accepted because the score below builds on entry n - 1.
    if (n < 1 || n >= PartidasMax) return;
    int hicieron = 0;
    // This pass must finish before any scoring: whether a hit was the only one is known once all
    // seats are counted.
    for (auto& j : PJugador) {
        j->pedidas = std::max(j->pedidas, 0);
        j->hechas = std::max(j->hechas, 0);
        if (j->pedidas == j->hechas) ++hicieron;
    }
    const bool oros = CartaPinta.palo == PaloOros;
    for (auto& j : PJugador) {
        const int inc = IncrementoPuntos(j->pedidas, j->hechas, oros, hicieron == 1);
        if (j->pedidas != j->hechas) j->fallos[n] = std::abs(j->pedidas - j->hechas);
        // Scores are running totals, rebuilt from the previous deal's entry, so scoring the same
        // deal again does not add twice.
        j->score[n] = j->score[n - 1] + inc;
    }
    ultimaPuntuada = n;
}

void ObtenerPosiciones(const TJugador* const jugadores[NumAsientos], int num_partida,
                       int posix[NumAsientos]) {
    // From deal 2 on, places come from the deal before num_partida.
    const int m = std::min(num_partida >= 2 ? num_partida - 1 : 1, PartidasMax - 1);
    long long clave[NumAsientos];
    for (int s = 0; s < NumAsientos; ++s) {
        long long fallos = 0;
        for (int k = 1; k <= m; ++k) fallos += jugadores[s]->fallos[k];
        // Points decide first and fewer misses break ties: 40 points with 3 misses gives 40996,
        // with 5 misses 40994.
        clave[s] = static_cast<long long>(jugadores[s]->score[m]) * 1000 + 999 - fallos;
    }
    int orden[NumAsientos];
    for (int i = 0; i < NumAsientos; ++i) orden[i] = i;
    for (int i = 0; i < NumAsientos; ++i)
        for (int j = i + 1; j < NumAsientos; ++j)
            if (clave[orden[i]] > clave[orden[j]]) std::swap(orden[i], orden[j]);
    // The order is ascending, so the last seat in it gets place 1.
    for (int k = 0; k < NumAsientos; ++k) posix[orden[k]] = NumAsientos - k;
}

void TJuego::ObtenerPosiciones(int posix[NumAsientos]) const {
    const TJugador* jugadores[NumAsientos];
    for (int s = 0; s < NumAsientos; ++s) jugadores[s] = PJugador[s].get();
    ::ObtenerPosiciones(jugadores, num_partida, posix);
}

bool TJuego::CartasCuadran() const {
    if (num_partida < 0 || num_partida > PartidasMax || indice < 0 || indice > NumAsientos)
        return false;
    int vista[NumPalos][NumValores] = {};
    int total = 0;
    for (const auto& j : PJugador)
        for (int i = 0; i < HuecosMano; ++i) {
            const TCarta& c = j->carta[i];
            if (!c.hay()) continue;
            if (c.palo >= NumPalos || c.numero < 0 || c.numero >= NumValores) return false;
            ++vista[c.palo][c.numero];
            ++total;
        }
    for (int p = 0; p < NumPalos; ++p)
        for (int v = 0; v < NumValores; ++v)
            if (CartasSalidas[p][v] != -1) {
                ++vista[p][v];
                ++total;
            }
    // Table cards must already be in CartasSalidas; they are checked here but not counted, or they
    // would appear twice.
    for (int i = 0; i < indice; ++i) {
        const TCarta& c = CartasMesa[i];
        if (!c.hay() || c.palo >= NumPalos || c.numero < 0 || c.numero >= NumValores ||
            CartasSalidas[c.palo][c.numero] == -1)
            return false;
    }
    for (const auto& fila : vista)
        for (int n : fila)
            if (n > 1) return false;
    int bazas = 0;
    for (const auto& j : PJugador) bazas += std::max(j->hechas, 0);
    // Played cards stay in the total, so it holds throughout the deal. Baza runs one ahead of the
    // tricks won: 4 when three are closed.
    return total == NumAsientos * num_cartas[num_partida] && bazas == Baza - 1;
}
