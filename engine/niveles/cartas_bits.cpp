// The trick rules over card sets, written to match TJuego's (a test compares them).
#include "engine/niveles/cartas_bits.h"

#include "engine/cjuego.h"

namespace niveles {

int CartaDe(const TCarta& c) {
    // The range check matters because a numero of 10 in suit 0 would otherwise give index 10, the
    // lowest card of suit 1.
    if (c.palo < 0 || c.palo >= NumPalos || c.numero < 0 || c.numero >= NumValores) return SinCarta;
    return IndiceCarta(c.palo, c.numero);
}

Mazo ManoDe(const TJugador& jugador) {
    Mazo m = 0;
    for (int i = 0; i < HuecosMano; ++i) {
        const int c = CartaDe(jugador.carta[i]);
        // An empty slot gives -1, which is no valid shift count for BitDe.
        if (c != SinCarta) m |= BitDe(c);
    }
    return m;
}

// Pass a real card: SinCarta would match the first empty slot.
int HuecoDe(const TJugador& jugador, int carta) {
    for (int i = 0; i < HuecosMano; ++i)
        if (CartaDe(jugador.carta[i]) == carta) return i;
    return -1;
}

void Echar(BazaBits& baza, int c, int triunfo) {
    if (baza.n >= NumAsientos) return;
    baza.cartas[baza.n] = c;
    if (baza.n > 0) {
        // Once set, fallado stays set for the rest of the trick, and from then on the winning card
        // is a trump.
        if (PaloDe(c) != baza.Salida() && PaloDe(c) == triunfo) baza.fallado = true;
        if (Supera(c, baza.Mejor(), triunfo)) baza.mejor = baza.n;
    }
    ++baza.n;
}

Mazo Legales(Mazo mano, const BazaBits& baza, int triunfo) {
    if (baza.n == 0) return mano;
    const Mazo salida = mano & MascaraPalo(baza.Salida());
    // With card 17 winning, this keeps 18 and 19 if held.
    const Mazo encima = mano & PorEncima(baza.Mejor());
    if (baza.fallado) {
        if (salida) return salida;
        // Unable to follow a trumped lead, the hand must overtrump if it can; otherwise any card
        // goes, lower trumps included.
        return encima ? encima : mano;
    }
    if (!salida) {
        const Mazo triunfos = mano & MascaraPalo(triunfo);
        return triunfos ? triunfos : mano;
    }
    // Nobody trumped, so the winning card is of the led suit: beat it when you can.
    return encima ? encima : salida;
}

Mazo Ganadoras(Mazo m, const BazaBits& baza, int triunfo) {
    if (baza.n == 0) return m;
    const int w = baza.Mejor();
    Mazo g = m & PorEncima(w);
    // When a trump is winning, PorEncima already covers the only cards that beat it.
    if (PaloDe(w) != triunfo) g |= m & MascaraPalo(triunfo);
    return g;
}

int PuntosAsiento(const int pedidas[NumAsientos], const int hechas[NumAsientos], int triunfo,
                  int asiento) {
    int hicieron = 0;
    // Counts the seats that made their bid exactly.
    for (int s = 0; s < NumAsientos; ++s) hicieron += pedidas[s] == hechas[s];
    return IncrementoPuntos(pedidas[asiento], hechas[asiento], triunfo == PaloOros, hicieron == 1);
}

}  // namespace niveles
