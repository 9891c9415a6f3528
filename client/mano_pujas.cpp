// The bidding: every bid shown as it comes, the own bid asked with the
// last-bidder rule, and the trump of the auctioned deals.

#include <cstdio>

#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "client/zanfaro4.h"
#include "comms/client_frames.h"
#include "comms/server_frames.h"

using namespace zanfaro::comms;

namespace {

using zanfaro::kCaja;
using zanfaro::kFieltro;
using zanfaro::kPuntoPuja;
using zanfaro::Punto;

constexpr int kSinProhibida = 999;

// The own bid of a normal deal goes through the seat's bid operation, which
// asks back through this seam and clamps the answer.
class PujaDeVentana : public PreguntaPuja {
  public:
    explicit PujaDeVentana(TZanfaroWindow& v) : ventana(v) {}
    // The deal's tricks, not the cards the hand holds: a damaged deal frame can
    // leave slots empty, and the last-bidder rule counts the tricks.
    int PedirPuja(const TJugador&, int palo, int total, int orden) override {
        const TJuego& j = *ventana.PJuego;
        const int n = j.num_cartas[j.num_partida];
        return ventana.PreguntarPuja(n, n, total, orden, palo, 0);
    }

  private:
    TZanfaroWindow& ventana;
};

}  // namespace

void TZanfaroWindow::PartidaSigte2() {
    TJuego& j = *PJuego;
    j.fase = zanfaro::kFaseEmpiezanPujas;
    const char letra = j.LetraPartida();
    if (letra != FormatoSubasta && letra != FormatoSubastaDoble) MostrarPintados();
    j.fasetubi = 0;
    j.fase = zanfaro::kFasePujas;
    puja.pedirfor = 0;
    puja.vistas = 0;
    puja.paloElegido = false;
    if (Iniciador()) MandarA(0, BuildPedir());
    if (!DibujarTodaPantalla()) FaltaFichero();
    CopiarAVentana();
    // The server may bid for the others before this window's step from the deal has run
    // (it runs a quarter of a second late, later on a busy machine): those frames were
    // kept, and are shown now over the table just drawn.
    // Reading stays off meanwhile, as for a frame handled: the own bid's dialog may open.
    const std::vector<TurnFrame> tempranas = std::move(puja.tempranas);
    puja.tempranas.clear();
    if (tempranas.empty()) return;
    const bool antes = manejando;
    manejando = true;
    for (const TurnFrame& f : tempranas) ResolverEvPedir(f);
    manejando = antes;
    if (!manejando && lecturaActiva) AvisarLectura();
}

int TZanfaroWindow::PreguntarPuja(int maximo, int n, int total, int orden, int pinta,
                                  int subastados) {
    const int prohibida = orden == 4 ? n - total : kSinProhibida;
    // With no answer the rules allow, asking would never end.
    bool alguna = false;
    for (int r = 0; r <= maximo && !alguna; ++r) alguna = r != prohibida;
    if (!alguna) return PujaPermitidaCercana(0, n, total, orden);
    // The dialog names the forbidden bid only when it is one the player could choose: a
    // negative or too high number forbids nothing.
    const int mostrada = prohibida >= 0 && prohibida <= maximo ? prohibida : kSinProhibida;
    for (;;) {
        const int r = preguntas->PedirCuantas(pinta, mostrada, subastados);
        update();
        if (r < 0) continue;
        if (r > maximo) {
            preguntas->Mensaje(zanfaro::ayudas::TextoFueraDeRango(maximo), "NOTA", false);
            continue;
        }
        if (orden == 4 && total + r == n) {
            preguntas->Mensaje(zanfaro::ayudas::TextoSumaProhibida(n), "NOTA", false);
            continue;
        }
        return r;
    }
}

// The own bid, by the letter of the current deal.
int TZanfaroWindow::PujaPropia() {
    TJuego& j = *PJuego;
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
            PujaDeVentana seam(*this);
            return j.PJugador[yo]->CuantasPide(&seam, j.CartaPinta, yo, puja.total_pedidas,
                                               puja.pedirfor, yo);
        }
    }
}

void TZanfaroWindow::ResolverEvPedir(const TurnFrame& f) {
    TJuego& j = *PJuego;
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
    const int pares = static_cast<int>(f.pairs.size()) + f.skipped;
    if (pares < puja.vistas) return;
    puja.vistas = pares + 1;
    puja.empieza = f.next;
    for (const SeatValue& p : f.pairs) j.PJugador[p.seat]->pedidas = p.value;
    if (!f.pairs.empty()) {
        const SeatValue& nueva = f.pairs.back();
        Suceso(nueva.seat, zanfaro::ayudas::LineaPuja(j.PJugador[nueva.seat]->nombre, nueva.value));
        DibujaCuadro(nueva.seat, kFieltro);
        const char digito[2] = {char('0' + nueva.value), '\0'};
        const Punto& pt = kPuntoPuja[nueva.seat];
        // White on the felt: the old dark red read at 1.7:1.
        EscribirTexto(pt.x, pt.y, digito, QColor(255, 255, 255), kFieltro, 36, 20, 400, "Arial");
        CopiarAVentana();
        Sonar(nueva.value == 0 ? "wav4\\nobaz.wav" : "wav4\\moneda.wav", zanfaro::kSincrono,
              zanfaro::kSonidoPeticion);
        DibujaCuadro(nueva.seat, kCaja);
        CopiarAVentana();
        puja.total_pedidas += nueva.value;
    }
    const int yo = j.quenumerosoy;
    if (puja.empieza == yo && yo >= 0) {
        AvisarTurno(zanfaro::ayudas::kTeTocaPedir);
        const int propia = PujaPropia();
        j.PJugador[yo]->pedidas = propia;
        if (std::optional<mensaje> f = BuildBid(yo, propia)) MandarA(0, *f);
    }
    if (puja.empieza >= 0) puja.empieza = (puja.empieza + 1) % NumAsientos;
    MostrarTotal();
    CopiarAVentana();
    puja.pedirfor += 1;
}

void TZanfaroWindow::ResolverSubastados(int ganador) {
    TJuego& j = *PJuego;
    // The server repeats the auction's result to its winner until the suit comes, and the
    // copies wait behind the open dialog: the player chooses once a deal.
    if (ganador == j.quenumerosoy && puja.paloElegido) return;
    if (ganador == j.quenumerosoy) {
        puja.paloElegido = true;
        j.ganadorentubi = j.quenumerosoy;
        int palo = -1;
        while (palo < 0 || palo > 3) palo = preguntas->PedirPalo();
        j.CartaPinta.palo = palo;
        if (std::optional<mensaje> f = BuildTrumpChoice(palo)) MandarA(0, *f);
    }
    j.ganadorentubi = ganador;
}

void TZanfaroWindow::ResolverTubis(int palo) {
    TJuego& j = *PJuego;
    j.CartaPinta = CartaTriunfo(palo);
    MostrarPintados();
    CopiarAVentana();
    j.fasetubi = 1;
    puja.vistas = 0;
    if (Iniciador()) MandarA(0, BuildPedir());
}

void TZanfaroWindow::FinDePujas(const BidEnd& e) {
    TJuego& j = *PJuego;
    if (j.LetraPartida() == FormatoSubasta && e.named) {
        j.CartaPinta = CartaTriunfo(e.trump);
        GloboGanador();
        MostrarPintados();
        CopiarAVentana();
    }
    j.fase = zanfaro::kFaseBaza;
    ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}
