// Complete deals per second with five computer seats (deal, bids, a legal card for every
// turn, trick winners, scoring), for 1-card and 8-card deals; and a signature of the play
// from fixed seeds that a change meant to leave play alone must leave unchanged.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/estrategia.h"

namespace {

// One game of deals with nc cards each: the filler letter, then 27 deals.
std::string Formato(int nc) {
    return "N" + std::string(27, static_cast<char>('0' + nc));
}

struct Firma {
    uint64_t h = 1469598103934665603ull;
    void Mezclar(int v) {
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
};

// Plays deals until the time runs out; returns deals per second.
double DealsPerSecond(int nc, double segundos, Firma& firma, long& jugadas) {
    const std::string formato = Formato(nc);
    TJuego juego{GeneradorFijo(static_cast<uint64_t>(nc))};
    juego.LeerFormato(formato.data(), formato.size());
    const auto inicio = std::chrono::steady_clock::now();
    jugadas = 0;
    for (;;) {
        for (int k = 0; k < 64; ++k) {
            if (juego.num_partida >= juego.UltimaPartida()) juego.num_partida = 0;
            if (!JugarManoOrdenador(juego)) {
                std::fprintf(stderr, "deal %d failed its checks\n", juego.num_partida);
                return -1;
            }
            ++jugadas;
            for (const auto& j : juego.PJugador) firma.Mezclar(j->pedidas * 16 + j->hechas);
        }
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - inicio;
        if (t.count() >= segundos) return static_cast<double>(jugadas) / t.count();
    }
}

// The signature: fixed seeds, the built-in format, every bid, trick count and score; and
// how often a computer seat made its bid exactly.
uint64_t FirmaDeJuego(long& hechas, long& pujas) {
    Firma f;
    for (uint64_t semilla = 1; semilla <= 20; ++semilla) {
        TJuego juego{GeneradorFijo(semilla)};
        while (juego.num_partida < juego.UltimaPartida() && JugarManoOrdenador(juego))
            for (const auto& j : juego.PJugador) {
                f.Mezclar(j->pedidas);
                f.Mezclar(j->hechas);
                f.Mezclar(j->score[juego.num_partida]);
                hechas += j->pedidas == j->hechas;
                ++pujas;
            }
    }
    return f.h;
}

struct Acierto {
    long vista = 0;  // bids made with the hand rule, which reads the seat's own card
    long justa = 0;  // bids made with the Indios rule, which does not
    long pujas = 0;
};

// Indios deals from fixed seeds, each bid twice over the same cards: by every seat with the
// hand rule and by every seat with the Indios rule. The play is forced (one card each), so
// the trick's winner is the same for both.
Acierto AciertoIndios(int juegos) {
    Acierto a;
    const std::string formato = "N" + std::string(27, FormatoIndios);
    for (int semilla = 1; semilla <= juegos; ++semilla) {
        TJuego juego{GeneradorFijo(static_cast<uint64_t>(semilla) + 1000)};
        juego.LeerFormato(formato.data(), formato.size());
        juego.repartidor = semilla % NumAsientos;
        for (int d = 1; d <= juego.UltimaPartida(); ++d) {
            juego.num_partida = d;
            juego.Resetear();
            juego.AsignarCartas();
            int vista[NumAsientos], justa[NumAsientos], tv = 0, tj = 0;
            for (int k = 0; k < NumAsientos; ++k) {
                const int s = (juego.PrimerTirador + k) % NumAsientos;
                tv += vista[s] =
                    PujaOrdenadorPermitida(*juego.PJugador[s], juego.CartaPinta.palo, tv, k);
                tj += justa[s] = PujaOrdenadorIndios(juego, s, tj, k);
            }
            for (int k = 0; k < NumAsientos; ++k) {
                const int s = (juego.PrimerTirador + k) % NumAsientos;
                juego.JugarCarta(s, ElegirCartaOrdenador(juego, s));
            }
            const int ganador = juego.CerrarBaza();
            for (int s = 0; s < NumAsientos; ++s) {
                const int hechas = s == ganador ? 1 : 0;
                a.vista += vista[s] == hechas;
                a.justa += justa[s] == hechas;
                ++a.pujas;
            }
        }
    }
    return a;
}

double Por100(long parte, long todo) {
    return 100.0 * static_cast<double>(parte) / static_cast<double>(todo);
}

}  // namespace

int main(int argc, char** argv) {
    const double segundos = argc > 1 ? std::atof(argv[1]) : 1.0;
    for (int nc : {1, 8}) {
        Firma f;
        long jugadas = 0;
        const double dps = DealsPerSecond(nc, segundos > 0 ? segundos : 1.0, f, jugadas);
        if (dps < 0) return 1;
        std::printf("%d-card deals: %.0f deals/s (%ld deals)\n", nc, dps, jugadas);
    }
    long hechas = 0, pujas = 0;
    const uint64_t firma = FirmaDeJuego(hechas, pujas);
    std::printf("play signature (20 seeded games, built-in format): %016llx\n",
                static_cast<unsigned long long>(firma));
    std::printf("bids made exactly: %.1f%% of %ld\n",
                100.0 * static_cast<double>(hechas) / static_cast<double>(pujas), pujas);
    const Acierto a = AciertoIndios(400);
    std::printf("Indios bids made exactly (%ld bids): seeing the own card %.1f%%, fair %.1f%%\n",
                a.pujas, Por100(a.vista, a.pujas), Por100(a.justa, a.pujas));
    return 0;
}
