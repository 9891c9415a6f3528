// The engine's play signature: 20 seeded games of the built-in format with five computer
// seats, hashing every bid, trick count and score. Printed by bench_engine and pinned by a
// test, so a change that should leave the computer's play alone is checked on every build.
#pragma once

#include <cstdint>

#include "engine/estrategia.h"

namespace firma_motor {

// FNV-1a over 32-bit values.
struct Firma {
    uint64_t h = 1469598103934665603ull;
    void Mezclar(int v) {
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
};

struct Resultado {
    uint64_t firma = 0;
    long hechas = 0;  // bids made exactly
    long pujas = 0;   // bids in all
};

inline Resultado FirmaDeJuego() {
    Resultado r;
    Firma f;
    for (uint64_t semilla = 1; semilla <= 20; ++semilla) {
        TJuego juego{GeneradorFijo(semilla)};
        while (juego.num_partida < juego.UltimaPartida() && JugarManoOrdenador(juego))
            for (const auto& j : juego.PJugador) {
                f.Mezclar(j->pedidas);
                f.Mezclar(j->hechas);
                f.Mezclar(j->score[juego.num_partida]);
                r.hechas += j->pedidas == j->hechas;
                ++r.pujas;
            }
    }
    r.firma = f.h;
    return r;
}

}  // namespace firma_motor
