// Hand queries of a seat and the card queries the computer player is built from.
#include <algorithm>
#include <climits>

#include "engine/clases4.h"

int TJugador::num_cartas() const {
    for (int i = HuecosMano - 1; i >= 0; --i)
        if (carta[i].palo != -1) return i + 1;
    return 0;
}

// The counts scan all eight slots: the slots past num_cartas() are empty and never match,
// and working out num_cartas() first would scan the hand twice. They add up comparisons
// rather than branch on them: which cards match follows the shuffle, and a branch on it
// would often be mispredicted.
int TJugador::CuentaNum(int k) const {
    int n = 0;
    for (int i = 0; i < HuecosMano; ++i) n += carta[i].hay() & (carta[i].numero == k);
    return n;
}

int TJugador::CuentaPalo(int s) const {
    int n = 0;
    for (int i = 0; i < HuecosMano; ++i) n += carta[i].hay() & (carta[i].palo == s);
    return n;
}

int TJugador::CuentaMayor(int k, int s) const {
    int n = 0;
    for (int i = 0; i < HuecosMano; ++i)
        n += carta[i].hay() & (carta[i].palo == s) & (carta[i].numero >= k);
    return n;
}

namespace {

// Bit p set when p is 0..3: the suits a card can have.
unsigned BitPalo(int p) {
    return p >= 0 && p < NumPalos ? 1u << p : 0u;
}

}  // namespace

int TJugador::FalloAlgo(int s) const {
    unsigned presentes = 0;
    for (int i = 0; i < HuecosMano; ++i) presentes |= BitPalo(carta[i].palo);
    const unsigned otros = ((1u << NumPalos) - 1) & ~BitPalo(s);
    return (presentes & otros) != otros ? 1 : 0;
}

int TJugador::supera(int n, int p) const {
    return CuentaMayor(n, p) > 0 ? 1 : 0;
}

void TJugador::ordenar() {
    // A stable counting sort: where each suit's group starts, then every slot straight to
    // its place. Slots with a suit outside 0..3 (played ones, and anything that is no card)
    // form a last group and end up empty.
    constexpr int Vacios = NumPalos;
    int grupo[HuecosMano];
    int cuantos[NumPalos + 1] = {};
    for (int i = 0; i < HuecosMano; ++i) {
        const int p = carta[i].palo;
        grupo[i] = p >= 0 && p < NumPalos ? p : Vacios;
        ++cuantos[grupo[i]];
    }
    int inicio[NumPalos + 1] = {};
    for (int g = 1; g <= Vacios; ++g) inicio[g] = inicio[g - 1] + cuantos[g - 1];
    TCarta agrupada[HuecosMano];
    for (int i = 0; i < HuecosMano; ++i)
        agrupada[inicio[grupo[i]]++] = grupo[i] == Vacios ? TCarta{} : carta[i];
    for (int i = 0; i < HuecosMano; ++i) carta[i] = agrupada[i];
}

namespace {

// The slot of the best card by a score; ties keep the first slot. -1 when none qualifies.
template <class Valora>
int MejorHueco(const TCarta* carta, Valora valora) {
    int mejor = -1;
    int mejorValor = INT_MIN;
    for (int i = 0; i < HuecosMano; ++i) {
        if (!carta[i].hay()) continue;
        const int v = valora(carta[i]);
        if (v != INT_MIN && v > mejorValor) {
            mejor = i;
            mejorValor = v;
        }
    }
    return mejor;
}

int PrimeraCarta(const TCarta* carta) {
    for (int i = 0; i < HuecosMano; ++i)
        if (carta[i].hay()) return i;
    return 0;
}

int OTambien(int hueco, int siNo) {
    return hueco < 0 ? siNo : hueco;
}

}  // namespace

// condicion: 0 value num of suit palo (-1); 1 highest of palo (-1); 2 lowest of palo (-1);
// 3 highest of the hand (0 when empty); 4 lowest of the hand (-1); 5 the card of palo that
// beats num by the least (slot 0); 6 the highest card of palo below num (first card);
// 7 highest card not of palo (first card); 8 lowest card not of palo (first card).
int TJugador::CartaQue(int num, int palo, int condicion) const {
    // Outside -1..10 no card value compares differently, and the differences stay small.
    num = std::clamp(num, -1, NumValores);
    const auto dePalo = [palo](const TCarta& c) { return c.palo == palo; };
    switch (condicion) {
        case 0:
            return MejorHueco(
                carta, [&](const TCarta& c) { return dePalo(c) && c.numero == num ? 0 : INT_MIN; });
        case 1:
            return MejorHueco(carta,
                              [&](const TCarta& c) { return dePalo(c) ? c.numero : INT_MIN; });
        case 2:
            return MejorHueco(carta,
                              [&](const TCarta& c) { return dePalo(c) ? -c.numero : INT_MIN; });
        case 3:
            return OTambien(MejorHueco(carta, [](const TCarta& c) { return c.numero; }), 0);
        case 4:
            return MejorHueco(carta, [](const TCarta& c) { return -c.numero; });
        case 5:
            return OTambien(MejorHueco(carta,
                                       [&](const TCarta& c) {
                                           return dePalo(c) && c.numero > num ? num - c.numero
                                                                              : INT_MIN;
                                       }),
                            0);
        case 6:
            return OTambien(MejorHueco(carta,
                                       [&](const TCarta& c) {
                                           return dePalo(c) && c.numero < num ? c.numero : INT_MIN;
                                       }),
                            PrimeraCarta(carta));
        case 7:
            return OTambien(
                MejorHueco(carta, [&](const TCarta& c) { return !dePalo(c) ? c.numero : INT_MIN; }),
                PrimeraCarta(carta));
        case 8:
            return OTambien(
                MejorHueco(carta,
                           [&](const TCarta& c) { return !dePalo(c) ? -c.numero : INT_MIN; }),
                PrimeraCarta(carta));
        default:
            return 0;
    }
}
