// The computer seats' play: card choice, trump choice, allowed bid, and a whole deal.
#include "engine/estrategia.h"

#include <algorithm>
#include <bit>

namespace {

// Worth of a card for the computer: any trump above any other card.
int Fuerza(const TCarta& c, int triunfo) {
    return c.numero + (c.palo == triunfo) * NumValores;
}

// Whether c would take the trick from the card w winning it now (any card takes an empty
// table).
bool Gana(const TCarta& c, const TCarta& w, int triunfo) {
    return static_cast<int>(!w.hay()) | static_cast<int>(CartaSupera(c, w, triunfo));
}

// The strongest (or weakest) of a set of options by worth, the first slot found winning
// among equal worths. Worth and slot are packed into one rank that only grows (the worth
// negated when the weakest is wanted), and an option that does not come in ranks 0: the
// pass over the hand then has no branch that depends on the cards.
class Extremo {
  public:
    explicit Extremo(bool mayor)
        : signo_(mayor ? 1 : -1), desplazamiento_(mayor ? Escala - 1 : Tope) {}
    void Anotar(bool entra, int hueco, int fuerza) {
        const int rango = signo_ * (fuerza + 1) * Escala + desplazamiento_ - hueco;  // > 0
        mejor_ = std::max(mejor_, entra * rango);
    }
    // The slot found; -1 when no option came in.
    int Hueco() const { return mejor_ == 0 ? -1 : (desplazamiento_ - mejor_) & (Escala - 1); }

  private:
    static constexpr int Escala = 16;     // a power of two above every slot number
    static constexpr int Tope = 1 << 24;  // a multiple of Escala above every rank
    int signo_;
    int desplazamiento_;
    int mejor_ = 0;
};

int CartasEnMano(const TJugador& j) {
    int n = 0;
    for (int i = 0; i < HuecosMano; ++i) n += j.carta[i].hay();
    return n;
}

// Tricks the seat still needs for its bid (negative once it is over).
int Faltan(const TJugador& j) {
    return j.pedidas - std::max(j.hechas, 0);
}

// What the seat looks for among its legal cards: the strongest or the weakest of all of
// them, of those that would take the trick now or of those that would not; and, when none
// of the cards looked for is legal, the strongest or the weakest of all.
struct Plan {
    enum Cuales { Todas, Ganadoras, Perdedoras } cuales;
    bool mayor;
    bool mayorSiNo;
};

Plan Planear(const TJuego& juego, const TJugador& yo, int mejor) {
    const int faltan = Faltan(yo);
    if (juego.indice == 0) return {Plan::Todas, faltan > 0, faltan > 0};
    // A bid out of reach is lost anyway: then the seat plays against whoever wins the trick,
    // taking it from a seat that still needs tricks and leaving it to one that has enough.
    const bool perdida = faltan < 0 || faltan > CartasEnMano(yo);
    bool tomar = faltan > 0;
    if (perdida) {
        const int lider = mejor < 0 ? -1 : (juego.PrimerTirador + mejor) % NumAsientos;
        tomar = lider >= 0 && Faltan(*juego.PJugador[lider]) > 0 && faltan >= 0;
    }
    // The last card of a trick knows whether it wins; an earlier one may still be beaten,
    // so it takes with its strongest winner and sheds with its weakest.
    const bool ultimo = juego.indice == NumAsientos - 1;
    if (tomar) return {Plan::Ganadoras, !ultimo, false};
    return {Plan::Perdedoras, true, ultimo};
}

}  // namespace

int ElegirCartaOrdenador(const TJuego& juego, int quien) {
    if (quien < 0 || quien >= NumAsientos) return -1;
    return ElegirCartaOrdenador(juego, quien, juego.HuecosPermitidos(quien));
}

int ElegirCartaOrdenador(const TJuego& juego, int quien, unsigned permitidos) {
    if (quien < 0 || quien >= NumAsientos) return -1;
    const TJugador& yo = *juego.PJugador[quien];
    const int triunfo = juego.CartaPinta.palo;
    const int mejor = juego.IndiceMayorMesa();
    const TCarta w = mejor < 0 ? juego.CartaNula : juego.CartasMesa[mejor];
    const Plan plan = Planear(juego, yo, mejor);
    // One pass over the legal cards for the card looked for and the one to play instead.
    Extremo buscada(plan.mayor), siNo(plan.mayorSiNo);
    for (unsigned resto = permitidos & ((1u << HuecosMano) - 1); resto != 0; resto &= resto - 1) {
        const int i = std::countr_zero(resto);
        const TCarta& c = yo.carta[i];
        const bool gana = Gana(c, w, triunfo);
        const bool entra =
            (plan.cuales == Plan::Todas) | ((plan.cuales == Plan::Ganadoras) == gana);
        const int fuerza = Fuerza(c, triunfo);
        buscada.Anotar(entra, i, fuerza);
        siNo.Anotar(true, i, fuerza);
    }
    const int h = buscada.Hueco();
    return h >= 0 ? h : siNo.Hueco();
}

int GanadorSubasta(const TJuego& juego) {
    int ganador = -1;
    for (int k = 0; k < NumAsientos; ++k) {
        const int s = (juego.PrimerTirador + k) % NumAsientos;
        const int p = juego.PJugador[s]->pedidas;
        if (p >= 0 && (ganador < 0 || p > juego.PJugador[ganador]->pedidas)) ganador = s;
    }
    return ganador;
}

int ElegirPaloTriunfo(const TJugador& jugador) {
    int mejor = PaloOros, mejorValor = -1;
    for (int p = 0; p < NumPalos; ++p) {
        int valor = 0;
        for (const TCarta& c : jugador.carta)
            if (c.hay() && c.palo == p) valor += 20 + c.numero;
        if (valor > mejorValor) {
            mejor = p;
            mejorValor = valor;
        }
    }
    return mejor;
}

int PujaOrdenadorPermitida(const TJugador& jugador, int PaloTriunfo, int TotalPedidas, int orden) {
    const int n = jugador.num_cartas();
    const int puja = RecortarPuja(PujaOrdenador(jugador, PaloTriunfo, TotalPedidas, orden), n,
                                  TotalPedidas, orden);
    return PujaPermitidaCercana(puja, n, TotalPedidas, orden);
}

namespace {

bool CartaValida(const TCarta& c) {
    return c.palo >= 0 && c.palo < NumPalos && c.numero >= 0 && c.numero < NumValores;
}

// The card a seat holds in a one-card deal: its first card (the empty card when none).
TCarta CartaUnica(const TJugador& j) {
    for (int i = 0; i < HuecosMano; ++i)
        if (CartaValida(j.carta[i])) return j.carta[i];
    return TCarta{};
}

// Whether mia, as seat quien's card, takes the one-card-each trick led by lider; the
// others play what vistas holds for them (a seat with no card plays nothing).
bool GanaIndios(const TCarta (&vistas)[NumAsientos], const TCarta& mia, int quien, int lider,
                int triunfo) {
    TCarta mejor;
    bool mia_gana = false;
    for (int k = 0; k < NumAsientos; ++k) {
        const int s = (lider + k) % NumAsientos;
        const TCarta& c = s == quien ? mia : vistas[s];
        if (c.hay() && Gana(c, mejor, triunfo)) {
            mejor = c;
            mia_gana = s == quien;
        }
    }
    return mia_gana;
}

struct CuentaIndios {
    int ganadas = 0;  // unseen cards that would take the trick as the seat's own
    int casos = 0;    // unseen cards
};

// Tries every card seat quien cannot see as its own. Only the other hands and the trump
// card are read: what a player at the table sees in an Indios deal.
CuentaIndios ContarIndios(const TJuego& juego, int quien) {
    CuentaIndios cuenta;
    if (quien < 0 || quien >= NumAsientos) return cuenta;
    TCarta vistas[NumAsientos];
    bool vista[NumPalos][NumValores] = {};
    for (int s = 0; s < NumAsientos; ++s) {
        if (s == quien) continue;
        vistas[s] = CartaUnica(*juego.PJugador[s]);
        if (vistas[s].hay()) vista[vistas[s].palo][vistas[s].numero] = true;
    }
    if (CartaValida(juego.CartaPinta)) vista[juego.CartaPinta.palo][juego.CartaPinta.numero] = true;
    const int lider = (juego.PrimerTirador % NumAsientos + NumAsientos) % NumAsientos;
    for (int p = 0; p < NumPalos; ++p)
        for (int v = 0; v < NumValores; ++v) {
            if (vista[p][v]) continue;
            TCarta mia;
            mia.numero = v;
            mia.palo = p;
            ++cuenta.casos;
            cuenta.ganadas += GanaIndios(vistas, mia, quien, lider, juego.CartaPinta.palo) ? 1 : 0;
        }
    return cuenta;
}

}  // namespace

double ChanceIndios(const TJuego& juego, int quien) {
    const CuentaIndios c = ContarIndios(juego, quien);
    return c.casos > 0 ? static_cast<double>(c.ganadas) / c.casos : 0.0;
}

int PujaOrdenadorIndios(const TJuego& juego, int quien, int TotalPedidas, int orden) {
    const int n = CartasDeLetra(FormatoIndios);
    const CuentaIndios c = ContarIndios(juego, quien);
    // Bidding the likelier outcome is what makes the bid most often; reading the earlier
    // bids for hints about the own card was tried and made fewer bids, not more.
    const int puja = 2 * c.ganadas > c.casos ? 1 : 0;
    return PujaPermitidaCercana(RecortarPuja(puja, n, TotalPedidas, orden), n, TotalPedidas, orden);
}

int PujaOrdenadorAsiento(const TJuego& juego, int quien, int PaloTriunfo, int TotalPedidas,
                         int orden) {
    if (quien < 0 || quien >= NumAsientos) return 0;
    // The hand rule would read the seat's own card, which no player sees in an Indios deal.
    if (juego.LetraPartida() == FormatoIndios)
        return PujaOrdenadorIndios(juego, quien, TotalPedidas, orden);
    return PujaOrdenadorPermitida(*juego.PJugador[quien], PaloTriunfo, TotalPedidas, orden);
}

namespace {

// One bidding phase from PrimerTirador on; positions start at primeraOrden. skip, when a
// seat, keeps its earlier bid (the auction winner in the second phase of a 'T' deal).
void Pujar(TJuego& juego, int palo, int primeraOrden, int skip) {
    int total = 0;
    for (int k = 0; k < NumAsientos; ++k) {
        const int s = (juego.PrimerTirador + k) % NumAsientos;
        TJugador& j = *juego.PJugador[s];
        if (s != skip) j.pedidas = PujaOrdenadorAsiento(juego, s, palo, total, primeraOrden + k);
        total += j.pedidas;
    }
}

// The blind bidding of an auction; its winner picks the trump suit.
int Subastar(TJuego& juego) {
    Pujar(juego, -1, 0, -1);
    const int ganador = std::max(GanadorSubasta(juego), 0);
    juego.ganadorentubi = ganador;
    juego.CartaPinta = CartaTriunfo(ElegirPaloTriunfo(*juego.PJugador[ganador]));
    return ganador;
}

bool JugarBazas(TJuego& juego) {
    const int nc = juego.num_cartas[juego.num_partida];
    for (int t = 0; t < nc; ++t) {
        for (int k = 0; k < NumAsientos; ++k) {
            const int s = (juego.PrimerTirador + k) % NumAsientos;
            // The rule is worked out once per turn; the chosen slot is checked against it.
            const unsigned permitidos = juego.HuecosPermitidos(s);
            const int h = ElegirCartaOrdenador(juego, s, permitidos);
            if (h < 0 || !(permitidos >> h & 1u) || !juego.JugarCarta(s, h)) return false;
#ifndef NDEBUG
            if (!juego.CartasCuadran()) return false;
#endif
        }
        if (juego.CerrarBaza() < 0) return false;
#ifndef NDEBUG
        if (!juego.CartasCuadran()) return false;
#endif
    }
    return true;
}

}  // namespace

void PujarManoOrdenador(TJuego& juego) {
    const char letra = juego.LetraPartida();
    if (letra == FormatoSubasta) {
        Subastar(juego);
    } else if (letra == FormatoSubastaDoble) {
        const int ganador = Subastar(juego);
        juego.fasetubi = 1;
        Pujar(juego, juego.CartaPinta.palo, NumAsientos, ganador);
        juego.fasetubi = 0;
    } else {
        Pujar(juego, juego.CartaPinta.palo, 0, -1);
    }
}

bool JugarManoOrdenador(TJuego& juego) {
    if (juego.num_partida + 1 > juego.UltimaPartida()) return false;
    ++juego.num_partida;
    juego.Resetear();
    juego.AsignarCartas();
    PujarManoOrdenador(juego);
    if (!JugarBazas(juego)) return false;
    juego.VerGanadores();
    juego.repartidor = (juego.repartidor + 1) % NumAsientos;
    return true;
}
