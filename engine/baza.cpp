// The trick: the winning card, the legal-card rule and moving cards to the table.
#include <algorithm>
#include <climits>

#include "engine/cjuego.h"

namespace {

bool AsientoValido(int s) {
    return s >= 0 && s < NumAsientos;
}
bool HuecoValido(int h) {
    return h >= 0 && h < HuecosMano;
}

}  // namespace

// Example with trump suit 0 and the table (suit 1, value 5), (1, 7), (0, 2), (2, 9): place 1 beats
// place 0, the trump at place 2 beats that, and the 9 of a third suit does not beat a trump, so
// the result is 2.
int TJuego::IndiceMayorMesa() const {
    const int n = std::min(indice, NumAsientos);
    if (n <= 0) return -1;
    const int triunfo = CartaPinta.palo;
    // Every place is looked at and the ones not played yet are left out by the comparison,
    // so that the loop always runs the same number of times.
    int mejor = 0;
    TCarta b = CartasMesa[0];
    for (int i = 1; i < NumAsientos; ++i) {
        const bool gana = (i < n) & CartaSupera(CartasMesa[i], b, triunfo);
        mejor = gana ? i : mejor;
        b = gana ? CartasMesa[i] : b;
    }
    return mejor;
}

TCarta TJuego::MayorMesa() const {
    const int i = IndiceMayorMesa();
    return i < 0 ? CartaNula : CartasMesa[i];
}

// When the led suit is the trump this is always 0, because a card of another suit cannot then be a
// trump.
int TJuego::HanFallado() const {
    const int n = std::min(indice, NumAsientos);
    bool fallado = false;
    for (int i = 1; i < NumAsientos; ++i)
        fallado |= (i < n) & (CartasMesa[i].palo != CartasMesa[0].palo) &
                   (CartasMesa[i].palo == CartaPinta.palo);
    return fallado ? 1 : 0;
}

int TJuego::GanadorBaza() const {
    const int i = IndiceMayorMesa();
    // Table places count from the leader, seats from 0: with five seats, leader 3 and winning
    // place 4 give seat (3 + 4) % 5 = 2.
    return i < 0 ? -1 : (PrimerTirador + i) % NumAsientos;
}

TiroExigido TJuego::Exigencia(int quien) const {
    if (indice <= 0 || !AsientoValido(quien)) return {};
    const int salida = CartasMesa[0].palo;
    const int triunfo = CartaPinta.palo;
    const TCarta w = MayorMesa();
    // One pass over the hand for the three facts the rule reads from it.
    bool sigue = false, supera = false, triunfos = false;
    for (int i = 0; i < HuecosMano; ++i) {
        const TCarta& c = PJugador[quien]->carta[i];
        const bool hay = c.hay();
        sigue |= hay & (c.palo == salida);
        // Compared with the suit of the winning card, not the led one: until someone trumps, that
        // is a higher card of the led suit, afterwards a higher trump. No two cards of the deck
        // are equal, so >= cannot let a tie through.
        supera |= hay & (c.palo == w.palo) & (c.numero >= w.numero);
        triunfos |= hay & (c.palo == triunfo);
    }
    if (HanFallado()) {
        // A trump already beats the led suit, so following with any value is enough. Without that
        // suit the seat must overtrump if it can: over a trump of value 4 the minimum is 5.
        // Otherwise it may throw anything.
        if (sigue) return {salida, INT_MIN, TiroSeguirPalo};
        if (supera) return {w.palo, w.numero + 1, TiroSuperarTriunfo};
        return {};
    }
    // Nobody has trumped yet: a seat without the led suit must play a trump of any value if it
    // holds one, and is free if not.
    if (!sigue) return triunfos ? TiroExigido{triunfo, INT_MIN, TiroTriunfo} : TiroExigido{};
    if (supera) return {salida, w.numero, TiroSeguirYSuperar};
    return {salida, INT_MIN, TiroSeguirPalo};
}

unsigned TJuego::HuecosPermitidos(int quien) const {
    if (!AsientoValido(quien) || indice >= NumAsientos) return 0;
    const TiroExigido e = Exigencia(quien);
    unsigned permitidos = 0;
    for (int i = 0; i < HuecosMano; ++i) {
        const TCarta& c = PJugador[quien]->carta[i];
        // The rule is worked out once for all slots and each result shifted to its own bit: slots
        // 0 and 2 allowed give 1 + 4 = 5.
        permitidos |= (static_cast<unsigned>(c.hay()) & static_cast<unsigned>(e.Permite(c))) << i;
    }
    return permitidos;
}

int TJuego::SePuedeTirarEsa(int quien, int elegida) const {
    if (indice <= 0 || !AsientoValido(quien)) return TiroValido;
    return Exigencia(quien).Error(HuecoValido(elegida) ? PJugador[quien]->carta[elegida]
                                                       : CartaNula);
}

bool TJuego::PuedeTirar(int quien, int elegida) const {
    // The order matters: seat and slot are checked before they index the hand.
    return AsientoValido(quien) && HuecoValido(elegida) && indice < NumAsientos &&
           PJugador[quien]->carta[elegida].hay() &&
           Exigencia(quien).Permite(PJugador[quien]->carta[elegida]);
}

bool TJuego::JugarCarta(int quien, int elegida) {
    if (!AsientoValido(quien) || !HuecoValido(elegida) || indice < 0 || indice >= NumAsientos)
        return false;
    // A reference to the hand slot itself, so it is emptied only after the card has been recorded
    // and copied to the table.
    TCarta& c = PJugador[quien]->carta[elegida];
    if (!c.hay()) return false;
    if (c.palo < NumPalos && c.numero >= 0 && c.numero < NumValores)
        CartasSalidas[c.palo][c.numero] = quien;
    if (NumJugadas < CartasEnBaraja) Jugadas[NumJugadas++] = {quien, c.palo, c.numero};
    CartasMesa[indice++] = c;
    c = CartaNula;
    return true;
}

int TJuego::CerrarBaza() {
    // Asked for first, because the answer depends on indice, PrimerTirador and the table cards,
    // all overwritten below.
    const int w = GanadorBaza();
    if (w < 0) return -1;
    TJugador& g = *PJugador[w];
    // hechas may still be -1, meaning no count yet; raising it to 0 first makes the first trick
    // count as 1.
    g.hechas = std::max(g.hechas, 0) + 1;
    elgan = PrimerTirador = QuienLeTocaTirar = w;
    ++Baza;
    indice = 0;
    for (int i = 0; i < NumAsientos; ++i) CartasMesa[i] = CartaNula;
    return w;
}
