// The "medio" computer level: bids by expected score from learned trick chances (under the
// last bidder's rule, through the auction and the trump choice), and cards played with the
// cards seen counted.
#pragma once

#include "engine/niveles/cartas_bits.h"
#include "engine/niveles/nivel.h"

namespace niveles {

// Suit lengths the trick-chance table tells apart: 1, 2, 3 and 4 or more.
inline constexpr int LargosTabla = 4;

// The summed card chances of a hand fall in bands of a quarter trick, up to 8 tricks.
inline constexpr int BandasPorBaza = 4;
inline constexpr int TramosReparto = HuecosMano * BandasPorBaza + 1;
inline int TramoReparto(double bazas) {
    const int t = static_cast<int>(bazas * BandasPorBaza);
    return t < 0 ? 0 : t >= TramosReparto ? TramosReparto - 1 : t;
}

// The cell of the trick-chance table a card of a hand falls in.
struct CasillaTabla {
    int triunfo;  // 1 for a trump
    int valor;
    int largo;  // cards of its suit in the hand, less one, at most LargosTabla - 1
};
CasillaTabla Casilla(Mazo mano, int carta, int triunfo);

// Chances of taking h = 0..n tricks playing for bid b: [b][h]; or, with a bid not yet
// known (a blind auction), as the basic seats took them: [SinApuntar][h].
inline constexpr int SinApuntar = HuecosMano + 1;
struct Chances {
    double p[HuecosMano + 2][HuecosMano + 1];
};

// The chances with hand mano (n cards) and trumps triunfo: how often a seat playing for each
// bid took each number of tricks, among hands whose cards' learned chances add up alike.
void ChancesBazas(Mazo mano, int triunfo, Chances& chances);

// Expected points of bid b with those chances, in a deal of n tricks.
double PuntosEsperados(const Chances& chances, int n, int b, bool oros, bool apuntada = true);

// The allowed bid of best expected points, and those points.
struct PujaEsperada {
    int puja = 0;
    double puntos = 0;
};
PujaEsperada MejorPuja(const Chances& chances, int n, int total, int orden, bool oros,
                       bool apuntada = true);

// The seat of the "medio" level.
class JugadorMedio final : public JugadorOrdenador {
  public:
    int Puja(const TJuego& juego, int quien, int palo, int total, int orden) override;
    int Carta(const TJuego& juego, int quien) override;
    int Palo(const TJuego& juego, int quien) override;
};

// The bid of a "medio" seat (also the sampling level's guess of what others bid).
int PujaMedio(const TJuego& juego, int quien, int palo, int total, int orden);

}  // namespace niveles
