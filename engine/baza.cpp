// The trick: the winning card, the legal-card rule and moving cards to the table.
#include <algorithm>

#include "engine/cjuego.h"

namespace {

bool AsientoValido(int s) {
    return s >= 0 && s < NumAsientos;
}
bool HuecoValido(int h) {
    return h >= 0 && h < HuecosMano;
}

}  // namespace

int TJuego::IndiceMayorMesa() const {
    const int n = std::min(indice, NumAsientos);
    if (n <= 0) return -1;
    const int triunfo = CartaPinta.palo;
    int mejor = 0;
    for (int i = 1; i < n; ++i) {
        const TCarta& c = CartasMesa[i];
        const TCarta& b = CartasMesa[mejor];
        if (c.palo == b.palo ? c.numero > b.numero : (b.palo != triunfo && c.palo == triunfo))
            mejor = i;
    }
    return mejor;
}

TCarta TJuego::MayorMesa() const {
    const int i = IndiceMayorMesa();
    return i < 0 ? CartaNula : CartasMesa[i];
}

int TJuego::HanFallado() const {
    const int n = std::min(indice, NumAsientos);
    for (int i = 1; i < n; ++i)
        if (CartasMesa[i].palo != CartasMesa[0].palo && CartasMesa[i].palo == CartaPinta.palo)
            return 1;
    return 0;
}

int TJuego::GanadorBaza() const {
    const int i = IndiceMayorMesa();
    return i < 0 ? -1 : (PrimerTirador + i) % NumAsientos;
}

int TJuego::SePuedeTirarEsa(int quien, int elegida) const {
    if (indice <= 0 || !AsientoValido(quien)) return TiroValido;
    const TJugador& h = *PJugador[quien];
    const TCarta c = HuecoValido(elegida) ? h.carta[elegida] : CartaNula;
    const int salida = CartasMesa[0].palo;
    const int triunfo = CartaPinta.palo;
    const TCarta w = MayorMesa();
    const bool sigue = h.CuentaPalo(salida) > 0;
    const bool supera = h.supera(w.numero, w.palo) != 0;
    if (HanFallado()) {
        if (sigue) return c.palo == salida ? TiroValido : TiroSeguirPalo;
        if (supera)
            return c.palo == w.palo && c.numero > w.numero ? TiroValido : TiroSuperarTriunfo;
        return TiroValido;
    }
    if (!sigue) {
        if (h.CuentaPalo(triunfo) == 0) return TiroValido;
        return c.palo == triunfo ? TiroValido : TiroTriunfo;
    }
    if (supera) return c.palo == salida && c.numero >= w.numero ? TiroValido : TiroSeguirYSuperar;
    return c.palo == salida ? TiroValido : TiroSeguirPalo;
}

bool TJuego::PuedeTirar(int quien, int elegida) const {
    return AsientoValido(quien) && HuecoValido(elegida) && indice < NumAsientos &&
           PJugador[quien]->carta[elegida].hay() && SePuedeTirarEsa(quien, elegida) == TiroValido;
}

bool TJuego::JugarCarta(int quien, int elegida) {
    if (!AsientoValido(quien) || !HuecoValido(elegida) || indice < 0 || indice >= NumAsientos)
        return false;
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
    const int w = GanadorBaza();
    if (w < 0) return -1;
    TJugador& g = *PJugador[w];
    g.hechas = std::max(g.hechas, 0) + 1;
    elgan = PrimerTirador = QuienLeTocaTirar = w;
    ++Baza;
    indice = 0;
    for (int i = 0; i < NumAsientos; ++i) CartasMesa[i] = CartaNula;
    return w;
}
