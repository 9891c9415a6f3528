/*
 * Plays the server's half of a scripted game over one Guion, alternating frames sent with client
 * texts awaited. A step returns false at the first wait that fails, so a script can chain the
 * steps with || and stop there. Reparto deals from the formula in CartaDe, and Bazas relies on
 * GanadorBaza solving that same formula for the winning seat, so the two must change together.
 */
#include "tests/client/guiones.h"

#include <cstdio>

using namespace zanfaro::comms;

namespace prueba {

FrameCard CartaDe(int s, int k, int nc) {
    // In an 8-card deal the second trick of a suit takes the low cards, so the
    // client never holds a card that beats the table without being the one
    // planned for the trick.
    const int bloque = (nc == 8 && k < 4) ? 5 : 0;
    return {bloque + (s + k) % 5, k % 4};
}

int GanadorBaza(int k) {
    // Solves (s + k) % 5 == 4 for s. The added 5 is needed once k passes 4: k = 6 gives -2, then
    // 3.
    return ((4 - k) % 5 + 5) % 5;
}

mensaje Reparto(int nc, FrameCard pinta) {
    Deal d;
    d.cardsEach = nc;
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < nc; ++k) d.hands[s].push_back(CartaDe(s, k, nc));
    d.trump = pinta;
    return *BuildDeal(d);
}

bool Registro(Guion& s, const std::string& nombre, const std::string& formato) {
    if (!s.Aceptar()) return false;
    s.Enviar(BuildWelcome());
    if (!s.Esperar(nombre)) return false;
    s.Enviar(Interino({nombre}));
    if (!s.Esperar("1FINCONEXION#")) return false;
    s.Enviar(Final(nombre, formato));
    return true;
}

bool Repartir(Guion& s, int repartidor, int nc) {
    if (!s.Esperar("3QUIEN#")) return false;
    s.Enviar(*BuildDealer(repartidor));
    if (!s.Esperar("4CARTAS#")) return false;
    s.Enviar(Reparto(nc));
    return true;
}

bool Pujas(Guion& s, int primero, const std::vector<int>& pujas) {
    std::vector<SeatValue> pares;
    s.Enviar(*BuildBids(primero, pares));
    for (int i = 0; i < 5; ++i) {
        // Bids go round from `primero` but `pujas` is indexed by seat: from seat 3 the order is 3,
        // 4, 0, 1, 2.
        const int asiento = (primero + i) % 5;
        if (asiento == 0) {
            char esperado[32];
            std::snprintf(esperado, sizeof esperado, "5P=0>0%d#", pujas[0]);
            if (!s.Esperar(esperado)) return false;
        }
        pares.push_back({asiento, pujas[asiento]});
        // Each frame repeats the bids so far and names the next seat, or -1 after the fifth.
        s.Enviar(*BuildBids(i < 4 ? (primero + i + 1) % 5 : -1, pares));
    }
    return true;
}

bool Bazas(Guion& s, int primero, int nc) {
    int lider = primero;
    for (int k = 0; k < nc; ++k) {
        if (!s.Esperar("6TIRARCARTAS#")) return false;
        std::vector<SeatValue> pares;
        s.Enviar(*BuildPlays(lider, pares));
        for (int i = 0; i < 5; ++i) {
            const int asiento = (lider + i) % 5;
            if (asiento == 0) {
                char esperado[32];
                std::snprintf(esperado, sizeof esperado, "6T=0>0%d#", k);
                if (!s.Esperar(esperado)) return false;
            }
            pares.push_back({asiento, k});
            s.Enviar(*BuildPlays(i < 4 ? (lider + i + 1) % 5 : -1, pares));
        }
        s.Enviar(BuildTrickComplete());
        if (!s.Esperar("7QUIENGANA#")) return false;
        const bool ultima = k == nc - 1;
        // The winner leads the next trick: seat 4 after trick 0, seat 3 after trick 1.
        lider = GanadorBaza(k);
        s.Enviar(*BuildTrickWinner(lider, ultima));
        if (!s.Esperar("7CLICK#")) return false;
        s.Enviar(BuildAfterTrick(ultima));
    }
    return true;
}

}  // namespace prueba
