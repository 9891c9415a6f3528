// Card play and tricks, the step after each trick and the end of the game.

#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "client/zanfaro4.h"
#include "comms/client_frames.h"
#include "comms/server_frames.h"

using namespace zanfaro::comms;

namespace {

using zanfaro::kMarcoGanador;

}  // namespace

void TZanfaroWindow::PartidaSigte3() {
    TJuego& j = *PJuego;
    j.fase = zanfaro::kFaseBaza;
    j.indice = 0;
    tirosVistos = 0;
    for (int i = 0; i < NumAsientos; ++i) j.CartasMesa[i] = CartaVacia();
    MandarA(0, BuildTirarCartas());
    MostrarPintados();
    MostrarTipoPartida();
    CopiarAVentana();
}

void TZanfaroWindow::ResolverEvCartas(const TurnFrame& f) {
    TJuego& j = *PJuego;
    if (j.indice == 0) {
        j.QuienLeTocaTirar = j.PrimerTirador;
        for (int i = 0; i < NumAsientos; ++i) j.CartasMesa[i] = CartaVacia();
    }
    if (j.fase < zanfaro::kFaseBaza) return;
    // Each play frame lists every card of the trick so far: one with no more than a frame
    // already handled is the server repeating a turn left unanswered. It may have crossed
    // the own card on its way, so it neither asks the player again nor reopens the turn.
    const int pares = static_cast<int>(f.pairs.size()) + f.skipped;
    if (pares < tirosVistos) return;
    tirosVistos = pares + 1;
    j.QuienLeTocaTirar = f.next;
    int puesta = -1;
    if (!f.pairs.empty()) {
        const SeatValue& p = f.pairs.back();
        TCarta& hueco = j.PJugador[p.seat]->carta[p.value];
        if (hueco.numero != -1) {
            TirarCarta(p.seat, hueco);
            j.CartasMesa[f.places.back()] = hueco;
            hueco = CartaVacia();
            puesta = p.seat;
        }
    }
    const int yo = j.quenumerosoy;
    bool miTurno = false;
    if (j.QuienLeTocaTirar == yo && yo >= 0) {
        if (j.LetraPartida() == FormatoIndios) {
            YoTiroCarta(373, 364);
        } else {
            j.fase = zanfaro::kFaseTiroPropio;
            miTurno = true;
        }
    }
    if (puesta >= 0) {
        if (j.QuienLeTocaTirar >= 0) j.QuienLeTocaTirar = (j.QuienLeTocaTirar + 1) % NumAsientos;
        if (j.indice < NumAsientos) j.indice += 1;
    }
    if (puesta >= 0 && puesta == yo) {
        if (!DibujarTodaPantalla()) FaltaFichero();
        CopiarAVentana();
        puntero.estaono = puntero.estaba = puntero.cualantes = 0;  // the magnified card is gone
    }
    // Only now does the table count the card this frame placed: the playable cards marked
    // and the one the keyboard would play must follow it.
    if (miTurno) EmpiezaMiTurno();
}

void TZanfaroWindow::YoTiroCarta(int x, int y) {
    TJuego& j = *PJuego;
    const int yo = j.quenumerosoy;
    if (yo < 0) return;
    int hueco = SobreQueCarta(x, y) - 1;
    if (j.indice != 0 && hueco != -1) {
        const int error = j.SePuedeTirarEsa(yo, hueco);
        if (error != TiroValido) {
            // A card against the rules is a notice, not a fault of the program.
            preguntas->Mensaje(MensajesTiro[error], "AVISO", false);
            hueco = -1;
        }
    }
    if (hueco == -1) return;
    if (std::optional<mensaje> f = BuildPlay(yo, hueco)) MandarA(0, *f);
    j.fase = zanfaro::kFaseBaza;
}

void TZanfaroWindow::TirarCarta(int quien, const TCarta& carta) {
    // The magnified card may reach over seat 0's place: put it back first, or the restore
    // would cut a notch into the card played there.
    QuitarLupa();
    const zanfaro::Rect& r = zanfaro::kCartaMesa[quien];
    if (!Dibujar(carta.FicheroCarta, r.x, r.y, r.w, r.h)) FaltaFichero();
    CopiarAVentana();
    if (PJuego->LetraPartida() != FormatoIndios || quien == PJuego->quenumerosoy)
        Sonar("wav4\\ctira.wav", zanfaro::kSincrono, zanfaro::kSonidoCartas);
}

void TZanfaroWindow::PartidaSigte4() {
    if (Iniciador()) MandarA(0, BuildQuienGana());
}

void TZanfaroWindow::ResolverEvGanador(const TrickWinner& g) {
    TJuego& j = *PJuego;
    j.fase = zanfaro::kFaseGanadorBaza;
    if (g.seat >= 0) {
        const int w = g.seat;
        j.elgan = w;
        GuardarUltimaBaza(w);
        const zanfaro::Rect& r = kMarcoGanador[w];
        for (int k = 0; k < 7; ++k) {
            const QColor color(21 * k, int(42.5 * k), 156 + int(16.5 * k));
            DibujarMarco(r.x, r.y, r.w, r.h, 7 - k, color);
            CopiarAVentana();
        }
        Sonar("wav4\\arpegio.wav", zanfaro::kAsincrono, zanfaro::kSonidoBaza);
        TJugador& ganador = *j.PJugador[w];
        if (ganador.hechas == -1) ganador.hechas = 0;
        ganador.hechas += 1;
        DibujaCuadro(w, zanfaro::kCaja);
        Suceso(w, zanfaro::ayudas::LineaBaza(ganador.nombre));
        RefrescarStatus();
    }
    if (g.lastOfDeal) {
        for (auto& s : j.PJugador) {
            if (s->hechas == -1) s->hechas = 0;
            if (s->pedidas == -1) s->pedidas = 0;
        }
        sellosVisibles = true;
        DibujarSellos();
        j.VerGanadores();
        SucesosPuntos();
        CopiarAVentana();
    } else if (j.HacerClick == 0) {
        ClickSeguir();
    } else {
        CopiarAVentana();
    }
}

void TZanfaroWindow::ClickSeguir() {
    if (PJuego->fase != zanfaro::kFaseGanadorBaza || sesion.dadobot != 0) return;
    PJuego->fase = zanfaro::kFaseClicDado;
    dibujo.yapinta = 0;
    MandarA(0, BuildClick());
    sesion.dadobot = 1;
    MostrarReloj();
    CopiarReloj();
    ArmarTimer(zanfaro::kTimerReloj, zanfaro::kMsReloj);
}

void TZanfaroWindow::PartidaSigte5(int quehacemos) {
    TJuego& j = *PJuego;
    PararTimer(zanfaro::kTimerReloj);
    if (quehacemos == 0) {
        j.Baza += 1;
        j.ahoraque = 2;
        j.PrimerTirador = j.QuienLeTocaTirar = j.elgan;
        j.indice = 0;
        if (!DibujarTodaPantalla()) FaltaFichero();
        CopiarAVentana();
        PartidaSigte3();
        return;
    }
    j.fase = zanfaro::kFaseManoAcabada;
    sellosVisibles = false;
    j.repartidor = (j.repartidor + 1) % NumAsientos;
    j.PrimerTirador = j.repartidor;
    ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}

void TZanfaroWindow::Continuar() {
    TJuego& j = *PJuego;
    switch (j.fase) {
        case zanfaro::kFaseRepartidor:
            j.PrimerTirador = j.repartidor;
            PartidaSigte();
            break;
        case zanfaro::kFaseCartas:
            PartidaSigte2();
            break;
        case zanfaro::kFaseBaza:
            PartidaSigte3();
            break;
        case zanfaro::kFaseBazaCompleta:
            PartidaSigte4();
            break;
        case zanfaro::kFaseTrasBaza:
            sesion.dadobot = 0;
            PartidaSigte5(j.ahoraque);
            break;
        case zanfaro::kFaseManoAcabada:
            sesion.dadobot = 0;
            j.PrimerTirador = j.repartidor;
            j.indice = 0;
            DecidirRepartir();
            break;
    }
}

void TZanfaroWindow::ResolverEvFinal(const Scores& puntos) {
    TJuego& j = *PJuego;
    j.fase = zanfaro::kFaseFinJuego;
    const bool cabe = j.num_partida >= 0 && j.num_partida < PartidasMax;
    for (int s = 0; cabe && s < puntos.count; ++s)
        j.PJugador[s]->score[j.num_partida] = puntos.scores[s];
    preguntas->FinDelJuego(j);
    j.esfin = 1;
    if (cabe) j.num_partida += 1;  // readers then use num_partida - 1 as the last row
    update();
}

// The own lines are already in the box; a line from no seat is not shown.
void TZanfaroWindow::ResolverEvChat(const ChatLine& c) {
    if (c.seat >= 0 && c.seat == PJuego->quenumerosoy) return;
    if (c.seat >= 0) Linea(c.text, zanfaro::ayudas::ColorTextoAsiento(c.seat));
    RefrescarStatus();
}
