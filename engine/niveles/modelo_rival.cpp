// The basic level's rules over card sets, and the reading of the bids made.
#include "engine/niveles/modelo_rival.h"

#include <algorithm>

#include "engine/estrategia.h"
#include "engine/niveles/medio.h"

namespace niveles {
namespace {

// How much less a sampled deal counts for each trick by which an earlier bid differs from
// what the basic rule would have bid with the sampled hand: the rule is exact on one card,
// a rougher guide of a person's bid the more cards there are.
double FactorPorBaza(int cartas) {
    return cartas <= 1 ? 0.05 : cartas <= 4 ? 0.3 : 0.5;
}

TJugador JugadorDe(Mazo mano) {
    TJugador j;
    int i = 0;
    for (Mazo r = mano; r && i < HuecosMano; r &= r - 1, ++i) {
        j.carta[i].palo = PaloDe(MasBaja(r));
        j.carta[i].numero = ValorDe(MasBaja(r));
    }
    return j;
}

double Factor(int diferencia, int cartas) {
    double f = 1;
    for (int i = 0; i < diferencia; ++i) f *= FactorPorBaza(cartas);
    return f;
}

// Seat s's Indios bid by the basic rule: s sees every card but its own and the trump card,
// and bids one trick when more than half of the cards it may hold would win it. The cards
// beating a trick form a chain (trumps over the led suit), so the winning cards are counted
// with masks rather than by playing each card out.
int IndiosBasico(const int (&cartas)[NumAsientos], int s, int lider, int pinta, int total,
                 int orden) {
    const int triunfo = PaloDe(pinta);
    Mazo vistas = BitDe(pinta);
    for (int o = 0; o < NumAsientos; ++o)
        if (o != s) vistas |= BitDe(cartas[o]);
    const Mazo posibles = MazoCompleto & ~vistas;
    int ganadas = 0;
    if (s != lider) {
        // The others' cards in play order, s left out: s wins with the cards beating the best.
        BazaBits b;
        b.lider = lider;
        for (int p = 0; p < NumAsientos; ++p) {
            const int o = (lider + p) % NumAsientos;
            if (o != s) Echar(b, cartas[o], triunfo);
        }
        ganadas = Cuenta(Ganadoras(posibles, b, triunfo));
    } else {
        // s leads: a card wins when no other card is of its suit and higher, nor a trump.
        Mazo otras = 0;
        for (int o = 0; o < NumAsientos; ++o)
            if (o != s) otras |= BitDe(cartas[o]);
        const bool hayTriunfo = (otras & MascaraPalo(triunfo)) != 0;
        for (int palo = 0; palo < NumPalos; ++palo) {
            if (palo != triunfo && hayTriunfo) continue;
            const Mazo delPalo = otras & MascaraPalo(palo);
            const Mazo mias = posibles & MascaraPalo(palo);
            ganadas += Cuenta(delPalo ? mias & PorEncima(MasAlta(delPalo)) : mias);
        }
    }
    const int puja = 2 * ganadas > Cuenta(posibles) ? 1 : 0;
    return PujaPermitidaCercana(RecortarPuja(puja, 1, total, orden), 1, total, orden);
}

}  // namespace

int PujaBasica(Mazo mano, int palo, int total, int orden) {
    return PujaOrdenadorPermitida(JugadorDe(mano), palo, total, orden);
}

int PaloBasico(Mazo mano) {
    return ElegirPaloTriunfo(JugadorDe(mano));
}

int GanadorBits(const int pedidas[NumAsientos], int primero) {
    int ganador = primero;
    for (int k = 1; k < NumAsientos; ++k) {
        const int s = (primero + k) % NumAsientos;
        if (pedidas[s] > pedidas[ganador]) ganador = s;
    }
    return ganador;
}

int PaloEsperado(Mazo mano, int puja) {
    const int n = std::max(Cuenta(mano), 1);
    int elegido = 0;
    double mejor = -1e9;
    for (int t = 0; t < NumPalos; ++t) {
        Chances chances;
        ChancesBazas(mano, t, chances);
        const double v = PuntosEsperados(chances, n, puja, t == PaloOros);
        if (v > mejor) {
            mejor = v;
            elegido = t;
        }
    }
    return elegido;
}

int PujaTabla(Mazo mano, int palo, int total, int orden) {
    Chances chances;
    ChancesBazas(mano, palo, chances);
    return MejorPuja(chances, Cuenta(mano), total, orden, palo == PaloOros).puja;
}

double PesoPujas(const TJuego& juego, const ManoBits& m, int yo, int palo, int segunda,
                 bool todas) {
    double peso = 1;
    int total = 0;
    for (int p = 0; p < NumAsientos; ++p) {
        const int s = (juego.PrimerTirador + p) % NumAsientos;
        const int hecha = juego.PJugador[s]->pedidas;
        if (s == yo) {
            if (!todas) break;
            total += hecha;
            continue;
        }
        if (segunda && s == juego.ganadorentubi) {
            total += hecha;
            continue;
        }
        const int modelo = PujaBasica(m.mano[s], palo, total, segunda + p);
        peso *= Factor(std::abs(modelo - hecha), juego.num_cartas[juego.num_partida]);
        total += hecha;
    }
    return peso;
}

double PesoManoJugada(const TJuego& juego, const ManoBits& m, int yo) {
    const char letra = juego.LetraPartida();
    if (letra == FormatoIndios) return 1;
    Mazo inicial[NumAsientos];
    for (int s = 0; s < NumAsientos; ++s) inicial[s] = m.mano[s];
    for (int i = 0; i < juego.NumJugadas; ++i)
        inicial[juego.Jugadas[i].asiento] |=
            BitDe(IndiceCarta(juego.Jugadas[i].palo, juego.Jugadas[i].numero));
    const bool ciega = letra == FormatoSubasta;
    const bool doble = letra == FormatoSubastaDoble;
    const int palo = ciega ? -1 : juego.CartaPinta.palo;
    double peso = 1;
    int total = 0;
    for (int p = 0; p < NumAsientos; ++p) {
        const int s = (juego.PrimerTirador + p) % NumAsientos;
        const int hecha = std::max(juego.PJugador[s]->pedidas, 0);
        // The auction winner of a 'T' deal bid blind, against bids no longer known.
        if (s != yo && !(doble && s == juego.ganadorentubi)) {
            const int modelo = PujaBasica(inicial[s], palo, total, (doble ? NumAsientos : 0) + p);
            peso *= Factor(std::abs(modelo - hecha), juego.num_cartas[juego.num_partida]);
        }
        total += hecha;
    }
    return peso;
}

double PesoCartasJugadas(const TJuego& juego, const ManoBits& m, int yo, double factor,
                         Trabajo& trabajo) {
    if (juego.NumJugadas == 0 || factor >= 1) return 1;
    ManoBits x;
    for (int s = 0; s < NumAsientos; ++s) {
        x.mano[s] = m.mano[s];
        x.pedidas[s] = m.pedidas[s];
    }
    for (int i = 0; i < juego.NumJugadas; ++i)
        x.mano[juego.Jugadas[i].asiento] |=
            BitDe(IndiceCarta(juego.Jugadas[i].palo, juego.Jugadas[i].numero));
    x.triunfo = m.triunfo;
    x.baza.lider = juego.Jugadas[0].asiento;
    double peso = 1;
    for (int i = 0; i < juego.NumJugadas; ++i) {
        const int s = juego.Jugadas[i].asiento;
        const int c = IndiceCarta(juego.Jugadas[i].palo, juego.Jugadas[i].numero);
        if (s != yo && ElegirBasica(x, s, Legales(x.mano[s], x.baza, x.triunfo)) != c)
            peso *= factor;
        JugarBit(x, c, trabajo);
    }
    return peso;
}

SumaIndios SumarIndios(const TJuego& juego, int yo, int total, int orden, bool leer) {
    SumaIndios suma;
    const int pinta = CartaDe(juego.CartaPinta);
    const int lider = juego.PrimerTirador;
    int cartas[NumAsientos] = {};
    Mazo vistas = pinta != SinCarta ? BitDe(pinta) : 0;
    for (int s = 0; s < NumAsientos; ++s) {
        if (s == yo) continue;
        const Mazo h = ManoDe(*juego.PJugador[s]);
        if (!h || pinta == SinCarta) return suma;
        cartas[s] = MasBaja(h);
        vistas |= h;
    }
    suma.leida = true;
    const int posicion = (yo - lider + NumAsientos) % NumAsientos;
    for (Mazo r = MazoCompleto & ~vistas; r; r &= r - 1) {
        cartas[yo] = MasBaja(r);
        double peso = 1;
        int t = 0;
        int pedidas[NumAsientos] = {};
        for (int p = 0; p < posicion; ++p) {
            const int s = (lider + p) % NumAsientos;
            pedidas[s] = std::max(juego.PJugador[s]->pedidas, 0);
            if (leer)
                peso *=
                    Factor(std::abs(IndiosBasico(cartas, s, lider, pinta, t, p) - pedidas[s]), 1);
            t += pedidas[s];
        }
        suma.peso += peso;
        BazaBits b;
        b.lider = lider;
        for (int p = 0; p < NumAsientos; ++p)
            Echar(b, cartas[(lider + p) % NumAsientos], PaloDe(pinta));
        int hechas[NumAsientos] = {};
        hechas[b.Ganador()] = 1;
        for (int mia = 0; mia <= 1; ++mia) {
            if (!PujaPermitida(mia, 1, total, orden)) continue;
            pedidas[yo] = mia;
            int tt = t + mia;
            for (int p = posicion + 1; p < NumAsientos; ++p) {
                const int s = (lider + p) % NumAsientos;
                pedidas[s] = IndiosBasico(cartas, s, lider, pinta, tt, p);
                tt += pedidas[s];
            }
            suma.puntos[mia] += peso * PuntosAsiento(pedidas, hechas, PaloDe(pinta), yo);
        }
    }
    return suma;
}

int PujaIndiosExacta(const TJuego& juego, int yo, int total, int orden, bool leer) {
    const SumaIndios suma = SumarIndios(juego, yo, total, orden, leer);
    if (!suma.leida) return PujaOrdenadorIndios(juego, yo, total, orden);
    if (!PujaPermitida(1, 1, total, orden)) return 0;
    if (!PujaPermitida(0, 1, total, orden)) return 1;
    return suma.puntos[1] > suma.puntos[0] ? 1 : 0;
}

}  // namespace niveles
