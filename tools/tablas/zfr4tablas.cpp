// zfr4tablas: learns the trick chances the "medio" computer level bids from, by playing
// deals from fixed seeds with basic seats and counting, for every card dealt, whether it
// took a trick. Writes them as a C++ table (engine/niveles/tablas_medio.inc):
//   zfr4tablas OUT.inc [DEALS_PER_SIZE]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/estrategia.h"
#include "engine/niveles/medio.h"
#include "engine/niveles/simulacion.h"

namespace {

using namespace niveles;

struct Conteo {
    long casos = 0;
    long bazas = 0;
};

Conteo cuentas[HuecosMano][2][NumValores][LargosTabla];
long reparto[HuecosMano][TramosReparto][HuecosMano + 2][HuecosMano + 1];

// Cells few hands reach borrow a neutral prior rather than noise.
long Milesimas(const Conteo& q) {
    return (q.bazas * 1000 + 200 * 20) / (q.casos + 20);
}

// Deals nc cards, the basic seats bid, and the deal is played out with the basic card rule;
// seat prueba, when one, bids puja instead and plays by the medio level's rule.
ManoBits JugarMano(TJuego& juego, int nc, ManoBits& inicio, Mazo& ganadoras, int prueba = -1,
                   int puja = 0) {
    juego.num_partida = 1;
    juego.num_cartas[1] = nc;
    juego.repartidor = (juego.repartidor + 1) % NumAsientos;
    juego.Resetear();
    juego.AsignarCartas();
    int total = 0;
    for (int k = 0; k < NumAsientos; ++k) {
        const int s = (juego.PrimerTirador + k) % NumAsientos;
        juego.PJugador[s]->pedidas =
            s == prueba
                ? puja
                : PujaOrdenadorPermitida(*juego.PJugador[s], juego.CartaPinta.palo, total, k);
        total += juego.PJugador[s]->pedidas;
    }
    ManoBits m = DesdeJuego(juego);
    if (prueba >= 0) m.regla[prueba] = ReglaJuego::Mejor;
    inicio = m;
    ganadoras = 0;
    Trabajo trabajo;
    while (m.mano[m.baza.Turno()]) {
        const int c = ElegirCarta(m, m.baza.Turno());
        BazaBits b = m.baza;
        Echar(b, c, m.triunfo);
        if (b.n == NumAsientos) ganadoras |= BitDe(b.Mejor());
        JugarBit(m, c, trabajo);
    }
    return m;
}

// First pass: whether each card dealt took a trick.
void ContarCartas(TJuego& juego, int nc) {
    ManoBits inicio;
    Mazo ganadoras;
    const ManoBits m = JugarMano(juego, nc, inicio, ganadoras);
    for (int s = 0; s < NumAsientos; ++s)
        for (Mazo r = inicio.mano[s]; r; r &= r - 1) {
            const int c = MasBaja(r);
            const CasillaTabla k = Casilla(inicio.mano[s], c, m.triunfo);
            Conteo& q = cuentas[nc - 1][k.triunfo][k.valor][k.largo];
            ++q.casos;
            q.bazas += (ganadoras & BitDe(c)) ? 1 : 0;
        }
}

// Second pass: the tricks a hand took against the sum of its cards' chances and the bid it
// played for: one seat a deal bids at random among 0..nc, the others as the basic level.
void ContarReparto(TJuego& juego, int nc, GeneradorFijo& azar) {
    ManoBits inicio;
    Mazo ganadoras;
    const int prueba = static_cast<int>(azar() % NumAsientos);
    const int puja = static_cast<int>(azar() % static_cast<uint32_t>(nc + 1));
    const ManoBits m = JugarMano(juego, nc, inicio, ganadoras, prueba, puja);
    for (int s = 0; s < NumAsientos; ++s) {
        if (s != prueba) {
            long suma = 0;
            for (Mazo r = inicio.mano[s]; r; r &= r - 1) {
                const CasillaTabla k = Casilla(inicio.mano[s], MasBaja(r), m.triunfo);
                suma += Milesimas(cuentas[nc - 1][k.triunfo][k.valor][k.largo]);
            }
            ++reparto[nc - 1][TramoReparto(static_cast<double>(suma) / 1000)][HuecosMano + 1]
                     [m.hechas[s]];
            continue;
        }
        long suma = 0;
        for (Mazo r = inicio.mano[s]; r; r &= r - 1) {
            const CasillaTabla k = Casilla(inicio.mano[s], MasBaja(r), m.triunfo);
            suma += Milesimas(cuentas[nc - 1][k.triunfo][k.valor][k.largo]);
        }
        ++reparto[nc - 1][TramoReparto(static_cast<double>(suma) / 1000)][puja][m.hechas[s]];
    }
}

void EscribirCartas(FILE* f) {
    std::fprintf(f,
                 "// Chance, in thousandths, that a card takes a trick: [cards - 1][trump]"
                 "[value][cards of its suit - 1, at most %d].\n",
                 LargosTabla);
    std::fprintf(f, "constexpr short TablaBazas[HuecosMano][2][NumValores][LargosTabla] = {\n");
    for (int n = 0; n < HuecosMano; ++n) {
        std::fprintf(f, "{\n");
        for (int t = 0; t < 2; ++t) {
            std::fprintf(f, " {");
            for (int v = 0; v < NumValores; ++v) {
                std::fprintf(f, "{");
                for (int l = 0; l < LargosTabla; ++l)
                    std::fprintf(f, "%ld%s", Milesimas(cuentas[n][t][v][l]),
                                 l + 1 < LargosTabla ? "," : "");
                std::fprintf(f, "}%s", v + 1 < NumValores ? "," : "");
            }
            std::fprintf(f, "}%s\n", t == 0 ? "," : "");
        }
        std::fprintf(f, "}%s\n", n + 1 < HuecosMano ? "," : "");
    }
    std::fprintf(f, "};\n");
}

// The tricks taken per band of summed chances and bid, in thousandths; a cell few hands
// reach is filled out by the binomial of the band's mean, so that every row adds up to 1000.
void EscribirReparto(FILE* f) {
    std::fprintf(f,
                 "// Chance, in thousandths, of taking h tricks playing for bid b: [cards - 1]"
                 "[band of the summed card chances][b][h]; b = 9: as the basic seats bid.\n");
    std::fprintf(f,
                 "constexpr short TablaReparto[HuecosMano][TramosReparto][HuecosMano + 2]"
                 "[HuecosMano + 2] = {\n");
    constexpr double Previa = 10;
    for (int n = 0; n < HuecosMano; ++n) {
        std::fprintf(f, "{\n");
        for (int t = 0; t < TramosReparto; ++t) {
            const double media = std::min((t + 0.5) / BandasPorBaza, n + 1.0);
            const double p = media / (n + 1);
            std::fprintf(f, " {");
            for (int b = 0; b <= HuecosMano + 1; ++b) {
                long casos = 0;
                for (int h = 0; h <= n + 1; ++h) casos += reparto[n][t][b][h];
                std::fprintf(f, "{");
                for (int h = 0; h <= HuecosMano; ++h) {
                    double binomial = 0;
                    if (h <= n + 1) {
                        binomial = 1;
                        for (int i = 0; i < h; ++i)
                            binomial *= static_cast<double>(n + 1 - i) / (i + 1) * p;
                        for (int i = h; i < n + 1; ++i) binomial *= 1 - p;
                    }
                    const double v = (reparto[n][t][b][h] + Previa * binomial) / (casos + Previa);
                    std::fprintf(f, "%d%s", static_cast<int>(v * 1000 + 0.5),
                                 h < HuecosMano ? "," : "");
                }
                std::fprintf(f, "}%s", b <= HuecosMano ? "," : "");
            }
            std::fprintf(f, "}%s\n", t + 1 < TramosReparto ? "," : "");
        }
        std::fprintf(f, "}%s\n", n + 1 < HuecosMano ? "," : "");
    }
    std::fprintf(f, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: zfr4tablas SALIDA.inc [MANOS]\n");
        return 2;
    }
    const long manos = argc > 2 ? std::atol(argv[2]) : 200000;
    TJuego juego{GeneradorFijo(20261218)};
    for (int nc = 1; nc <= HuecosMano; ++nc)
        for (long i = 0; i < manos; ++i) ContarCartas(juego, nc);
    TJuego otro{GeneradorFijo(20261219)};
    GeneradorFijo azar(20261220);
    for (int nc = 1; nc <= HuecosMano; ++nc)
        for (long i = 0; i < manos * 3; ++i) ContarReparto(otro, nc, azar);
    FILE* f = std::fopen(argv[1], "w");
    if (!f) return 1;
    std::fprintf(
        f, "// Made by tools/tablas/zfr4tablas from %ld deals of each size: do not edit.\n", manos);
    EscribirCartas(f);
    EscribirReparto(f);
    return std::fclose(f) == 0 ? 0 : 1;
}
