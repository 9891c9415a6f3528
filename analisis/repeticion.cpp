// Playing a recorded deal again, step by step, through the engine's own rules.
#include "analisis/repeticion.h"

#include "engine/estrategia.h"

namespace analisis {
namespace {

using niveles::BitDe;
using niveles::Cuenta;
using niveles::Mazo;

// Replays a recorded deal on a private TJuego and shows one seat's decisions to a callback.
// Repetir checks the ranges, Completar settles what each seat holds, and Repeticion then deals,
// bids, names the trump in an auction and plays the tricks. Two cursors, siguientePuja and
// siguienteCarta, run through the record, and every step returns a Paso that tells whether to go
// on. The callback runs before the answer is applied, so it must read the table at that moment and
// not later.
bool EsSubasta(char letra) {
    return letra == FormatoSubasta || letra == FormatoSubastaDoble;
}

Mazo JugadasDe(const ManoVista& v, int s) {
    Mazo m = 0;
    for (const CartaVista& c : v.jugadas)
        if (c.asiento == s && c.carta >= 0 && c.carta < CartasEnBaraja) m |= BitDe(c.carta);
    return m;
}

// The hands to deal: a seen one as it was; a hidden one from the cards it played and cards yo
// never saw (the shown trump card of a full deal stays with the dealer, who holds it). Only
// the count of a hidden hand matters to what yo knew; which unseen cards fill it does not.
bool Completar(const ManoVista& v, int yo, Mazo (&manos)[NumAsientos]) {
    const int pinta = EsSubasta(v.letra) ? niveles::SinCarta : niveles::CartaDe(v.pinta);
    const bool pintaDelRepartidor = pinta != niveles::SinCarta && v.cartas == HuecosMano;
    // The shown card counts as used from the start, so it cannot end up as filler in a hidden
    // hand.
    Mazo usadas = pinta != niveles::SinCarta ? BitDe(pinta) : 0;
    for (int s = 0; s < NumAsientos; ++s) {
        manos[s] = v.manos[s] ? v.manos[s] : JugadasDe(v, s);
        if (!v.manos[s] && s == v.repartidor && pintaDelRepartidor) manos[s] |= BitDe(pinta);
        // A seat whose hand was seen cannot have played a card outside it.
        if (v.manos[s] && (JugadasDe(v, s) & ~v.manos[s])) return false;
        // A card already claimed by an earlier seat, or the shown card in a hand that may not hold
        // it, makes the record contradictory. The dealer of a full deal is excused for that one
        // card.
        if (usadas & manos[s] & ~(s == v.repartidor && pintaDelRepartidor ? BitDe(pinta) : 0))
            return false;
        usadas |= manos[s];
    }
    // Yo's own hand must be known, but for an Indios card, which yo never sees.
    if (!v.manos[yo] && v.letra != FormatoIndios) return false;
    // Filling starts only after every seat has claimed its known cards; otherwise a filler could
    // take a card that a later seat is recorded as playing.
    Mazo libres = niveles::MazoCompleto & ~usadas;
    for (int s = 0; s < NumAsientos; ++s) {
        // Takes the lowest free card each time. A hidden seat in a 3-card deal that has played 2
        // cards gets 1 filler; libres &= libres - 1 then strikes that card off.
        while (Cuenta(manos[s]) < v.cartas && libres) {
            manos[s] |= BitDe(niveles::MasBaja(libres));
            libres &= libres - 1;
        }
        // Catches a hand with more cards than the deal allows, or a deck that ran out before the
        // hand was full.
        if (Cuenta(manos[s]) != v.cartas) return false;
    }
    return true;
}

// Sigue goes on to the next step, Fin means the record stopped at a decision, and Falta means it
// broke a rule.
enum class Paso { Sigue, Fin, Falta };

// Good for one run of Jugar: the cursors only move forward. It holds references to the deal and
// the callback, so both must outlive it.
class Repeticion {
  public:
    Repeticion(const ManoVista& mano, int yo, const Visita& visita)
        : v(mano), yo(yo), visita(visita), juego(GeneradorFijo(1)) {}

    bool Jugar(const Mazo (&manos)[NumAsientos]) {
        Preparar(manos);
        const bool subasta = EsSubasta(v.letra);
        // The −1 for the suit marks a blind phase, and the −1 for fija matches no seat, so
        // everyone bids.
        Paso paso = Pujar(subasta ? -1 : juego.CartaPinta.palo, 0, -1);
        if (paso == Paso::Sigue && subasta) paso = Subasta(v.letra == FormatoSubastaDoble);
        for (int t = 0; paso == Paso::Sigue && t < v.cartas; ++t) paso = Baza(t + 1);
        // Only Falta gives false; a record that stops at a decision still counts as replayed.
        return paso != Paso::Falta;
    }

  private:
    void Preparar(const Mazo (&manos)[NumAsientos]) {
        juego.num_partida = v.numero;
        juego.tipopartida[v.numero] = v.letra;
        juego.num_cartas[v.numero] = v.cartas;
        juego.repartidor = v.repartidor;
        juego.Resetear();
        juego.fasetubi = 0;
        juego.ganadorentubi = -1;
        for (int s = 0; s < NumAsientos; ++s) {
            TJugador& jug = *juego.PJugador[s];
            // All slots are emptied first, since a short deal fills only the first ones.
            for (auto& c : jug.carta) c = juego.CartaNula;
            int i = 0;
            for (Mazo r = manos[s]; r; r &= r - 1, ++i) {
                jug.carta[i].palo = niveles::PaloDe(niveles::MasBaja(r));
                jug.carta[i].numero = niveles::ValorDe(niveles::MasBaja(r));
            }
            // Sorting may move cards between slots, so Baza looks each card up with HuecoDe when
            // it is played.
            jug.ordenar();
        }
        // The seat after the dealer opens, wrapping from the last seat to 0; Pujar and Baza both
        // count from PrimerTirador.
        juego.PrimerTirador = juego.QuienLeTocaTirar = (v.repartidor + 1) % NumAsientos;
        juego.CartaPinta = v.pinta;
    }

    // One bidding phase from the first bidder; fija, the auction's winner, keeps its bid.
    Paso Pujar(int palo, int primeraOrden, int fija) {
        int total = 0;
        for (int k = 0; k < NumAsientos; ++k) {
            const int s = (juego.PrimerTirador + k) % NumAsientos;
            TJugador& jug = *juego.PJugador[s];
            // The fixed seat uses up no entry of the record, yet its earlier bid is still added to
            // total below.
            if (s != fija) {
                if (siguientePuja >= v.pujas.size())
                    return Pendiente(Momento{TipoDecision::Puja, palo, total, primeraOrden + k}, s);
                const PujaVista& p = v.pujas[siguientePuja++];
                const int orden = primeraOrden + k;
                // The bid must come from the seat whose turn it is and be allowed given the bids
                // before it. After bids of 1 and 0, the third seat is checked against a total of
                // 1.
                if (p.asiento != s || !PujaPermitida(p.puja, v.cartas, total, orden))
                    return Paso::Falta;
                // Shown before pedidas is stored, so the table does not yet hold the answer.
                if (s == yo)
                    visita(juego, Momento{TipoDecision::Puja, palo, total, orden, 0, p.puja});
                jug.pedidas = p.puja;
            }
            total += jug.pedidas;
        }
        return Paso::Sigue;
    }

    // The record ends at decision m of seat s: the one the seat has still to make, when yo's.
    Paso Pendiente(const Momento& m, int s) {
        if (s == yo) visita(juego, m);
        return Paso::Fin;
    }

    Paso Subasta(bool doble) {
        // Reads the winner from the bids that Pujar left on the table, so the blind phase must
        // have finished.
        const int ganador = GanadorSubasta(juego);
        if (ganador < 0) return Paso::Falta;
        juego.ganadorentubi = ganador;
        Momento m;
        m.tipo = TipoDecision::Palo;
        // No suit named yet: the record ends with the winner to choose.
        if (v.triunfo < 0) return Pendiente(m, ganador);
        if (v.triunfo >= NumPalos) return Paso::Falta;
        m.respuesta = v.triunfo;
        if (ganador == yo) visita(juego, m);
        juego.CartaPinta = CartaTriunfo(v.triunfo);
        if (!doble) return Paso::Sigue;
        juego.fasetubi = 1;
        // Positions go on from NumAsientos, which is how a second bid is told from a first one.
        return Pujar(v.triunfo, NumAsientos, ganador);
    }

    Paso Baza(int baza) {
        for (int k = 0; k < NumAsientos; ++k) {
            const int s = (juego.PrimerTirador + k) % NumAsientos;
            if (siguienteCarta >= v.jugadas.size()) {
                Momento m;
                m.tipo = TipoDecision::Carta;
                m.baza = baza;
                return Pendiente(m, s);
            }
            const CartaVista& c = v.jugadas[siguienteCarta++];
            // A play by the wrong seat gets −1 without a lookup, and so ends as Falta like a card
            // not held.
            const int hueco = c.asiento == s ? niveles::HuecoDe(*juego.PJugador[s], c.carta) : -1;
            if (hueco < 0 || !juego.PuedeTirar(s, hueco)) return Paso::Falta;
            if (s == yo) {
                Momento m;
                m.tipo = TipoDecision::Carta;
                m.baza = baza;
                m.respuesta = c.carta;
                // The card is still in the hand here; the callback works out the legal cards from
                // that hand, so JugarCarta has to come after.
                visita(juego, m);
            }
            juego.JugarCarta(s, hueco);
        }
        juego.CerrarBaza();
        return Paso::Sigue;
    }

    const ManoVista& v;
    const int yo;
    const Visita& visita;
    TJuego juego;
    std::size_t siguientePuja = 0;
    std::size_t siguienteCarta = 0;
};

}  // namespace

bool Repetir(const ManoVista& mano, int yo, const Visita& visita) {
    // These bounds come first because numero indexes the table's per-deal arrays and the seats
    // index the hands; the last one makes sure the deck can cover the whole deal.
    if (mano.numero < 1 || mano.numero >= PartidasMax || mano.cartas < 1 ||
        mano.cartas > HuecosMano || yo < 0 || yo >= NumAsientos || mano.repartidor < 0 ||
        mano.repartidor >= NumAsientos || mano.cartas * NumAsientos > CartasEnBaraja)
        return false;
    Mazo manos[NumAsientos];
    if (!Completar(mano, yo, manos)) return false;
    return Repeticion(mano, yo, visita).Jugar(manos);
}

}  // namespace analisis
