// The bid of a seat: the computer's bid from its hand, the final clamp, and which bids
// a seat may make.
#include <algorithm>
#include <cstdlib>

#include "engine/clases4.h"

namespace {

// Works out how many tricks a seat bids. PujaOrdenador gathers the counts of a hand into a Mano
// and picks a rule by hand size; the rule's raw bid can still be negative or forbidden.
// CuantasPide takes that bid, or the answer of a PreguntaPuja for one seat, and passes it through
// RecortarPuja. PujaPermitida is the full test of a bid, and PujaPermitidaCercana searches with it
// for the nearest one that passes.
inline constexpr int PujaMax = 8;
inline constexpr int AsientoUltimo = 4;  // bidding position of the last bidder

// What the computer reads from the hand: n cards, trumps, aces and the bidding context.
struct Mano {
    const TJugador& j;
    int n, P, T, o, triunfos, ases;
    // Only the last bidder is bound: with n = 5 and T = 3 it may not bid 2.
    bool prohibida(int c) const { return o == AsientoUltimo && T + c == n; }
};

int UnaCarta(const Mano& m) {
    int c = 0;
    if (m.triunfos > 0) {
        const int unica = m.j.CartaQue(0, m.P, 1);
        // With nothing bid so far a trump is enough for 1; after other bids its numero must be
        // above 5.
        c = m.T > 0 ? (m.j.carta[unica].numero > 5 ? 1 : 0) : 1;
    }
    // Flipping is enough with one card: if T + c is 1, T + (1 - c) cannot be.
    if (m.prohibida(c)) c = 1 - c;
    return c;
}

int DosCartas(const Mano& m) {
    int c = m.triunfos;
    if (c == 0) {
        if (m.T == 0 && m.o >= 3 && (m.ases == 1 || m.j.CuentaNum(ValorTres) == 2)) c = 1;
        if (m.prohibida(c)) c = 1;
    } else if (c == 1) {
        if (m.T >= 2 && m.j.CartaQue(ValorAs, m.P, 0) == -1) c = 0;
        if (m.prohibida(c)) c = 1 - c;
    } else {
        if (m.T >= 2) c = 1;
        if (m.prohibida(c)) c = c == 1 ? 2 : 1;
    }
    return c;
}

int SinTriunfoLarga(const Mano& m) {
    int c = m.ases;
    if (m.ases >= 1)
        for (int s = 0; s < NumPalos; ++s)
            if (m.j.CuentaPalo(s) >= 4) --c;
    // A full count of aces steps down, a count cut by long suits steps up. With n = 7 and two
    // aces, T = 5 turns 2 into 1; with one long suit, T = 6 turns 1 into 2.
    if (m.prohibida(c)) c = c == 0 ? 1 : (c == m.ases ? c - 1 : c + 1);
    return c;
}

int SieteUOcho(const Mano& m) {
    const TJugador& j = m.j;
    if (m.triunfos == 0) return SinTriunfoLarga(m);
    // A single trump has no forbidden check: PujaOrdenadorPermitida moves a computer seat's bid
    // to the nearest allowed one afterwards.
    if (m.triunfos == 1) return m.ases + j.FalloAlgo(m.P);
    int c = 0;
    if (m.triunfos == 2) {
        c = m.ases + 1;
        if (m.prohibida(c)) c = j.CuentaMayor(ValorTres, m.P) == 2 ? c + 1 : c - 1;
    } else if (j.CuentaMayor(ValorAs, m.P) > 0) {
        c = m.triunfos + m.ases - (j.CuentaMayor(ValorRey, m.P) >= 2 ? 1 : 2);
        if (m.prohibida(c)) ++c;
    } else if (j.CuentaMayor(ValorCaballo, m.P) >= 1) {
        c = m.triunfos + m.ases - 1;
        if (m.prohibida(c)) --c;
    } else {
        c = m.triunfos + m.ases - 2 + j.FalloAlgo(m.P);
        if (m.prohibida(c)) ++c;
    }
    return c;
}

int TresASeis(const Mano& m) {
    const TJugador& j = m.j;
    int c = 0;
    if (m.triunfos > 0 && j.FalloAlgo(m.P)) {
        if (m.triunfos == 1)
            c = 1;
        else
            c = j.CuentaMayor(ValorRey, m.P) >= 2 ? m.triunfos : m.triunfos - 1;
        if (m.prohibida(c)) ++c;
    } else if (m.triunfos > 0) {
        c = j.CuentaMayor(ValorCaballo, m.P);
        if (m.prohibida(c)) ++c;
    } else {
        // Three aces give 2 with five or six cards, but 1 with three or four.
        c = std::max(0, m.ases - (m.n >= 5 ? 1 : 2));
        if (m.prohibida(c)) {
            // Zero cannot go lower, so a forbidden 0 passes through -1 and becomes 1.
            --c;
            if (c < 0) c = 1;
        }
    }
    return c;
}

}  // namespace

int PujaOrdenador(const TJugador& jugador, int PaloTriunfo, int TotalPedidas, int orden) {
    const Mano m{jugador,
                 jugador.num_cartas(),
                 PaloTriunfo,
                 TotalPedidas,
                 orden,
                 jugador.CuentaPalo(PaloTriunfo),
                 jugador.CuentaNum(ValorAs)};
    switch (m.n) {
        case 1:
            return UnaCarta(m);
        case 2:
            return DosCartas(m);
        case 7:
        case 8:
            return SieteUOcho(m);
        default:
            return TresASeis(m);
    }
}

int RecortarPuja(int puja, int n, int TotalPedidas, int orden) {
    if (puja < 0) puja = 0;
    // Runs after the negative bids are raised, so that -1 from the last bidder with T = n becomes
    // 0 and then 1.
    if (orden == AsientoUltimo && n == TotalPedidas && puja == 0) puja = 1;
    if (puja > PujaMax) puja = PujaMax;
    return puja;
}

bool PujaPermitida(int puja, int n, int TotalPedidas, int orden) {
    return puja >= 0 && puja <= n && !(orden == AsientoUltimo && TotalPedidas + puja == n);
}

int PujaPermitidaCercana(int puja, int n, int TotalPedidas, int orden) {
    // The lower bid is tried first, so a forbidden 2 with n = 5 becomes 1, not 3. The bound lets
    // the search reach 0..n from outside it: -4 with n = 3 needs d = 4.
    for (int d = 0; d <= n + std::abs(puja); ++d) {
        if (PujaPermitida(puja - d, n, TotalPedidas, orden)) return puja - d;
        if (PujaPermitida(puja + d, n, TotalPedidas, orden)) return puja + d;
    }
    // Reached when no bid passes, as for the last bidder with n = 0 and T = 0.
    return std::clamp(puja, 0, std::max(n, 0));
}

int TJugador::CuantasPide(PreguntaPuja* pregunta, const TCarta& CartaPinta, int quien,
                          int TotalPedidas, int orden, int numerosoy) {
    const int puja = (pregunta && quien == numerosoy)
                         ? pregunta->PedirPuja(*this, CartaPinta.palo, TotalPedidas, orden)
                         : PujaOrdenador(*this, CartaPinta.palo, TotalPedidas, orden);
    return RecortarPuja(puja, num_cartas(), TotalPedidas, orden);
}
