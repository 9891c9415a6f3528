// Play-outs over card sets: the basic card rule, a better one that counts the cards seen,
// and the loop that plays a deal to its end.
#include "engine/niveles/simulacion.h"

#include <algorithm>
#include <limits>

namespace niveles {
namespace {

int Fuerza(int c, int triunfo) {
    return ValorDe(c) + (PaloDe(c) == triunfo ? NumValores : 0);
}

// The card of m with the highest (or lowest) worth; on equal worth the lower suit, as the
// basic rule scans a hand sorted by suit.
int Extremo(Mazo m, int triunfo, bool mayor) {
    int elegida = SinCarta, mejor = 0;
    for (; m; m &= m - 1) {
        const int c = MasBaja(m);
        const int f = Fuerza(c, triunfo);
        if (elegida == SinCarta || (mayor ? f > mejor : f < mejor)) {
            elegida = c;
            mejor = f;
        }
    }
    return elegida;
}

int Faltan(const ManoBits& m, int s) {
    return m.pedidas[s] - m.hechas[s];
}

// Whether the seat, playing now, should try to take the trick (the basic rule's aim).
bool QuiereTomar(const ManoBits& m, int s) {
    const int faltan = Faltan(m, s);
    if (faltan > Cuenta(m.mano[s]) || faltan < 0) {
        // The bid is lost: take the trick only from a seat that still needs tricks.
        if (m.baza.n == 0 || faltan < 0) return false;
        return Faltan(m, m.baza.Ganador()) > 0;
    }
    return faltan > 0;
}

// Cards of m that nothing unseen by seat s can beat in this trick: the seats after it
// could still play any card that is neither played nor its own.
Mazo Seguras(const ManoBits& m, int s, Mazo candidatas) {
    if (m.baza.n == NumAsientos - 1) return candidatas;
    const Mazo fuera = MazoCompleto & ~m.jugadas & ~m.mano[s];
    const Mazo triunfosFuera = fuera & MascaraPalo(m.triunfo);
    Mazo seguras = 0;
    for (Mazo r = candidatas; r; r &= r - 1) {
        const int c = MasBaja(r);
        if (fuera & PorEncima(c)) continue;
        if (PaloDe(c) != m.triunfo && triunfosFuera) continue;
        seguras |= BitDe(c);
    }
    return seguras;
}

}  // namespace

ManoBits DesdeJuego(const TJuego& juego) {
    ManoBits m;
    m.triunfo = juego.CartaPinta.palo;
    for (int s = 0; s < NumAsientos; ++s) {
        m.mano[s] = ManoDe(*juego.PJugador[s]);
        m.pedidas[s] = std::max(juego.PJugador[s]->pedidas, 0);
        m.hechas[s] = std::max(juego.PJugador[s]->hechas, 0);
    }
    for (int k = 0; k < juego.NumJugadas; ++k)
        m.jugadas |= BitDe(IndiceCarta(juego.Jugadas[k].palo, juego.Jugadas[k].numero));
    m.baza.lider = juego.PrimerTirador;
    for (int i = 0; i < juego.indice && i < NumAsientos; ++i)
        Echar(m.baza, CartaDe(juego.CartasMesa[i]), m.triunfo);
    return m;
}

int ElegirBasica(const ManoBits& m, int s, Mazo legales) {
    if (m.baza.n == 0) return Extremo(legales, m.triunfo, Faltan(m, s) > 0);
    const bool ultimo = m.baza.n == NumAsientos - 1;
    const Mazo ganadoras = Ganadoras(legales, m.baza, m.triunfo);
    if (QuiereTomar(m, s))
        return ganadoras ? Extremo(ganadoras, m.triunfo, !ultimo)
                         : Extremo(legales, m.triunfo, false);
    const Mazo perdedoras = legales & ~ganadoras;
    return perdedoras ? Extremo(perdedoras, m.triunfo, true) : Extremo(legales, m.triunfo, ultimo);
}

int ElegirMejor(const ManoBits& m, int s, Mazo legales) {
    const bool tomar = m.baza.n == 0 ? Faltan(m, s) > 0 : QuiereTomar(m, s);
    if (tomar) {
        const Mazo seguras = Seguras(m, s, Ganadoras(legales, m.baza, m.triunfo));
        if (seguras) return Extremo(seguras, m.triunfo, false);
        return ElegirBasica(m, s, legales);
    }
    if (m.baza.n == 0) {
        // Lead a card the others can beat rather than one that takes the trick by itself.
        const Mazo seguras = Seguras(m, s, legales);
        const Mazo otras = legales & ~seguras;
        return Extremo(otras ? otras : legales, m.triunfo, false);
    }
    return ElegirBasica(m, s, legales);
}

// Whether card c of the seat in turn takes the trick once the others have played to it
// by their rules.
bool GanaLaBaza(const ManoBits& m, int c) {
    ManoBits x = m;
    const int s = x.baza.Turno();
    x.mano[s] &= ~BitDe(c);
    Echar(x.baza, c, x.triunfo);
    while (x.baza.n < NumAsientos) {
        const int o = x.baza.Turno();
        const Mazo legales = Legales(x.mano[o], x.baza, x.triunfo);
        const int d = x.regla[o] == ReglaJuego::Mejor ? ElegirMejor(x, o, legales)
                                                      : ElegirBasica(x, o, legales);
        x.mano[o] &= ~BitDe(d);
        x.jugadas |= BitDe(d);
        Echar(x.baza, d, x.triunfo);
    }
    return x.baza.Ganador() == s;
}

int ElegirVidente(const ManoBits& m, int s, Mazo legales) {
    Mazo ganan = 0;
    for (Mazo r = legales; r; r &= r - 1)
        if (GanaLaBaza(m, MasBaja(r))) ganan |= BitDe(MasBaja(r));
    const bool tomar = m.baza.n == 0 ? Faltan(m, s) > 0 : QuiereTomar(m, s);
    if (tomar) return ganan ? Extremo(ganan, m.triunfo, false) : Extremo(legales, m.triunfo, false);
    const Mazo pierden = legales & ~ganan;
    return pierden ? Extremo(pierden, m.triunfo, true) : Extremo(legales, m.triunfo, true);
}

int ElegirCarta(const ManoBits& m, int s) {
    const Mazo legales = Legales(m.mano[s], m.baza, m.triunfo);
    switch (m.regla[s]) {
        case ReglaJuego::Mejor:
            return ElegirMejor(m, s, legales);
        case ReglaJuego::Vidente:
            return ElegirVidente(m, s, legales);
        case ReglaJuego::Basica:
            break;
    }
    return ElegirBasica(m, s, legales);
}

void JugarBit(ManoBits& m, int c, Trabajo& trabajo) {
    ++trabajo.cartas;
    const int s = m.baza.Turno();
    m.mano[s] &= ~BitDe(c);
    m.jugadas |= BitDe(c);
    Echar(m.baza, c, m.triunfo);
    if (m.baza.n < NumAsientos) return;
    const int g = m.baza.Ganador();
    ++m.hechas[g];
    m.baza = BazaBits{};
    m.baza.lider = g;
}

void JugarHastaElFinal(ManoBits& m, Trabajo& trabajo) {
    while (m.mano[m.baza.Turno()]) JugarBit(m, ElegirCarta(m, m.baza.Turno()), trabajo);
}

int PuntosExactos(ManoBits& m, int yo, Trabajo& trabajo) {
    while (m.mano[m.baza.Turno()] && m.baza.Turno() != yo)
        JugarBit(m, ElegirCarta(m, m.baza.Turno()), trabajo);
    if (!m.mano[yo]) return PuntosAsiento(m.pedidas, m.hechas, m.triunfo, yo);
    int mejor = std::numeric_limits<int>::min();
    for (Mazo r = Legales(m.mano[yo], m.baza, m.triunfo); r; r &= r - 1) {
        ManoBits x = m;
        JugarBit(x, MasBaja(r), trabajo);
        mejor = std::max(mejor, PuntosExactos(x, yo, trabajo));
    }
    return mejor;
}

}  // namespace niveles
