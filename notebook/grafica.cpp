#include "notebook/grafica.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "notebook/cuaderno.h"

namespace {

// The row spacing and the text half-width factor are single-precision constants whose
// products are evaluated in wider precision, which is what puts row 11 at 184, not 185.
constexpr float kPasoFilaHoja = 14.7f;
constexpr float kFactorAnchoHoja = 2.2f;
constexpr double kAltoFuera = 1e6;

int PasoRejillaPuntos(int rango) {
    if (rango < 100) return 10;
    if (rango < 200) return 25;
    if (rango < 500) return 50;
    return 100;
}

// The range is worked out in 64 bits: a damaged sheet may hold any score, and the sums and
// the zero line's product must not overflow for it.
std::int64_t CalcularRango(GeometriaGrafica& g, const int* const filas[5]) {
    int maximo = 0, minimo = 9999;
    for (int s = 0; s < 5; ++s)
        for (int d = 1; d <= g.jugadas; ++d) {
            maximo = std::max(maximo, filas[s][d]);
            minimo = std::min(minimo, filas[s][d]);
        }
    g.minimo = minimo;
    // The magnitude of the smallest score is added even when it is positive: the zero line
    // then keeps that room below it.
    std::int64_t m = std::abs(static_cast<std::int64_t>(minimo));
    if (maximo == 0 && m == 0) maximo = 1, m = 1;
    g.maximo = maximo;
    std::int64_t rango = m + maximo;
    return rango == 0 ? 1 : rango;
}

void CalcularRejilla(GeometriaGrafica& g) {
    int v = g.maximo;
    for (int y = kGraficaYMin; y <= kGraficaYMax; y += g.pasoPixels) {
        g.rejilla.push_back({y, v, v != 0});
        v -= g.pasoPuntos;
        // A step of 0 pixels (no positive score) would repeat the top line for ever.
        if (g.pasoPixels <= 0) break;
    }
}

void CalcularCurvas(GeometriaGrafica& g, const int* const filas[5]) {
    for (int s = 0; s < 5; ++s) {
        auto& curva = g.curvas[s];
        curva.push_back({kGraficaXMin, g.ycero});
        for (int d = 1; d <= g.jugadas; ++d) {
            double alto = static_cast<double>(filas[s][d]) * static_cast<double>(g.pxppt);
            // Far outside the dialog is as good as any farther point, and stays an int.
            alto = std::clamp(alto, -kAltoFuera, kAltoFuera);
            curva.push_back({XJugada(d), g.ycero - static_cast<int>(alto)});
        }
    }
}

}  // namespace

int XJugada(int d) {
    return kGraficaXMin + 17 * ((d + 1) / 2) + 18 * (d / 2);
}

GeometriaGrafica CalcularGrafica(const int* const filas[5], int jugadas) {
    GeometriaGrafica g;
    g.jugadas = std::clamp(jugadas, 0, kGraficaMaxJugadas);
    std::int64_t rango = CalcularRango(g, filas);
    g.rango = static_cast<int>(std::min<std::int64_t>(rango, std::numeric_limits<int>::max()));
    g.ycero = static_cast<int>(g.maximo * std::int64_t{kGraficaAlto} / rango) + kGraficaYMin;
    g.xmax = XJugada(g.jugadas);
    g.pasoPuntos = PasoRejillaPuntos(g.rango);
    if (g.maximo == 0) g.maximo = 1;
    g.pxppt = static_cast<float>(g.ycero - kGraficaYMin) / static_cast<float>(g.maximo);
    g.pasoPixels = static_cast<int>(static_cast<double>(g.pasoPuntos) * g.pxppt);
    CalcularRejilla(g);
    CalcularCurvas(g, filas);
    return g;
}

GeometriaGrafica CalcularGrafica(const HojaVirtual& hoja) {
    const int* filas[5];
    int copia[5][kHojaJugadas];
    for (int s = 0; s < 5; ++s) {
        for (int d = 0; d < kHojaJugadas; ++d) copia[s][d] = hoja.score[s][d];
        filas[s] = copia[s];
    }
    return CalcularGrafica(filas, JugadasDeFormato(hoja.tipo, kHojaJugadas));
}

int JugadasDeFormato(const char* tipo, int longitud) {
    // The last 'X' of the stored letters ends the format (the game state keeps only NULs
    // after its closing 'X', so this is the first one in every sheet it stores).
    int fin = std::min(longitud, kHojaJugadas);
    int n = kHojaJugadas;
    for (int p = 0; p < fin; ++p)
        if (tipo[p] == 'X') n = p;
    return std::max(n - 1, 0);
}

std::vector<LetraJugada> LetrasJugadas(const char* tipo, int longitud) {
    std::vector<LetraJugada> letras;
    int fin = std::min(longitud, kGraficaMaxJugadas + 1);
    for (int p = 1; p < fin && tipo[p] != 'X' && tipo[p] != '\0'; ++p)
        letras.push_back({XJugada(p) - 3, tipo[p] == 'T' ? 'S' : tipo[p]});
    return letras;
}

int YFilaHoja(int d) {
    return static_cast<int>(38.0 + static_cast<double>(d - 1) * static_cast<double>(kPasoFilaHoja));
}

int AnchoTextoHoja(int longitud) {
    return static_cast<int>(static_cast<double>(longitud) * static_cast<double>(kFactorAnchoHoja));
}
