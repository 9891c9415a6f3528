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
          inicio(std::chrono::steady_clock::now()) {}
    bool Agotado(int muestra, const Trabajo& hecho) const {
        if (muestra % 4 != 3) return false;
        if (hecho.cartas > cartas) return true;
        const std::chrono::duration<double, std::milli> t =
            std::chrono::steady_clock::now() - inicio;
        return t.count() > limiteMs;
    }

  private:
    std::uint64_t cartas;
    double limiteMs;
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

// What one option gave in one sampled deal: the seat's points, and the bonus of its choice.
struct Resultado {
    int puntos = 0;
    double premio = 0;
};

// The seed of each kind of choice.
enum class Clase { Carta, Puja, Palo, PujaCiega };

// One sampled choice: the options played out over the same deals drawn from what seat yo
// knows, each deal weighted by pesar(m0, trabajo) and each option scored by
// jugar(m0, option, trabajo). base is the deal as the seat sees it; the other hands are drawn.
template <class Pesar, class Jugar>
Valoracion Muestrear(const TJuego& juego, int yo, Clase clase, int muestras, Mazo opciones,
                     const ManoBits& base, const ParametrosFuerte& p, Pesar pesar, Jugar jugar) {
    const Conocimiento k = LeerConocimiento(juego, yo);
    Azar azar(SemillaDe(juego, yo, static_cast<int>(clase)));
    const Presupuesto presupuesto(p);
    Valoracion v;
    v.opciones = opciones;
    double suma[CartasEnBaraja] = {}, valor[CartasEnBaraja] = {}, pesos = 0;
    Mazo manos[NumAsientos] = {};
    for (int i = 0; i < muestras && !presupuesto.Agotado(i, v.trabajo); ++i) {
        Repartir(k, azar, manos);
        const ManoBits m0 = Muestra(base, manos, yo);
        const double peso = pesar(m0, v.trabajo);
        pesos += peso;
        ++v.muestras;
        for (Mazo r = opciones; r; r &= r - 1) {
            const int o = MasBaja(r);
            const Resultado j = jugar(m0, o, v.trabajo);
            suma[o] += peso * j.puntos;
            valor[o] += peso * (j.puntos + j.premio);
        }
    }
    for (Mazo r = opciones; r; r &= r - 1) {
        const int o = MasBaja(r);
        if (pesos > 0) v.puntos[o] = suma[o] / pesos;
        if (v.elegida < 0 || valor[o] > valor[v.elegida]) v.elegida = o;
    }
    return v;
}

Mazo PujasPermitidas(int n, int total, int orden) {
    Mazo m = 0;
    for (int b = 0; b <= n; ++b)
        if (PujaPermitida(b, n, total, orden)) m |= BitDe(b);
    return m;
}

double PremioConocida(const ParametrosFuerte& p, int cartas) {
    return cartas <= p.cartasPremio ? p.premioHecha : p.premioLargas;
}

// The second bidding phase of a 'T' deal in a play-out: everyone but the auction's winner
// bids again with the trump known (seat yo by its table, the others by the basic rule).
void SegundaFase(ManoBits& m, int primero, int ganador, int yo) {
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

ManoBits BasePropia(const TJuego& juego, int yo, const ParametrosFuerte& p) {
    ManoBits base = DesdeJuego(juego);
    base.regla[yo] = p.reglaPropia;
    return base;
}

// A bid with the trump known: every allowed bid is played out over the same sampled deals,
// the later bidders bidding by the basic rule on their sampled hands.
Valoracion ValorarPujaConocida(const TJuego& juego, int yo, int palo, int total, int orden,
                               const ParametrosFuerte& p) {
    const int n = juego.num_cartas[juego.num_partida];
    ManoBits base = BasePropia(juego, yo, p);
    base.triunfo = palo;
    const int segunda = orden >= NumAsientos ? NumAsientos : 0;
    const double premio = segunda ? p.premioSegunda : PremioConocida(p, n);
    const int posicion = orden - segunda;
    const auto pesar = [&](const ManoBits& m0, Trabajo&) {
        return p.leerPujas ? PesoPujas(juego, m0, yo, palo, segunda) : 1.0;
    };
    const auto jugar = [&](const ManoBits& m0, int b, Trabajo& trabajo) {
        ManoBits m = m0;
        m.pedidas[yo] = b;
        int t = total + b;
        for (int q = posicion + 1; q < NumAsientos; ++q) {
            const int s = (juego.PrimerTirador + q) % NumAsientos;
            if (segunda && s == juego.ganadorentubi) {
                t += m.pedidas[s];
                continue;
            }
            m.pedidas[s] = PujaBasica(m.mano[s], palo, t, segunda + q);
            t += m.pedidas[s];
        }
        JugarHastaElFinal(m, trabajo);
        return Resultado{PuntosAsiento(m.pedidas, m.hechas, palo, yo),
                         m.hechas[yo] == b ? premio : 0};
    };
    return Muestrear(juego, yo, Clase::Puja, std::max(p.muestrasPuja, 1),
                     PujasPermitidas(n, total, orden), base, p, pesar, jugar);
}

// A blind bid: for each allowed bid the later seats bid blind, the auction's winner names
// the trump (the seat by its own table, the others by the basic rule), in a 'T' deal the
// others bid again, and the deal is played out.
Valoracion ValorarPujaCiega(const TJuego& juego, int yo, int total, int orden,
                            const ParametrosFuerte& p) {
    const int n = juego.num_cartas[juego.num_partida];
    const ManoBits base = BasePropia(juego, yo, p);
    const bool doble = juego.LetraPartida() == FormatoSubastaDoble;
    int miPalo[HuecosMano + 1];
    for (int b = 0; b <= n; ++b) miPalo[b] = PaloEsperado(base.mano[yo], b);
    const auto pesar = [&](const ManoBits& m0, Trabajo&) {
        return p.leerPujas ? PesoPujas(juego, m0, yo, -1, 0) : 1.0;
    };
    const auto jugar = [&](const ManoBits& m0, int b, Trabajo& trabajo) {
        ManoBits m = m0;
        m.pedidas[yo] = b;
        int t = total + b;
        for (int q = orden + 1; q < NumAsientos; ++q) {
            const int s = (juego.PrimerTirador + q) % NumAsientos;
            m.pedidas[s] = PujaBasica(m.mano[s], -1, t, q);
            t += m.pedidas[s];
        }
        const int ganador = GanadorBits(m.pedidas, juego.PrimerTirador);
        m.triunfo = ganador == yo ? miPalo[b] : PaloBasico(m.mano[ganador]);
        if (doble) SegundaFase(m, juego.PrimerTirador, ganador, yo);
        JugarHastaElFinal(m, trabajo);
        return Resultado{PuntosAsiento(m.pedidas, m.hechas, m.triunfo, yo),
                         m.hechas[yo] == b ? p.premioCiega : 0};
    };
    return Muestrear(juego, yo, Clase::PujaCiega, std::max(p.muestrasPuja, 1),
                     PujasPermitidas(n, total, orden), base, p, pesar, jugar);
}

// An Indios bid, weighed exactly over every card the seat may hold.
Valoracion ValorarPujaIndios(const TJuego& juego, int yo, int total, int orden,
                             const ParametrosFuerte& p) {
    Valoracion v;
    v.opciones = PujasPermitidas(1, total, orden);
    v.elegida = PujaIndiosExacta(juego, yo, total, orden, p.leerPujas);
    const SumaIndios suma = SumarIndios(juego, yo, total, orden, p.leerPujas);
    if (!suma.leida || suma.peso <= 0) return v;
    for (int b = 0; b <= 1; ++b) v.puntos[b] = suma.puntos[b] / suma.peso;
    v.muestras = CartasEnBaraja - NumAsientos;
    return v;
}

}  // namespace

int Valoracion::Mejor() const {
    int mejor = -1;
    for (Mazo r = opciones; r; r &= r - 1)
        if (mejor < 0 || puntos[MasBaja(r)] > puntos[mejor]) mejor = MasBaja(r);
    return mejor;
}

Valoracion ValorarCarta(const TJuego& juego, int yo, const ParametrosFuerte& p) {
    if (yo < 0 || yo >= NumAsientos) return {};
    const ManoBits base = BasePropia(juego, yo, p);
    const bool exacto = Cuenta(base.mano[yo]) <= p.cartasExactas;
    const auto pesar = [&](const ManoBits& m0, Trabajo& trabajo) {
        return (p.leerPujas ? PesoManoJugada(juego, m0, yo) : 1.0) *
               PesoCartasJugadas(juego, m0, yo, p.factorCarta, trabajo);
    };
    const auto jugar = [&](const ManoBits& m0, int c, Trabajo& trabajo) {
        ManoBits m = m0;
        JugarBit(m, c, trabajo);
        if (exacto) return Resultado{PuntosExactos(m, yo, trabajo)};
        JugarHastaElFinal(m, trabajo);
        return Resultado{PuntosAsiento(m.pedidas, m.hechas, m.triunfo, yo)};
    };
    return Muestrear(juego, yo, Clase::Carta, p.muestras,
                     Legales(base.mano[yo], base.baza, base.triunfo), base, p, pesar, jugar);
}

Valoracion ValorarPuja(const TJuego& juego, int yo, int palo, int total, int orden,
                       const ParametrosFuerte& p) {
    if (yo < 0 || yo >= NumAsientos) return {};
    const char letra = juego.LetraPartida();
    if (letra == FormatoIndios) return ValorarPujaIndios(juego, yo, total, orden, p);
    if (EsSubasta(letra) && palo < 0) return ValorarPujaCiega(juego, yo, total, orden, p);
    return ValorarPujaConocida(juego, yo, palo, total, orden, p);
}

Valoracion ValorarPalo(const TJuego& juego, int yo, const ParametrosFuerte& p) {
    if (yo < 0 || yo >= NumAsientos) return {};
    const ManoBits base = BasePropia(juego, yo, p);
    const bool doble = juego.LetraPartida() == FormatoSubastaDoble;
    // The blind bids, all made now, tell something of the hands.
    const auto pesar = [&](const ManoBits& m0, Trabajo&) {
        return p.leerPujas ? PesoPujas(juego, m0, yo, -1, 0, true) : 1.0;
    };
    const auto jugar = [&](const ManoBits& m0, int t, Trabajo& trabajo) {
        ManoBits m = m0;
        m.triunfo = t;
        if (doble) SegundaFase(m, juego.PrimerTirador, yo, yo);
        JugarHastaElFinal(m, trabajo);
        return Resultado{PuntosAsiento(m.pedidas, m.hechas, t, yo)};
    };
    return Muestrear(juego, yo, Clase::Palo, p.muestrasPuja, (Mazo{1} << NumPalos) - 1, base, p,
                     pesar, jugar);
}

int JugadorFuerte::Carta(const TJuego& juego, int yo) {
    if (yo < 0 || yo >= NumAsientos) return -1;
    const ManoBits base = DesdeJuego(juego);
    const Mazo legales = Legales(base.mano[yo], base.baza, base.triunfo);
    if (!legales) return -1;
    if (Cuenta(legales) == 1) return HuecoDe(*juego.PJugador[yo], MasBaja(legales));
    return HuecoDe(*juego.PJugador[yo], ValorarCarta(juego, yo, parametros).elegida);
}

int JugadorFuerte::Puja(const TJuego& juego, int yo, int palo, int total, int orden) {
    if (yo < 0 || yo >= NumAsientos) return 0;
    const char letra = juego.LetraPartida();
    if (letra == FormatoIndios)
        return PujaIndiosExacta(juego, yo, total, orden, parametros.leerPujas);
    const bool ciega = EsSubasta(letra) && palo < 0;
    if (!ciega && juego.num_cartas[juego.num_partida] <= 1 && parametros.unaCartaBasica)
        return PujaOrdenadorPermitida(*juego.PJugador[yo], palo, total, orden);
    return std::max(ValorarPuja(juego, yo, palo, total, orden, parametros).elegida, 0);
}

int JugadorFuerte::Palo(const TJuego& juego, int yo) {
    return std::max(ValorarPalo(juego, yo, parametros).elegida, 0);
}

}  // namespace niveles
