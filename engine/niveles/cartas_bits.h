// Compact card sets for the computer levels: one bit per card of the deck (bit palo * 10 +
// numero, so that within a suit a higher bit is a higher card), with the trick rules over
// them. The engine's TJuego rules stay the reference; a test holds these to them.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/clases4.h"

namespace niveles {

// A set of cards of the deck.
using Mazo = uint64_t;

inline constexpr Mazo MazoCompleto = (Mazo{1} << CartasEnBaraja) - 1;
inline constexpr int SinCarta = -1;

// Bit index of a card, and its suit and value back.
constexpr int IndiceCarta(int palo, int numero) {
    return palo * NumValores + numero;
}
constexpr int PaloDe(int carta) {
    return carta / NumValores;
}
constexpr int ValorDe(int carta) {
    return carta % NumValores;
}
constexpr Mazo BitDe(int carta) {
    return Mazo{1} << carta;
}
// The ten cards of a suit (none for a suit outside 0..3).
constexpr Mazo MascaraPalo(int palo) {
    return palo >= 0 && palo < NumPalos ? Mazo{0x3FF} << (palo * NumValores) : 0;
}
// The cards of the card's suit above it.
constexpr Mazo PorEncima(int carta) {
    return MascaraPalo(PaloDe(carta)) & ~((BitDe(carta) << 1) - 1);
}
inline int Cuenta(Mazo m) {
    return std::popcount(m);
}
inline int MasBaja(Mazo m) {
    return std::countr_zero(m);
}
inline int MasAlta(Mazo m) {
    return 63 - std::countl_zero(m);
}

// The cards held in a seat's hand.
Mazo ManoDe(const TJugador& jugador);
// The bit of a card record; SinCarta for the empty card or one outside the deck.
int CartaDe(const TCarta& c);
// The hand slot holding a card; -1 when not held.
int HuecoDe(const TJugador& jugador, int carta);

// One trick in play: the cards in play order from the leader, and what the rules read.
struct BazaBits {
    int lider = 0;  // seat that led
    int n = 0;      // cards on the table
    int cartas[NumAsientos] = {SinCarta, SinCarta, SinCarta, SinCarta, SinCarta};
    int mejor = 0;         // table index of the card winning so far
    bool fallado = false;  // someone trumped a lead of another suit

    int Salida() const { return PaloDe(cartas[0]); }
    int Mejor() const { return cartas[mejor]; }
    // Seat whose card wins the trick so far.
    int Ganador() const { return (lider + mejor) % NumAsientos; }
    // Seat to play next.
    int Turno() const { return (lider + n) % NumAsientos; }
};

// Whether card c beats card w (the one winning so far) with trumps triunfo.
inline bool Supera(int c, int w, int triunfo) {
    const int pc = PaloDe(c), pw = PaloDe(w);
    return pc == pw ? c > w : (pw != triunfo && pc == triunfo);
}

// Puts card c on the trick.
void Echar(BazaBits& baza, int c, int triunfo);
// The cards of hand mano the rules allow on the trick (the whole hand when leading).
Mazo Legales(Mazo mano, const BazaBits& baza, int triunfo);
// The cards of m that would win the trick now.
Mazo Ganadoras(Mazo m, const BazaBits& baza, int triunfo);

// Points of a deal for one seat (IncrementoPuntos), from the bids and tricks of all five.
int PuntosAsiento(const int pedidas[NumAsientos], const int hechas[NumAsientos], int triunfo,
                  int asiento);

}  // namespace niveles
