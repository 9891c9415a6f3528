// The "fuerte" level: sampled deals played out for each card, each bid and each trump suit.
#include "engine/niveles/fuerte.h"

#include <algorithm>
#include <chrono>

#include "engine/estrategia.h"
#include "engine/niveles/medio.h"
#include "engine/niveles/modelo_rival.h"
#include "engine/niveles/muestreo.h"
#include "engine/niveles/simulacion.h"

namespace niveles {
namespace {

// Stops sampling once the decision's work budget is spent (cards played in sampled deals: the
// same point on every run, so a seeded game repeats itself), or, on a machine too loaded for
// that to come in time, once its time is up. Checked every few samples only.
class Presupuesto {
  public:
    explicit Presupuesto(const ParametrosFuerte& p)
        : cartas(p.presupuestoCartas),
          limiteMs(p.presupuestoMs),
          desde(CartasSimuladas()),
          inicio(std::chrono::steady_clock::now()) {}
    bool Agotado(int muestra) const {
        if (muestra % 4 != 3) return false;
        if (CartasSimuladas() - desde > cartas) return true;
        const std::chrono::duration<double, std::milli> t =
            std::chrono::steady_clock::now() - inicio;
        return t.count() > limiteMs;
    }

  private:
    std::uint64_t cartas;
    double limiteMs;
    std::uint64_t desde;
    std::chrono::steady_clock::time_point inicio;
};

bool EsSubasta(char letra) {
    return letra == FormatoSubasta || letra == FormatoSubastaDoble;
}

// The same decision on the same table gives the same deals: the seed is the seat's view.
uint64_t SemillaDe(const TJuego& juego, int yo, int tipo) {
    uint64_t h = 0x5A4E4641524F3434ull ^ static_cast<uint64_t>(tipo);
    const auto mezclar = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mezclar(ManoDe(*juego.PJugador[yo]));
    mezclar(static_cast<uint64_t>(juego.num_partida * 64 + yo * 8 + juego.indice));
    for (int i = 0; i < juego.NumJugadas; ++i)
        mezclar(static_cast<uint64_t>(juego.Jugadas[i].asiento * 64 +
                                      IndiceCarta(juego.Jugadas[i].palo, juego.Jugadas[i].numero)));
    for (const auto& j : juego.PJugador) mezclar(static_cast<uint64_t>(j->pedidas + 2));
    return h;
}

// The deal as it stands, with the others' hands replaced by a sample.
ManoBits Muestra(const ManoBits& base, const Mazo (&manos)[NumAsientos], int yo) {
    ManoBits m = base;
    for (int s = 0; s < NumAsientos; ++s)
        if (s != yo) m.mano[s] = manos[s];
    return m;
}

}  // namespace

int JugadorFuerte::Carta(const TJuego& juego, int yo) {
    if (yo < 0 || yo >= NumAsientos) return -1;
    ManoBits base = DesdeJuego(juego);
    const Mazo legales = Legales(base.mano[yo], base.baza, base.triunfo);
    if (!legales) return -1;
    if (Cuenta(legales) == 1) return HuecoDe(*juego.PJugador[yo], MasBaja(legales));
    base.regla[yo] = parametros.reglaPropia;
    const Conocimiento k = LeerConocimiento(juego, yo);
    const bool exacto = Cuenta(base.mano[yo]) <= parametros.cartasExactas;
    Azar azar(SemillaDe(juego, yo, 0));
    const Presupuesto presupuesto(parametros);
    double puntos[CartasEnBaraja] = {};
    Mazo manos[NumAsientos] = {};
    for (int i = 0; i < parametros.muestras && !presupuesto.Agotado(i); ++i) {
        Repartir(k, azar, manos);
        const ManoBits m0 = Muestra(base, manos, yo);
        const double peso = (parametros.leerPujas ? PesoManoJugada(juego, m0, yo) : 1.0) *
                            PesoCartasJugadas(juego, m0, yo, parametros.factorCarta);
        for (Mazo r = legales; r; r &= r - 1) {
            ManoBits m = m0;
            const int c = MasBaja(r);
            JugarBit(m, c);
            if (exacto) {
                puntos[c] += peso * PuntosExactos(m, yo);
                continue;
            }
            JugarHastaElFinal(m);
            puntos[c] += peso * PuntosAsiento(m.pedidas, m.hechas, m.triunfo, yo);
        }
    }
    int mejor = MasBaja(legales);
    for (Mazo r = legales; r; r &= r - 1)
        if (puntos[MasBaja(r)] > puntos[mejor]) mejor = MasBaja(r);
    return HuecoDe(*juego.PJugador[yo], mejor);
}

int JugadorFuerte::Puja(const TJuego& juego, int yo, int palo, int total, int orden) {
    if (yo < 0 || yo >= NumAsientos) return 0;
    const char letra = juego.LetraPartida();
    if (letra == FormatoIndios) return PujaIndios(juego, yo, total, orden);
    if (EsSubasta(letra) && palo < 0) return PujaCiega(juego, yo, total, orden);
    const int n = juego.num_cartas[juego.num_partida];
    if (n <= 1 && parametros.unaCartaBasica)
        return PujaOrdenadorPermitida(*juego.PJugador[yo], palo, total, orden);
    return PujaConocida(juego, yo, palo, total, orden);
}

// A bid with the trump known: every allowed bid is played out over the same sampled deals,
// the later bidders bidding by the basic rule on their sampled hands.
int JugadorFuerte::PujaConocida(const TJuego& juego, int yo, int palo, int total, int orden) {
    const int n = juego.num_cartas[juego.num_partida];
    ManoBits base = DesdeJuego(juego);
    base.triunfo = palo;
    base.regla[yo] = parametros.reglaPropia;
    const Conocimiento k = LeerConocimiento(juego, yo);
    Azar azar(SemillaDe(juego, yo, 1));
    const Presupuesto presupuesto(parametros);
    const int segunda = orden >= NumAsientos ? NumAsientos : 0;
    const double premio = segunda ? parametros.premioSegunda : PremioConocida(n);
    const int posicion = orden - segunda;
    double puntos[HuecosMano + 1] = {};
    Mazo manos[NumAsientos] = {};
    const int muestras = std::max(parametros.muestrasPuja, 1);
    for (int i = 0; i < muestras && !presupuesto.Agotado(i); ++i) {
        Repartir(k, azar, manos);
        ManoBits m0 = Muestra(base, manos, yo);
        const double peso = parametros.leerPujas ? PesoPujas(juego, m0, yo, palo, segunda) : 1.0;
        if (peso <= 0) continue;
        for (int b = 0; b <= n; ++b) {
            if (!PujaPermitida(b, n, total, orden)) continue;
            ManoBits m = m0;
            m.pedidas[yo] = b;
            int t = total + b;
            for (int p = posicion + 1; p < NumAsientos; ++p) {
                const int s = (juego.PrimerTirador + p) % NumAsientos;
                if (segunda && s == juego.ganadorentubi) {
                    t += m.pedidas[s];
                    continue;
                }
                m.pedidas[s] = PujaBasica(m.mano[s], palo, t, segunda + p);
                t += m.pedidas[s];
            }
            JugarHastaElFinal(m);
            puntos[b] += peso * (PuntosAsiento(m.pedidas, m.hechas, palo, yo) +
                                 (m.hechas[yo] == b ? premio : 0));
        }
    }
    int mejor = -1;
    for (int b = 0; b <= n; ++b)
        if (PujaPermitida(b, n, total, orden) && (mejor < 0 || puntos[b] > puntos[mejor]))
            mejor = b;
    return std::max(mejor, 0);
}

int JugadorFuerte::Palo(const TJuego& juego, int yo) {
    ManoBits base = DesdeJuego(juego);
    base.regla[yo] = parametros.reglaPropia;
    Conocimiento k = LeerConocimiento(juego, yo);
    Azar azar(SemillaDe(juego, yo, 2));
    const Presupuesto presupuesto(parametros);
    const bool doble = juego.LetraPartida() == FormatoSubastaDoble;
    double puntos[NumPalos] = {};
    Mazo manos[NumAsientos] = {};
    for (int i = 0; i < parametros.muestrasPuja && !presupuesto.Agotado(i); ++i) {
        Repartir(k, azar, manos);
        // The blind bids, all made now, tell something of the hands.
        const double peso =
            parametros.leerPujas ? PesoPujas(juego, Muestra(base, manos, yo), yo, -1, 0, true) : 1;
        for (int t = 0; t < NumPalos; ++t) {
            ManoBits m = Muestra(base, manos, yo);
            m.triunfo = t;
            if (doble) SegundaFase(m, juego.PrimerTirador, yo, yo);
            JugarHastaElFinal(m);
            puntos[t] += peso * PuntosAsiento(m.pedidas, m.hechas, t, yo);
        }
    }
    int mejor = 0;
    for (int t = 1; t < NumPalos; ++t)
        if (puntos[t] > puntos[mejor]) mejor = t;
    return mejor;
}

// A blind bid: for each allowed bid the later seats bid blind, the auction's winner names
// the trump (the seat by its own table, the others by the basic rule), in a 'T' deal the
// others bid again, and the deal is played out.
int JugadorFuerte::PujaCiega(const TJuego& juego, int yo, int total, int orden) {
    const int n = juego.num_cartas[juego.num_partida];
    ManoBits base = DesdeJuego(juego);
    base.regla[yo] = parametros.reglaPropia;
    const Conocimiento k = LeerConocimiento(juego, yo);
    Azar azar(SemillaDe(juego, yo, 3));
    const Presupuesto presupuesto(parametros);
    const bool doble = juego.LetraPartida() == FormatoSubastaDoble;
    const double premio = parametros.premioCiega;
    int miPalo[HuecosMano + 1];
    for (int b = 0; b <= n; ++b) miPalo[b] = PaloEsperado(base.mano[yo], b);
    double puntos[HuecosMano + 1] = {};
    Mazo manos[NumAsientos] = {};
    const int muestras = std::max(parametros.muestrasPuja, 1);
    for (int i = 0; i < muestras && !presupuesto.Agotado(i); ++i) {
        Repartir(k, azar, manos);
        const ManoBits m0 = Muestra(base, manos, yo);
        const double peso = parametros.leerPujas ? PesoPujas(juego, m0, yo, -1, 0) : 1.0;
        if (peso <= 0) continue;
        for (int b = 0; b <= n; ++b) {
            if (!PujaPermitida(b, n, total, orden)) continue;
            ManoBits m = m0;
            m.pedidas[yo] = b;
            int t = total + b;
            for (int p = orden + 1; p < NumAsientos; ++p) {
                const int s = (juego.PrimerTirador + p) % NumAsientos;
                m.pedidas[s] = PujaBasica(m.mano[s], -1, t, p);
                t += m.pedidas[s];
            }
            const int ganador = GanadorBits(m.pedidas, juego.PrimerTirador);
            m.triunfo = ganador == yo ? miPalo[b] : PaloBasico(m.mano[ganador]);
            if (doble) SegundaFase(m, juego.PrimerTirador, ganador, yo);
            JugarHastaElFinal(m);
            puntos[b] += peso * (PuntosAsiento(m.pedidas, m.hechas, m.triunfo, yo) +
                                 (m.hechas[yo] == b ? premio : 0));
        }
    }
    int mejor = -1;
    for (int b = 0; b <= n; ++b)
        if (PujaPermitida(b, n, total, orden) && (mejor < 0 || puntos[b] > puntos[mejor]))
            mejor = b;
    return std::max(mejor, 0);
}

// The second bidding phase of a 'T' deal in a play-out: everyone but the auction's winner
// bids again with the trump known (this seat by its table, the others by the basic rule).
void JugadorFuerte::SegundaFase(ManoBits& m, int primero, int ganador, int yo) const {
    int t = 0;
    for (int p = 0; p < NumAsientos; ++p) {
        const int s = (primero + p) % NumAsientos;
        if (s == yo && s != ganador)
            m.pedidas[s] = PujaTabla(m.mano[s], m.triunfo, t, NumAsientos + p);
        else if (s != ganador)
            m.pedidas[s] = PujaBasica(m.mano[s], m.triunfo, t, NumAsientos + p);
        t += m.pedidas[s];
    }
}

double JugadorFuerte::PremioConocida(int cartas) const {
    return cartas <= parametros.cartasPremio ? parametros.premioHecha : parametros.premioLargas;
}

int JugadorFuerte::PujaIndios(const TJuego& juego, int yo, int total, int orden) {
    return PujaIndiosExacta(juego, yo, total, orden, parametros.leerPujas);
}

}  // namespace niveles
