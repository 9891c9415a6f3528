/*
 * Turns the ASCII digits of a frame into numbers, dropping a bad pair without rejecting the rest.
 */
#include "client/parejas.h"

namespace zanfaro {

std::vector<Pareja> LeerParejas(const mensaje& m, int maximo) {
    std::vector<Pareja> parejas;
    for (int lugar = 0, k = 5; lugar < 5 && k + 1 <= 14; ++lugar, k += 2) {
        const char s = m.contenido[k], v = m.contenido[k + 1];
        if (s == '#' || v == '#') break;
        // A skipped pair still advances lugar, so later pairs keep their true place in the frame.
        if (s < '0' || s > '4' || v < '0' || v > '0' + maximo) continue;
        parejas.push_back({lugar, s - '0', v - '0'});
    }
    return parejas;
}

int SiguienteAsiento(const mensaje& m) {
    const char c = m.contenido[3];
    return (c >= '0' && c <= '4') ? c - '0' : -1;
}

}  // namespace zanfaro
