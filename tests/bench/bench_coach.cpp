// The coach: how long the analysis of a whole 27-deal game takes on one thread (per decision
// and per deal, CPU and wall time), and how far its figures from the record agree with what a
// strong seat weighed at the table for the same decisions, over at least 1,000 decisions.
//   bench_coach [--seeds A-B]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "analisis/analisis.h"
#include "tests/analisis/partida_vista.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double RelojMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Cuantil(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
}

// What a network client records: its own hand, and the others' only in an Indios deal.
analisis::ManoVista Propia(analisis::ManoVista v, int yo) {
    if (v.letra == FormatoIndios) return v;
    for (int s = 0; s < NumAsientos; ++s)
        if (s != yo) v.manos[s] = 0;
    return v;
}

// The analysis of whole games, one per seed, each deal timed as one piece of background work.
void Velocidad(uint64_t desde, uint64_t hasta) {
    std::vector<double> porDecision, porManoCpu, porManoReloj;
    std::vector<analisis::AnalisisMano> todas;
    double totalCpu = 0, totalReloj = 0, perdidos = 0;
    for (uint64_t semilla = desde; semilla <= hasta; ++semilla) {
        const int yo = static_cast<int>(semilla % NumAsientos);
        const auto manos = partida_vista::Jugar(semilla, yo, false, NivelOrdenador::Medio);
        const double cpu0 = CpuMs(), reloj0 = RelojMs();
        for (const auto& m : manos) {
            const double c = CpuMs(), r = RelojMs();
            todas.push_back(analisis::AnalizarMano(Propia(m.vista, yo), yo));
            porManoCpu.push_back(CpuMs() - c);
            porManoReloj.push_back(RelojMs() - r);
            perdidos += todas.back().perdidosPuja + todas.back().perdidosJuego;
        }
        totalCpu += CpuMs() - cpu0;
        totalReloj += RelojMs() - reloj0;
        // Each weighed decision on its own, outside the whole-game time.
        for (const auto& m : manos)
            analisis::Repetir(Propia(m.vista, yo), yo,
                              [&](const TJuego& j, const analisis::Momento& mo) {
                                  const double c = CpuMs();
                                  if (!analisis::JuzgarDecision(j, yo, mo).Forzada())
                                      porDecision.push_back(CpuMs() - c);
                              });
    }
    const double juegos = static_cast<double>(hasta - desde + 1);
    std::printf("analysis, seeds %llu-%llu, one thread, the player at level medio:\n",
                static_cast<unsigned long long>(desde), static_cast<unsigned long long>(hasta));
    std::printf(
        "  weighed decisions %zu (%.1f a game; forced cards left out), per decision median "
        "%.2f ms, p99 %.2f ms CPU\n",
        porDecision.size(), porDecision.size() / juegos, Cuantil(porDecision, 0.5),
        Cuantil(porDecision, 0.99));
    std::printf("  per deal median %.1f ms, p99 %.1f ms, max %.1f ms CPU (max %.1f ms wall)\n",
                Cuantil(porManoCpu, 0.5), Cuantil(porManoCpu, 0.99), Cuantil(porManoCpu, 1.0),
                Cuantil(porManoReloj, 1.0));
    std::printf("  whole game %.0f ms CPU, %.0f ms wall; points given away %.1f a game\n",
                totalCpu / juegos, totalReloj / juegos, perdidos / juegos);
    std::printf("  signature: %016llx\n",
                static_cast<unsigned long long>(partida_vista::Firma(todas)));
}

// The coach's figures from each record against the strong seat's own at the table.
void Acuerdo(uint64_t primera) {
    long decisiones = 0, iguales = 0, mismaEleccion = 0, mismoMejor = 0;
    double maxDif = 0;
    // The expected points of each deal's first bid against the points the deal gave.
    long manos = 0;
    double esperado = 0, obtenido = 0, diferencias2 = 0;
    uint64_t semilla = primera;
    for (; decisiones < 1000; ++semilla) {
        const int yo = static_cast<int>(semilla % NumAsientos);
        for (const auto& m : partida_vista::Jugar(semilla, yo, true, NivelOrdenador::Medio)) {
            const auto a = analisis::AnalizarMano(Propia(m.vista, yo), yo);
            if (!a.decisiones.empty() && !a.decisiones[0].Forzada()) {
                const analisis::Decision& puja = a.decisiones[0];
                const double e = puja.valoracion.puntos[puja.momento.respuesta];
                ++manos;
                esperado += e;
                obtenido += m.puntos;
                diferencias2 += (m.puntos - e) * (m.puntos - e);
            }
            std::size_t k = 0;
            for (const auto& d : a.decisiones) {
                if (d.Forzada() || k >= m.juzgadas.size()) continue;
                const niveles::Valoracion& viva = m.juzgadas[k++].valoracion;
                ++decisiones;
                mismaEleccion += d.valoracion.elegida == viva.elegida;
                mismoMejor += d.mejor == viva.Mejor();
                double dif = d.valoracion.opciones == viva.opciones ? 0 : 1e9;
                for (niveles::Mazo r = viva.opciones; r; r &= r - 1) {
                    const int o = niveles::MasBaja(r);
                    dif = std::max(dif, std::fabs(d.valoracion.puntos[o] - viva.puntos[o]));
                }
                iguales += dif == 0;
                maxDif = std::max(maxDif, dif);
            }
        }
    }
    std::printf("agreement with the strong seat's play-outs at the table, seeds %llu-%llu:\n",
                static_cast<unsigned long long>(primera),
                static_cast<unsigned long long>(semilla - 1));
    std::printf(
        "  decisions %ld: same choice %ld, same best option %ld, every option's "
        "expected points equal %ld, largest difference %.3g points\n",
        decisiones, mismaEleccion, mismoMejor, iguales, maxDif);
    const double n = static_cast<double>(manos);
    std::printf("  first bids of %ld deals: expected %.2f, got %.2f points a deal (+- %.2f)\n",
                manos, esperado / n, obtenido / n, 1.96 * std::sqrt(diferencias2) / n);
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t desde = 1, hasta = 5;
    if (argc == 3 && std::string(argv[1]) == "--seeds") {
        char* fin = nullptr;
        desde = std::strtoull(argv[2], &fin, 10);
        hasta = *fin == '-' ? std::strtoull(fin + 1, &fin, 10) : desde;
        if (*fin != '\0' || desde < 1 || hasta < desde) desde = 0;
    } else if (argc != 1) {
        desde = 0;
    }
    if (desde == 0) {
        std::fprintf(stderr, "usage: bench_coach [--seeds A-B]\n");
        return 2;
    }
    Velocidad(desde, hasta);
    Acuerdo(1000);
    return 0;
}
