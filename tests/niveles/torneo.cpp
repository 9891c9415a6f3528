// The duplicate tournament: deals played with level seats, refereed card by card.
#include "tests/niveles/torneo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/estrategia.h"
#include "engine/niveles/cartas_bits.h"
#include "engine/niveles/simulacion.h"

namespace torneo {

// Indexed by what ClaseDe returns, so the order here and the numbers there must change together.
const char* const NombresClase[NumClases] = {"1", "2", "3", "4", "5", "6",
                                             "7", "8", "I", "S", "T", "O"};

namespace {

// Six letters for five 'T' deals: Mano raises num_partida before it deals, so the letter at
// position 0 is not played.
constexpr const char* FormatoTubis = "NTTTTT";

// A running hash in which order counts, since each value is mixed in before the multiplication.
// The pinned signatures of the tests depend on both constants.
struct Mezcla {
    uint64_t h = 1469598103934665603ull;
    void Con(int v) {
        // Through uint32_t a negative value touches the low 32 bits alone: -1 enters as
        // 0xFFFFFFFF, with no sign extension.
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
};

// The special formats are classed by their letter, whatever their number of cards; other deals go
// by hand size.
int ClaseDe(const TJuego& j) {
    switch (j.LetraPartida()) {
        case FormatoIndios:
            return 8;
        case FormatoSubasta:
            return 9;
        case FormatoSubastaDoble:
            return 10;
        case FormatoOcho:
            return 11;
        default:
            // The clamp keeps the index within 0..7: five cards give 4, whose name is "5".
            return std::clamp(j.num_cartas[j.num_partida], 1, HuecosMano) - 1;
    }
}

// The referee's rules, written plainly from the rules of the game.
bool GanaA(const TCarta& c, const TCarta& mejor, int triunfo) {
    if (c.palo == mejor.palo) return c.numero > mejor.numero;
    // Between different suits only a trump over a non-trump wins; a discard of a third suit does
    // not.
    return mejor.palo != triunfo && c.palo == triunfo;
}

// Gives a position in order of play, not a seat. It is 0 for an empty table too, so callers must
// know that a card has been laid.
int MejorDeMesa(const TJuego& j) {
    int mejor = 0;
    for (int i = 1; i < j.indice; ++i)
        if (GanaA(j.CartasMesa[i], j.CartasMesa[mejor], j.CartaPinta.palo)) mejor = i;
    return mejor;
}

// Whether seat s may play the card in that slot. The hand is first scanned whole, because what one
// card may do depends on what else the seat holds.
bool ArbitroPermite(const TJuego& j, int s, int hueco) {
    const TJugador& yo = *j.PJugador[s];
    const TCarta& c = yo.carta[hueco];
    if (!c.hay()) return false;
    if (j.indice == 0) return true;
    const int salida = j.CartasMesa[0].palo, triunfo = j.CartaPinta.palo;
    const TCarta w = j.CartasMesa[MejorDeMesa(j)];
    bool fallado = false;
    // True once somebody has trumped a trick led in another suit. When trumps are led it stays
    // false, and the ordinary rule of following suit applies.
    for (int i = 1; i < j.indice; ++i)
        fallado |= j.CartasMesa[i].palo != salida && j.CartasMesa[i].palo == triunfo;
    bool tieneSalida = false, tieneTriunfo = false, puedeSuperar = false;
    for (const TCarta& x : yo.carta) {
        if (!x.hay()) continue;
        tieneSalida |= x.palo == salida;
        tieneTriunfo |= x.palo == triunfo;
        // Without a ruff the best card is of the suit led, and with one it is a trump, so this one
        // flag serves both branches below.
        puedeSuperar |= x.palo == w.palo && x.numero > w.numero;
    }
    if (fallado) {
        // Following suit cannot beat a trump, so any card of the suit led will do, high or low.
        if (tieneSalida) return c.palo == salida;
        // Out of the suit led, a seat that can overtrump must; one that cannot may throw anything,
        // a lower trump included.
        if (puedeSuperar) return c.palo == w.palo && c.numero > w.numero;
        return true;
    }
    // With no ruff yet, a seat out of the suit led must trump if it can. If trumps were led it has
    // none, and any card goes.
    if (!tieneSalida) return !tieneTriunfo || c.palo == triunfo;
    // Following suit also means beating the best card when possible: over a 5, a hand with 3 and 7
    // of the suit may play only the 7.
    if (puedeSuperar) return c.palo == salida && c.numero > w.numero;
    return c.palo == salida;
}

// Runs one game deal by deal and stops at the first disagreement. It borrows the game, the players
// and the result, which must outlive it. prueba is the seat whose decisions are timed, -1 for
// none; the signature builds up over all the deals of the game.
class Partida {
  public:
    Partida(TJuego& juego, JugadorOrdenador* const (&asientos)[NumAsientos], int prueba,
            Semilla& salida)
        : j(juego), p(asientos), prueba(prueba), out(salida) {}

    // Plays the next deal; false (with out.error set) when a referee disagrees.
    bool Mano() {
        // Raised first, because the card count, the letter and the scores of the deal are looked
        // up by this number.
        ++j.num_partida;
        j.Resetear();
        // No auction has been held yet in this deal; Subasta fills in the winner and the phase.
        j.fasetubi = 0;
        j.ganadorentubi = -1;
        j.AsignarCartas();
        const char letra = j.LetraPartida();
        const bool subasta = letra == FormatoSubasta || letra == FormatoSubastaDoble;
        // In an auction deal the trump is not settled yet, so the players are told suit -1.
        if (!Pujar(subasta ? -1 : j.CartaPinta.palo, 0, -1)) return false;
        if (subasta && !Subasta(letra == FormatoSubastaDoble)) return false;
        for (int t = 0; t < j.num_cartas[j.num_partida]; ++t)
            if (!Baza()) return false;
        if (!Puntuar()) return false;
        j.repartidor = (j.repartidor + 1) % NumAsientos;
        return true;
    }
    uint64_t Firma() const { return firma.h; }

  private:
    // Runs a decision and, for the seat under test, records how long it took. The times stay out
    // of the signature, which must not vary with the machine.
    template <class F>
    int Medir(int s, F decision) {
        if (s != prueba) return decision();
        const auto t0 = std::chrono::steady_clock::now();
        const int r = decision();
        const std::chrono::duration<double, std::milli> t = std::chrono::steady_clock::now() - t0;
        out.tiemposMs.push_back(static_cast<float>(t.count()));
        return r;
    }

    // Returns false so that a caller can record the finding and give up in one statement.
    bool Fallo(const char* que, int s) {
        char texto[160];
        std::snprintf(texto, sizeof texto, "deal %d (%c), seat %d: %s", j.num_partida,
                      j.LetraPartida(), s, que);
        out.error = texto;
        return false;
    }

    // One round of bids from the first seat to play. fija is a seat whose earlier bid stands, -1
    // for none: it is not asked again, but its bid still counts in the total and the signature.
    bool Pujar(int palo, int primeraOrden, int fija) {
        const int n = j.num_cartas[j.num_partida];
        int total = 0;
        for (int k = 0; k < NumAsientos; ++k) {
            const int s = (j.PrimerTirador + k) % NumAsientos;
            TJugador& jug = *j.PJugador[s];
            if (s != fija) {
                // The order number runs on across rounds: 0..4 in the first, 5..9 in the second,
                // where the number of the fixed seat is skipped.
                const int o = primeraOrden + k;
                const int b = Medir(s, [&] { return p[s]->Puja(j, s, palo, total, o); });
                if (!PujaPermitida(b, n, total, o)) return Fallo("bid the rules forbid", s);
                jug.pedidas = b;
            }
            firma.Con(jug.pedidas);
            total += jug.pedidas;
        }
        return true;
    }

    // Needs the first round of bids in place, since the winner is worked out from the game. The
    // winner names the trump; in the double form the other seats then bid again knowing it.
    bool Subasta(bool doble) {
        const int ganador = GanadorSubasta(j);
        if (ganador < 0) return Fallo("auction without a winner", 0);
        j.ganadorentubi = ganador;
        const int palo = Medir(ganador, [&] { return p[ganador]->Palo(j, ganador); });
        if (palo < 0 || palo >= NumPalos) return Fallo("trump suit out of range", ganador);
        firma.Con(palo);
        j.CartaPinta = CartaTriunfo(palo);
        if (!doble) return true;
        // Set before the second round, so that players who look at the game see which round they
        // are bidding in.
        j.fasetubi = 1;
        return Pujar(palo, NumAsientos, ganador);
    }

    // Compares three answers for each slot: the engine's, the plain referee's and the card sets'.
    // It runs before the seat chooses, while the card to be played is still in the hand.
    bool Legales(int s) {
        const niveles::ManoBits m = niveles::DesdeJuego(j);
        const niveles::Mazo bits = niveles::Legales(m.mano[s], m.baza, m.triunfo);
        for (int h = 0; h < HuecosMano; ++h) {
            const bool motor = j.PuedeTirar(s, h);
            if (motor != ArbitroPermite(j, s, h)) return Fallo("legal cards differ (referee)", s);
            const int c = niveles::CartaDe(j.PJugador[s]->carta[h]);
            // An empty slot has no bit to look up, so it counts as not playable.
            const bool enBits = c != niveles::SinCarta && (bits & niveles::BitDe(c));
            if (motor != enBits) return Fallo("legal cards differ (card sets)", s);
        }
        return true;
    }

    bool Baza() {
        for (int k = 0; k < NumAsientos; ++k) {
            const int s = (j.PrimerTirador + k) % NumAsientos;
            if (!Legales(s)) return false;
            const int h = Medir(s, [&] { return p[s]->Carta(j, s); });
            if (!j.PuedeTirar(s, h)) return Fallo("card the rules forbid", s);
            // The slot is mixed in, not the card, so a change in how hands are arranged changes
            // the signature too.
            firma.Con(h);
            j.JugarCarta(s, h);
        }
        // Turns the position on the table into a seat: with seat 3 leading and position 4 best, (3
        // + 4) % 5 = seat 2. This and the card-set winner are read before CerrarBaza closes the
        // trick.
        const int arbitro = (j.PrimerTirador + MejorDeMesa(j)) % NumAsientos;
        const niveles::ManoBits m = niveles::DesdeJuego(j);
        const int bits = m.baza.Ganador();
        const int motor = j.CerrarBaza();
        if (motor != arbitro || motor != bits) return Fallo("trick winners differ", motor);
        if (!j.CartasCuadran()) return Fallo("cards do not add up", motor);
        return true;
    }

    // Works out each seat's points from bids and tricks, then compares them with the engine's and
    // the card sets'.
    bool Puntuar() {
        const int n = j.num_partida;
        int pedidas[NumAsientos], hechas[NumAsientos], hicieron = 0;
        for (int s = 0; s < NumAsientos; ++s) {
            pedidas[s] = std::max(j.PJugador[s]->pedidas, 0);
            hechas[s] = std::max(j.PJugador[s]->hechas, 0);
            // All seats are counted before any is scored, because the doubling below depends on
            // how many made their bid.
            hicieron += pedidas[s] == hechas[s];
        }
        j.VerGanadores();
        const bool oros = j.CartaPinta.palo == PaloOros;
        for (int s = 0; s < NumAsientos; ++s) {
            int esperado = 0;
            if (pedidas[s] == hechas[s]) {
                // A made bid of 2 gives 5 x 2 + 10 = 20, or 10 x 2 + 20 = 40 in oros.
                esperado = (oros ? 10 : 5) * pedidas[s] + (oros ? 20 : 10);
                if (pedidas[s] >= 6) esperado += 50;
                // The bonus is added before doubling: a lone made bid of 6 outside oros gives (30
                // + 10 + 50) x 2 = 180.
                if (hicieron == 1 && !oros) esperado *= 2;
            } else {
                // Missing by two tricks, over or under, costs 10, or 20 in oros.
                esperado = -(oros ? 10 : 5) * std::abs(pedidas[s] - hechas[s]);
            }
            const TJugador& jug = *j.PJugador[s];
            // score holds running totals, so the deal's own points are the difference from the
            // entry before.
            if (jug.score[n] - jug.score[n - 1] != esperado) return Fallo("deal scores differ", s);
            if (niveles::PuntosAsiento(pedidas, hechas, j.CartaPinta.palo, s) != esperado)
                return Fallo("deal scores differ (card sets)", s);
        }
        return true;
    }

    TJuego& j;
    JugadorOrdenador* const (&p)[NumAsientos];
    int prueba;
    Semilla& out;
    Mezcla firma;
};

// What one seat did in each deal of a game.
struct Resultado {
    int clase;
    int puntos;
    bool hecha;
};

using Resultados = std::vector<Resultado>[NumAsientos];

// Plays a whole game; every seat's results per deal.
bool JugarJuego(TJuego& j, JugadorOrdenador* const (&p)[NumAsientos], int prueba, Semilla& out,
                Resultados& res) {
    Partida partida(j, p, prueba, out);
    while (j.num_partida < j.UltimaPartida()) {
        if (!partida.Mano()) return false;
        for (int s = 0; s < NumAsientos; ++s) {
            const TJugador& jug = *j.PJugador[s];
            res[s].push_back({ClaseDe(j), jug.score[j.num_partida] - jug.score[j.num_partida - 1],
                              jug.pedidas == jug.hechas});
        }
    }
    // Chained rather than added, so the order of the games counts. One seed chains twelve: two
    // games for the basic run and two for each of the five tested seats.
    out.firma = out.firma * 31 + partida.Firma();
    return true;
}

// Both games of a seed with the given seats.
bool JugarSemillaCon(uint64_t semilla, JugadorOrdenador* const (&p)[NumAsientos], int prueba,
                     Semilla& out, Resultados& res) {
    // Cards and first dealer come from the seed alone, so each run of a seed starts from the same
    // place.
    TJuego normal{GeneradorFijo(semilla)};
    normal.repartidor = static_cast<int>(semilla % NumAsientos);
    if (!JugarJuego(normal, p, prueba, out, res)) return false;
    // The offset gives the second game a different generator seed from the first; unsigned
    // overflow simply wraps round.
    TJuego tubis{GeneradorFijo(semilla + 0x9E3779B97F4A7C15ull)};
    tubis.LeerFormato(FormatoTubis, 6);
    tubis.repartidor = static_cast<int>((semilla + 2) % NumAsientos);
    return JugarJuego(tubis, p, prueba, out, res);
}

void Sumar(Suma& s, const Resultado& r) {
    ++s.manos;
    s.hechas += r.hecha;
    s.puntos += r.puntos;
}

}  // namespace

// A disagreement ends the seed at once, leaving the error set and the sums as far as they got.
Semilla JugarSemilla(uint64_t semilla, const Fabrica& prueba) {
    Semilla out;
    const auto basico = CrearJugador(NivelOrdenador::Basico);
    // One basic player serves all five seats. The -1 passed below means that no decision of this
    // run is timed.
    JugadorOrdenador* const todosBasicos[NumAsientos] = {basico.get(), basico.get(), basico.get(),
                                                         basico.get(), basico.get()};
    Resultados base;
    if (!JugarSemillaCon(semilla, todosBasicos, -1, out, base)) return out;
    for (int asiento = 0; asiento < NumAsientos; ++asiento) {
        // A new player for each seat, so nothing it remembers carries over from the seat before.
        const auto nivel = prueba();
        JugadorOrdenador* p[NumAsientos] = {basico.get(), basico.get(), basico.get(), basico.get(),
                                            basico.get()};
        p[asiento] = nivel.get();
        Resultados test;
        if (!JugarSemillaCon(semilla, p, asiento, out, test)) return out;
        const auto& b = base[asiento];
        const auto& t = test[asiento];
        // Entry k is the same deal in both lists, and only the tested seat is added, on both
        // sides. A full seed gives 5 seats x 32 deals = 160 to each side.
        for (std::size_t k = 0; k < b.size() && k < t.size(); ++k) {
            Sumar(out.basico[b[k].clase], b[k]);
            Sumar(out.prueba[t[k].clase], t[k]);
        }
    }
    return out;
}

std::vector<Semilla> Jugar(uint64_t desde, uint64_t hasta, const Fabrica& prueba, int hilos) {
    // The test for hasta < desde avoids an unsigned wrap to a huge size; seeds 1..3 give three
    // places.
    std::vector<Semilla> res(hasta >= desde ? hasta - desde + 1 : 0);
    std::atomic<std::size_t> siguiente{0};
    auto trabajo = [&] {
        // The atomic counter hands each index to one thread. Threads write separate elements of a
        // vector that is not resized, so no lock is needed and seed order is kept. The factory may
        // be called from several threads at once.
        for (std::size_t i; (i = siguiente++) < res.size();)
            res[i] = JugarSemilla(desde + i, prueba);
    };
    std::vector<std::thread> t;
    // The calling thread works as well, so two threads means one extra, and zero or less still
    // runs everything here.
    for (int k = 1; k < std::max(hilos, 1); ++k) t.emplace_back(trabajo);
    trabajo();
    for (auto& x : t) x.join();
    return res;
}

uint64_t Firma(const std::vector<Semilla>& semillas) {
    Mezcla m;
    for (const Semilla& s : semillas) {
        // Con takes 32 bits, so the signature goes in as two halves, the low one first.
        m.Con(static_cast<int>(s.firma));
        m.Con(static_cast<int>(s.firma >> 32));
    }
    return m.h;
}

namespace {

struct Media {
    double media = 0;
    double radio = 0;  // half the 95% interval
};

// Mean of the per-seed edges and its 95% interval (the seed is the unit).
Media Intervalo(const std::vector<double>& x) {
    Media m;
    if (x.empty()) return m;
    for (double v : x) m.media += v;
    m.media /= static_cast<double>(x.size());
    // One seed says nothing about spread, so its radius is left at 0.
    if (x.size() < 2) return m;
    double var = 0;
    for (double v : x) var += (v - m.media) * (v - m.media);
    var /= static_cast<double>(x.size() - 1);
    // Edges of 1 and 3 have mean 2 and variance 2, which gives 1.96 x sqrt(2 / 2) = 1.96.
    m.radio = 1.96 * std::sqrt(var / static_cast<double>(x.size()));
    return m;
}

double Tanto(long parte, long todo) {
    return todo > 0 ? 100.0 * static_cast<double>(parte) / static_cast<double>(todo) : 0.0;
}

double PorMano(long puntos, long manos) {
    return manos > 0 ? static_cast<double>(puntos) / static_cast<double>(manos) : 0.0;
}

// Adds one row for the kinds from desde up to but not including hasta. The points columns pool all
// the deals, while the edge averages the seeds, each with equal weight.
void Linea(std::string& texto, const char* nombre, const std::vector<Semilla>& ss, int desde,
           int hasta) {
    Suma p, b;
    std::vector<double> ventajas;
    for (const Semilla& s : ss) {
        Suma sp, sb;
        for (int k = desde; k < hasta; ++k) {
            sp.manos += s.prueba[k].manos;
            sp.hechas += s.prueba[k].hechas;
            sp.puntos += s.prueba[k].puntos;
            sb.hechas += s.basico[k].hechas;
            sb.puntos += s.basico[k].puntos;
        }
        p.manos += sp.manos;
        p.hechas += sp.hechas;
        p.puntos += sp.puntos;
        b.hechas += sb.hechas;
        b.puntos += sb.puntos;
        // A seed without deals of this kind is left out; counted as 0 it would pull the mean
        // towards no edge. Both sides played the same deals, so one count divides both.
        if (sp.manos > 0) ventajas.push_back(PorMano(sp.puntos - sb.puntos, sp.manos));
    }
    const Media m = Intervalo(ventajas);
    char fila[200];
    std::snprintf(fila, sizeof fila, "%-8s %7ld %8.1f%% %8.1f%% %9.2f %9.2f %+8.2f +- %5.2f\n",
                  nombre, p.manos, Tanto(p.hechas, p.manos), Tanto(b.hechas, p.manos),
                  PorMano(p.puntos, p.manos), PorMano(b.puntos, p.manos), m.media, m.radio);
    texto += fila;
}

}  // namespace

std::string Informe(const std::vector<Semilla>& semillas) {
    std::string t = "kind       deals     made  made(bas)  pts/deal  pts(bas)     edge    95%\n";
    for (int k = 0; k < NumClases; ++k) Linea(t, NombresClase[k], semillas, k, k + 1);
    Linea(t, "all", semillas, 0, NumClases);

    std::vector<float> tiempos;
    Suma p;
    std::vector<double> ventajas;
    for (const Semilla& s : semillas) {
        tiempos.insert(tiempos.end(), s.tiemposMs.begin(), s.tiemposMs.end());
        Suma sp, sb;
        for (int k = 0; k < NumClases; ++k) {
            sp.manos += s.prueba[k].manos;
            sp.hechas += s.prueba[k].hechas;
            sp.puntos += s.prueba[k].puntos;
            sb.puntos += s.basico[k].puntos;
        }
        p.manos += sp.manos;
        p.hechas += sp.hechas;
        if (sp.manos > 0) ventajas.push_back(PorMano(sp.puntos - sb.puntos, sp.manos));
    }
    // The percentile and the maximum below are read by position, so the times must be in order.
    std::sort(tiempos.begin(), tiempos.end());
    double suma = 0;
    for (float x : tiempos) suma += x;
    const double media = tiempos.empty() ? 0 : suma / static_cast<double>(tiempos.size());
    // Rounds the position down: with 200 times it is 199 x 99 / 100 = 197, counting from 0.
    const double p99 = tiempos.empty() ? 0 : tiempos[(tiempos.size() - 1) * 99 / 100];
    const double maximo = tiempos.empty() ? 0 : tiempos.back();
    char fila[256];
    std::snprintf(fila, sizeof fila, "decisions: %zu, mean %.4f ms, p99 %.4f ms, max %.4f ms\n",
                  tiempos.size(), media, p99, maximo);
    t += fila;
    // Covers all kinds, so it agrees with the edge of the "all" row.
    const Media m = Intervalo(ventajas);
    std::snprintf(fila, sizeof fila,
                  "overall: edge %+.2f +- %.2f pts/deal, made %.1f%%, decision mean %.2f ms, p99 "
                  "%.2f ms, max %.2f ms\n",
                  m.media, m.radio, Tanto(p.hechas, p.manos), media, p99, maximo);
    t += fila;
    return t;
}

}  // namespace torneo
