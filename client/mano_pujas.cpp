// The bidding: every bid shown as it comes, the own bid asked with the
// last-bidder rule, and the trump of the auctioned deals.

#include "client/ayudas_mesa.h"
#include "client/flujo_mano.h"
#include "client/ui/fases.h"
#include "comms/client_frames.h"

using namespace zanfaro::comms;

namespace {

constexpr int kSinProhibida = 999;

// The own bid of a normal deal goes through the seat's bid operation, which
// asks back through this seam and clamps the answer.
class PujaDelFlujo : public PreguntaPuja {
  public:
    PujaDelFlujo(TFlujoMano& f, const TJuego& j) : flujo(f), juego(j) {}
    // The deal's tricks, not the cards the hand holds: a damaged deal frame can
    // leave slots empty, and the last-bidder rule counts the tricks.
    int PedirPuja(const TJugador&, int palo, int total, int orden) override {
        const int n = juego.num_cartas[juego.num_partida];
        return flujo.PreguntarPuja(n, n, total, orden, palo, 0);
    }

  private:
    TFlujoMano& flujo;
    const TJuego& juego;
};

}  // namespace

void TFlujoMano::PartidaSigte2() {
    j.fase = zanfaro::kFaseEmpiezanPujas;
    const char letra = j.LetraPartida();
    if (letra != FormatoSubasta && letra != FormatoSubastaDoble) vista.MostrarPintados();
    j.fasetubi = 0;
    j.fase = zanfaro::kFasePujas;
    puja.pedirfor = 0;
    puja.vistas = 0;
    puja.contadas = 0;
    puja.paloElegido = false;
    if (EsIniciador(j)) enlace.Mandar(BuildPedir());
    vista.ManoRepartida();  // the cards' way in, over the table drawn now
    Mostrar(vista.DibujarTodaPantalla());
    // The server may bid for the others before this window's step from the deal has run
    // (it runs a quarter of a second late, later on a busy machine): those frames were
    // kept, and are shown now over the table just drawn.
    // Reading stays off meanwhile, as for a frame handled: the own bid's dialog may open.
    const std::vector<TurnFrame> tempranas = std::move(puja.tempranas);
    puja.tempranas.clear();
    if (tempranas.empty()) return;
    enlace.SinLeer([&] {
        for (const TurnFrame& f : tempranas) ResolverEvPedir(f);
    });
}

int TFlujoMano::PreguntarPuja(int maximo, int n, int total, int orden, int pinta, int subastados) {
    const int prohibida = orden == 4 ? n - total : kSinProhibida;
    // With no answer the rules allow, asking would never end.
    bool alguna = false;
    for (int r = 0; r <= maximo && !alguna; ++r) alguna = r != prohibida;
    if (!alguna) return PujaPermitidaCercana(0, n, total, orden);
    // The dialog names the forbidden bid only when it is one the player could choose: a
    // negative or too high number forbids nothing.
    const int mostrada = prohibida >= 0 && prohibida <= maximo ? prohibida : kSinProhibida;
    for (;;) {
        const int r = preguntas.PedirCuantas(pinta, mostrada, subastados);
        vista.Actualizar();
        if (r < 0) continue;
        if (r > maximo) {
            preguntas.Mensaje(zanfaro::ayudas::TextoFueraDeRango(maximo), "NOTA", false);
            continue;
        }
        if (orden == 4 && total + r == n) {
            preguntas.Mensaje(zanfaro::ayudas::TextoSumaProhibida(n), "NOTA", false);
            continue;
        }
        return r;
    }
}

// The own bid, by the letter of the current deal.
int TFlujoMano::PujaPropia() {
    const int yo = j.quenumerosoy;
    const int n = j.num_cartas[j.num_partida];
    const int pinta = j.CartaPinta.palo;
    switch (j.LetraPartida()) {
        case FormatoIndios:
            return PreguntarPuja(1, n, puja.total_pedidas, puja.pedirfor, pinta, 0);
        case FormatoSubasta:
            return PreguntarPuja(n, n, puja.total_pedidas, puja.pedirfor, pinta, 1);
        case FormatoSubastaDoble:
            if (j.fasetubi == 0) {
                j.cuantasentubi = PreguntarPuja(n, n, puja.total_pedidas, puja.pedirfor, pinta, 1);
                return j.cuantasentubi;
            }
            if (j.ganadorentubi == yo) return j.cuantasentubi;
            return PreguntarPuja(n, n, puja.total_pedidas, puja.pedirfor, pinta, 0);
        default: {
            PujaDelFlujo seam(*this, j);
            return j.PJugador[yo]->CuantasPide(&seam, j.CartaPinta, yo, puja.total_pedidas,
                                               puja.pedirfor, yo);
        }
    }
}

void TFlujoMano::ResolverEvPedir(const TurnFrame& f) {
    if (j.fase == zanfaro::kFaseCartas) {
        puja.tempranas.push_back(f);
        return;
    }
    if (puja.pedirfor == 0) {
        puja.empieza = j.PrimerTirador;
        j.QuienLeTocaTirar = puja.empieza;
        puja.total_pedidas = 0;
    }
    if (j.fase < zanfaro::kFasePujas) return;
    // Each bid frame lists every bid of the phase so far: one with no more than a frame
    // already handled is the server repeating a turn left unanswered, and the player is
    // never asked twice for one turn.
    const int pares = static_cast<int>(f.pairs.size());
    if (pares < puja.vistas) return;
    puja.vistas = pares + 1;
    puja.empieza = f.next;
    for (const SeatValue& p : f.pairs) j.PJugador[p.seat]->pedidas = p.value;
    // Every bid once, also those of a frame that brought more than one.
    for (; puja.contadas < pares; ++puja.contadas) {
        const SeatValue& p = f.pairs[puja.contadas];
        Avisar([&](TObservadorMano& o) { o.Puja(j, p.seat, p.value); });
    }
    if (!f.pairs.empty()) {
        const SeatValue& nueva = f.pairs.back();
        vista.MostrarPuja(nueva.seat, nueva.value);
        puja.total_pedidas += nueva.value;
    }
    const int yo = j.quenumerosoy;
    if (puja.empieza == yo && yo >= 0) {
        vista.AvisarTurno(zanfaro::ayudas::kTeTocaPedir);
        const int propia = PujaPropia();
        j.PJugador[yo]->pedidas = propia;
        if (std::optional<mensaje> b = BuildBid(yo, propia)) enlace.Mandar(*b);
    }
    if (puja.empieza >= 0) puja.empieza = (puja.empieza + 1) % NumAsientos;
    vista.MostrarTotal();
    vista.CopiarAVentana();
    puja.pedirfor += 1;
}

void TFlujoMano::ResolverSubastados(int ganador) {
    // The server repeats the auction's result to its winner until the suit comes, and the
    // copies wait behind the open dialog: the player chooses once a deal.
    if (ganador == j.quenumerosoy && puja.paloElegido) return;
    if (ganador == j.quenumerosoy) {
        puja.paloElegido = true;
        j.ganadorentubi = j.quenumerosoy;
        int palo = -1;
        while (palo < 0 || palo > 3) palo = preguntas.PedirPalo();
        j.CartaPinta.palo = palo;
        if (std::optional<mensaje> f = BuildTrumpChoice(palo)) enlace.Mandar(*f);
    }
    j.ganadorentubi = ganador;
    Avisar([&](TObservadorMano& o) { o.Subasta(j, ganador); });
}

void TFlujoMano::ResolverTubis(int palo) {
    j.CartaPinta = CartaTriunfo(palo);
    vista.MostrarPintados();
    vista.CopiarAVentana();
    j.fasetubi = 1;
    puja.vistas = 0;
    puja.contadas = 0;
    Avisar([&](TObservadorMano& o) { o.Triunfo(j, palo); });
    if (EsIniciador(j)) enlace.Mandar(BuildPedir());
}

void TFlujoMano::FinDePujas(const BidEnd& e) {
    if (j.LetraPartida() == FormatoSubasta && e.named) {
        j.CartaPinta = CartaTriunfo(e.trump);
        Avisar([&](TObservadorMano& o) { o.Triunfo(j, e.trump); });
        vista.GloboGanador();
        vista.MostrarPintados();
        vista.CopiarAVentana();
    }
    j.fase = zanfaro::kFaseBaza;
    relojes.ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}
