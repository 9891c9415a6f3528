/*
 * Sums up recorded games as figures for the record's own player. CalcularEstadisticas sorts its
 * own copy of the records by date, walks their deals and has Mano add each one to three groups:
 * the total, the computer level and the kind of deal. A finished game is then placed by Puesto,
 * which rebuilds scores and misses in an engine game, and counted by Partida. Unfinished games
 * thus give deal figures but no wins, places or plot points.
 */
#include "viewer/estadisticas.h"

#include <algorithm>
#include <cmath>

#include "engine/cjuego.h"

namespace zanfaro::visor {

using historial::ManoRegistrada;
using historial::PartidaRegistrada;

std::string NombreTipo(char letra) {
    switch (letra) {
        case FormatoIndios:
            return "indios";
        case FormatoSubasta:
            return "subastada";
        case FormatoSubastaDoble:
            return "subastada doble";
        case FormatoOcho:
            return "de ocho";
        default:
            return "normal";
    }
}

namespace {

// The player's place after the last recorded deal, by the rules' order of places (points,
// then fewer missed tricks).
int Puesto(const PartidaRegistrada& p) {
    TJuego j(GeneradorFijo(0));
    const int n = p.manos.back().numero;
    for (int s = 0; s < NumAsientos; ++s) {
        TJugador& t = *j.PJugador[s];
        t.score[n] = p.final ? (*p.final)[s] : p.manos.back().puntos[s];
        for (const ManoRegistrada& m : p.manos) {
            int pedidas = 0;
            for (const auto& b : m.pujas)
                if (b.asiento == s) pedidas = b.pedidas;
            // A bid of 3 with 1 trick made counts 2 misses, and so does a bid of 1 with 3 made.
            // The check keeps the deal number inside fallos.
            if (m.numero < PartidasMax) t.fallos[m.numero] = std::abs(pedidas - m.hechas[s]);
        }
    }
    j.num_partida = n + 1;
    int posix[NumAsientos];
    j.ObtenerPosiciones(posix);
    return posix[p.yo];
}

void Mano(Cifras& c, int puntos, bool hecha, double suerte) {
    ++c.manos;
    c.puntos += puntos;
    c.hechas += hecha;
    // NaN means no expected figure. Added once it would turn the whole sum into NaN, so such a
    // deal counts in manos but not in manosSuerte, the divisor of the luck average.
    if (!std::isnan(suerte)) {
        ++c.manosSuerte;
        c.suerte += suerte;
    }
}

void Partida(Cifras& c, int puesto) {
    ++c.partidas;
    c.ganadas += puesto == 1;
    c.sumaPuestos += puesto;
}

}  // namespace

Estadisticas CalcularEstadisticas(std::vector<PartidaRegistrada> partidas,
                                  const Esperados& esperados) {
    std::stable_sort(partidas.begin(), partidas.end(),
                     [](const auto& a, const auto& b) { return a.fecha < b.fecha; });
    Estadisticas e;
    for (const PartidaRegistrada& p : partidas) {
        if (p.manos.empty()) continue;
        Cifras& nivel = e.porNivel[p.nivel.empty() ? "?" : p.nivel];
        double suerteTotal = 0;
        for (std::size_t i = 0; i < p.manos.size(); ++i) {
            const ManoRegistrada& m = p.manos[i];
            // The record holds running totals, so a deal's points are a difference: 45 after a
            // total of 30 gives 15. The first deal is measured from previos.
            const int antes = i == 0 ? p.previos[p.yo] : p.manos[i - 1].puntos[p.yo];
            const int puntos = m.puntos[p.yo] - antes;
            int pedidas = 0;
            for (const auto& b : m.pujas)
                if (b.asiento == p.yo) pedidas = b.pedidas;
            const bool hecha = pedidas == m.hechas[p.yo];
            const double esperado = esperados ? esperados(p, i) : std::nan("");
            const double suerte = puntos - esperado;
            if (!std::isnan(suerte)) suerteTotal += suerte;
            for (Cifras* c : {&e.total, &nivel, &e.porTipo[NombreTipo(m.tipo)]})
                Mano(*c, puntos, hecha, suerte);
        }
        if (!p.final) continue;  // an unfinished game has no place
        const int puesto = Puesto(p);
        Partida(e.total, puesto);
        Partida(nivel, puesto);
        // With a final total of 120 and deals that came out 15 points above expectation, ajustado
        // is 105. Deals without an expected figure leave the luck unchanged.
        e.evolucion.push_back({p.fecha, (*p.final)[p.yo], puesto, (*p.final)[p.yo] - suerteTotal});
    }
    return e;
}

}  // namespace zanfaro::visor
