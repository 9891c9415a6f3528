// The "medio" level: expected-score bids from the learned trick chances, and card play by the
// better play-out rule over what the seat has seen.
#include "engine/niveles/medio.h"

#include <algorithm>

#include "engine/estrategia.h"
#include "engine/niveles/modelo_rival.h"
#include "engine/niveles/simulacion.h"

namespace niveles {
namespace {

#include "engine/niveles/tablas_medio.inc"

// How often one later bidder of a blind auction bids k or more (k = 0..8): the basic seats
// bid their aces there, so high blind bids are rare.
constexpr double PujaCiegaAlMenos[HuecosMano + 2] = {1.0,  0.62, 0.30, 0.10, 0.03,
                                                     0.01, 0.0,  0.0,  0.0,  0.0};

bool EsSubasta(char letra) {
    return letra == FormatoSubasta || letra == FormatoSubastaDoble;
}

// Chance that seat quien, bidding b blind, wins the auction.
double ChanceGanarSubasta(const TJuego& juego, int quien, int b) {
    double p = 1;
    for (int k = 0; k < NumAsientos; ++k) {
        const int s = (juego.PrimerTirador + k) % NumAsientos;
        if (s == quien) continue;
        const int otra = juego.PJugador[s]->pedidas;
        if (otra >= 0) {
            if (otra >= b) return 0;
        } else {
            p *= 1 - PujaCiegaAlMenos[b + 1];
        }
    }
    return p;
}

struct PorPalo {
    Chances chances[NumPalos];
    int mejor = 0;  // the suit of the best expected points
};

PorPalo ChancesPorPalo(Mazo mano, int n) {
    PorPalo r;
    double mejor = -1e9;
    for (int t = 0; t < NumPalos; ++t) {
        ChancesBazas(mano, t, r.chances[t]);
        const double v = MejorPuja(r.chances[t], n, 0, 0, t == PaloOros, false).puntos;
        if (v > mejor) {
            mejor = v;
            r.mejor = t;
        }
    }
    return r;
}

// A blind bid: if it wins, the seat names its best suit; otherwise another seat names one
// of the others and, in a 'T' deal, the seat bids again knowing it.
int PujaCiega(const TJuego& juego, int quien, int total, int orden) {
    const Mazo mano = ManoDe(*juego.PJugador[quien]);
    const int n = CartasDeLetra(juego.LetraPartida());
    const PorPalo pp = ChancesPorPalo(mano, n);
    const bool doble = juego.LetraPartida() == FormatoSubastaDoble;
    int elegida = 0;
    double mejor = -1e9;
    for (int b = 0; b <= n; ++b) {
        if (!PujaPermitida(b, n, total, orden)) continue;
        double pierde = 0;
        for (int t = 0; t < NumPalos; ++t) {
            if (t == pp.mejor) continue;
            pierde += doble
                          ? MejorPuja(pp.chances[t], n, 0, NumAsientos, t == PaloOros, false).puntos
                          : PuntosEsperados(pp.chances[t], n, b, t == PaloOros, false);
        }
        pierde /= NumPalos - 1;
        const double gana =
            PuntosEsperados(pp.chances[pp.mejor], n, b, pp.mejor == PaloOros, false);
        const double p = ChanceGanarSubasta(juego, quien, b);
        const double v = p * gana + (1 - p) * pierde;
        if (v > mejor) {
            mejor = v;
            elegida = b;
        }
    }
    return elegida;
}

}  // namespace

CasillaTabla Casilla(Mazo mano, int carta, int triunfo) {
    const int palo = PaloDe(carta);
    const int largo = std::min(Cuenta(mano & MascaraPalo(palo)), LargosTabla) - 1;
    return {palo == triunfo ? 1 : 0, ValorDe(carta), std::max(largo, 0)};
}

void ChancesBazas(Mazo mano, int triunfo, Chances& chances) {
    const int n = std::min(Cuenta(mano), HuecosMano);
    for (auto& fila : chances.p) std::fill(std::begin(fila), std::end(fila), 0.0);
    if (n == 0) {
        for (auto& fila : chances.p) fila[0] = 1;
        return;
    }
    int suma = 0;
    for (Mazo r = mano; r; r &= r - 1) {
        const CasillaTabla q = Casilla(mano, MasBaja(r), triunfo);
        suma += TablaBazas[n - 1][q.triunfo][q.valor][q.largo];
    }
    const auto& tramo = TablaReparto[n - 1][TramoReparto(suma / 1000.0)];
    for (int b = 0; b <= SinApuntar; ++b)
        for (int h = 0; h <= n; ++h) chances.p[b][h] = tramo[b][h] / 1000.0;
}

double PuntosEsperados(const Chances& chances, int n, int b, bool oros, bool apuntada) {
    double v = 0;
    const int bb = apuntada ? std::clamp(b, 0, HuecosMano) : SinApuntar;
    for (int h = 0; h <= n && h <= HuecosMano; ++h)
        v += chances.p[bb][h] * IncrementoPuntos(b, h, oros, false);
    return v;
}

PujaEsperada MejorPuja(const Chances& chances, int n, int total, int orden, bool oros,
                       bool apuntada) {
    PujaEsperada mejor{-1, -1e9};
    for (int b = 0; b <= n; ++b) {
        if (!PujaPermitida(b, n, total, orden)) continue;
        const double v = PuntosEsperados(chances, n, b, oros, apuntada);
        if (mejor.puja < 0 || v > mejor.puntos) mejor = {b, v};
    }
    if (mejor.puja < 0) mejor.puja = 0;
    return mejor;
}

int PujaMedio(const TJuego& juego, int quien, int palo, int total, int orden) {
    if (quien < 0 || quien >= NumAsientos) return 0;
    const char letra = juego.LetraPartida();
    const int n = std::max(CartasDeLetra(letra), juego.PJugador[quien]->num_cartas());
    // One trick and 35 possible own cards: cheap enough to weigh each exactly.
    if (letra == FormatoIndios) return PujaIndiosExacta(juego, quien, total, orden, true);
    if (EsSubasta(letra) && palo < 0) return PujaCiega(juego, quien, total, orden);
    // With one card the basic rule already reads the earlier bids, which the chances do not.
    if (n == 1) return PujaOrdenadorPermitida(*juego.PJugador[quien], palo, total, orden);
    Chances chances;
    ChancesBazas(ManoDe(*juego.PJugador[quien]), palo, chances);
    // After an auction the chances as the basic seats took them fit better than the aimed ones.
    return MejorPuja(chances, n, total, orden, palo == PaloOros, !EsSubasta(letra)).puja;
}

int JugadorMedio::Puja(const TJuego& juego, int quien, int palo, int total, int orden) {
    return PujaMedio(juego, quien, palo, total, orden);
}

int JugadorMedio::Carta(const TJuego& juego, int quien) {
    if (quien < 0 || quien >= NumAsientos) return -1;
    const ManoBits m = DesdeJuego(juego);
    const Mazo legales = Legales(m.mano[quien], m.baza, m.triunfo);
    if (!legales) return -1;
    return HuecoDe(*juego.PJugador[quien], ElegirMejor(m, quien, legales));
}

int JugadorMedio::Palo(const TJuego& juego, int quien) {
    const TJugador& j = *juego.PJugador[quien];
    const Mazo mano = ManoDe(j);
    const int n = std::max(Cuenta(mano), 1);
    int elegido = ElegirPaloTriunfo(j);
    double mejor = -1e9;
    for (int t = 0; t < NumPalos; ++t) {
        Chances chances;
        ChancesBazas(mano, t, chances);
        const double v = PuntosEsperados(chances, n, std::max(j.pedidas, 0), t == PaloOros, false);
        if (v > mejor + 1e-9) {
            mejor = v;
            elegido = t;
        }
    }
    return elegido;
}

}  // namespace niveles
