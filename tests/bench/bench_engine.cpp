// Complete deals per second on one core with five computer seats (deal, bids, a legal card
// for every turn, trick winners, scoring), for 1-card deals, 8-card deals and the built-in
// format, with the basic rules and with the medio and fuerte levels the server plays by
// default and on request; and the play signature from fixed seeds that a change meant to leave play
// alone must leave unchanged (a test pins it).
//
//   bench_engine [seconds]          each format for that long (1 s by default)
//   bench_engine --deals N [kind]   exactly N deals of each format, or only of kind 1, 8 or
//                                   formato; with a kind, nothing else runs (for counting
//                                   instructions per deal under a profiler)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/estrategia.h"
#include "engine/niveles/nivel.h"
#include "tests/bench/firma_motor.h"

namespace {

// A game of deals with nc cards each (the filler letter, then 27 deals); empty for the
// built-in format.
std::string Formato(int nc) {
    return nc > 0 ? "N" + std::string(27, static_cast<char>('0' + nc)) : std::string();
}

struct Medida {
    double segundos = 0;  // run at least this long, or
    long deals = -1;      // exactly this many deals when not negative
};

// One bidding phase of five seats of a level from PrimerTirador on; positions start at
// primeraOrden; fija, when a seat, repeats its earlier bid (the winner of a 'T' auction).
void PujarNivel(TJuego& juego, JugadorOrdenador& j, int palo, int primeraOrden, int fija) {
    const int n = juego.num_cartas[juego.num_partida];
    int total = 0;
    for (int k = 0; k < NumAsientos; ++k) {
        const int s = (juego.PrimerTirador + k) % NumAsientos;
        const int orden = primeraOrden + k;
        TJugador& t = *juego.PJugador[s];
        if (s != fija)
            t.pedidas = PujaPermitidaCercana(j.Puja(juego, s, palo, total, orden), n, total, orden);
        total += t.pedidas;
    }
}

// A whole deal played by five seats of one level, as the server plays its computer seats.
bool JugarManoNivel(TJuego& juego, JugadorOrdenador& j) {
    ++juego.num_partida;
    juego.Resetear();
    juego.AsignarCartas();
    const char letra = juego.LetraPartida();
    if (letra == FormatoSubasta || letra == FormatoSubastaDoble) {
        PujarNivel(juego, j, -1, 0, -1);
        const int ganador = std::max(GanadorSubasta(juego), 0);
        juego.ganadorentubi = ganador;
        juego.CartaPinta = CartaTriunfo(std::clamp(j.Palo(juego, ganador), 0, NumPalos - 1));
        if (letra == FormatoSubastaDoble) {
            juego.fasetubi = 1;
            PujarNivel(juego, j, juego.CartaPinta.palo, NumAsientos, ganador);
            juego.fasetubi = 0;
        }
    } else {
        PujarNivel(juego, j, juego.CartaPinta.palo, 0, -1);
    }
    for (int t = 0; t < juego.num_cartas[juego.num_partida]; ++t) {
        for (int k = 0; k < NumAsientos; ++k) {
            const int s = (juego.PrimerTirador + k) % NumAsientos;
            const int h = j.Carta(juego, s);
            if (h < 0 || !juego.PuedeTirar(s, h) || !juego.JugarCarta(s, h)) return false;
        }
        if (juego.CerrarBaza() < 0) return false;
    }
    juego.VerGanadores();
    juego.repartidor = (juego.repartidor + 1) % NumAsientos;
    return juego.CartasCuadran();
}

// Plays deals of the format until the measure is met, with the basic rules or, given one,
// a level; returns deals per second, -1 when a deal fails its checks. A level is timed
// deal by deal: the strong one takes long over each.
double DealsPerSecond(int nc, const Medida& medida, long& jugadas,
                      JugadorOrdenador* nivel = nullptr) {
    const std::string formato = Formato(nc);
    TJuego juego{GeneradorFijo(static_cast<uint64_t>(nc))};
    if (!formato.empty()) juego.LeerFormato(formato.data(), formato.size());
    const auto inicio = std::chrono::steady_clock::now();
    jugadas = 0;
    const long porTanda = nivel ? 1 : 64;
    for (;;) {
        const long tanda =
            medida.deals >= 0 ? std::min(porTanda, medida.deals - jugadas) : porTanda;
        for (long k = 0; k < tanda; ++k) {
            if (juego.num_partida >= juego.UltimaPartida()) juego.num_partida = 0;
            if (!(nivel ? JugarManoNivel(juego, *nivel) : JugarManoOrdenador(juego))) {
                std::fprintf(stderr, "deal %d failed its checks\n", juego.num_partida);
                return -1;
            }
            ++jugadas;
        }
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - inicio;
        const bool hecho =
            medida.deals >= 0 ? jugadas >= medida.deals : t.count() >= medida.segundos;
        if (hecho) return t.count() > 0 ? static_cast<double>(jugadas) / t.count() : 0;
    }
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

// The deal kinds measured: 1 and 8 cards each, and 0 for the built-in format.
constexpr int Clases[] = {1, 8, 0};

const char* NombreClase(int nc) {
    return nc == 1 ? "1-card deals" : nc == 8 ? "8-card deals" : "built-in format deals";
}

// A kind named on the command line: "1", "8" or "formato"; -1 when none matches.
int ClaseDe(const char* arg) {
    if (std::strcmp(arg, "1") == 0) return 1;
    if (std::strcmp(arg, "8") == 0) return 8;
    if (std::strcmp(arg, "formato") == 0) return 0;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Medida medida;
    int solo = -1;
    if (argc > 2 && std::strcmp(argv[1], "--deals") == 0) {
        medida.deals = std::max(0L, std::atol(argv[2]));
        if (argc > 3 && (solo = ClaseDe(argv[3])) < 0) {
            std::fprintf(stderr, "unknown deal kind %s (1, 8 or formato)\n", argv[3]);
            return 2;
        }
    } else {
        medida.segundos = argc > 1 ? std::atof(argv[1]) : 1.0;
        if (medida.segundos <= 0) medida.segundos = 1.0;
    }
    for (int nc : Clases) {
        if (solo >= 0 && nc != solo) continue;
        long jugadas = 0;
        const double dps = DealsPerSecond(nc, medida, jugadas);
        if (dps < 0) return 1;
        std::printf("%s: %.0f deals/s per core (%ld deals)\n", NombreClase(nc), dps, jugadas);
    }
    for (const NivelOrdenador n : {NivelOrdenador::Medio, NivelOrdenador::Fuerte}) {
        for (int nc : Clases) {
            if (solo >= 0 && nc != solo) continue;
            long jugadas = 0;
            const auto jugador = CrearJugador(n);
            const double dps = DealsPerSecond(nc, medida, jugadas, jugador.get());
            if (dps < 0) return 1;
            std::printf("level %s, %s: %.1f deals/s per core (%ld deals)\n", NombreNivel(n),
                        NombreClase(nc), dps, jugadas);
        }
    }
    if (solo >= 0) return 0;
    const firma_motor::Resultado r = firma_motor::FirmaDeJuego();
    std::printf("play signature (20 seeded games, built-in format): %016llx\n",
                static_cast<unsigned long long>(r.firma));
    std::printf("bids made exactly: %.1f%% of %ld\n", Por100(r.hechas, r.pujas), r.pujas);
    const Acierto a = AciertoIndios(400);
    std::printf("Indios bids made exactly (%ld bids): seeing the own card %.1f%%, fair %.1f%%\n",
                a.pujas, Por100(a.vista, a.pujas), Por100(a.justa, a.pujas));
    return 0;
}
