// Card play and tricks, the step after each trick and the end of the game.

#include "client/flujo_mano.h"
#include "client/ui/fases.h"
#include "comms/client_frames.h"

using namespace zanfaro::comms;

void TFlujoMano::PartidaSigte3() {
    j.fase = zanfaro::kFaseBaza;
    j.indice = 0;
    tirosVistos = 0;
    for (int i = 0; i < NumAsientos; ++i) j.CartasMesa[i] = CartaVacia();
    enlace.Mandar(BuildTirarCartas());
    vista.MostrarPintados();
    vista.MostrarTipoPartida();
    vista.CopiarAVentana();
}

void TFlujoMano::ResolverEvCartas(const TurnFrame& f) {
    if (j.indice == 0) {
        j.QuienLeTocaTirar = j.PrimerTirador;
        for (int i = 0; i < NumAsientos; ++i) j.CartasMesa[i] = CartaVacia();
    }
    if (j.fase < zanfaro::kFaseBaza) return;
    // Each play frame lists every card of the trick so far: one with no more than a frame
    // already handled is the server repeating a turn left unanswered. It may have crossed
    // the own card on its way, so it neither asks the player again nor reopens the turn.
    const int pares = static_cast<int>(f.pairs.size());
    if (pares < tirosVistos) return;
    tirosVistos = pares + 1;
    j.QuienLeTocaTirar = f.next;
    int puesta = -1;
    if (!f.pairs.empty()) {
        const SeatValue& p = f.pairs.back();
        TCarta& hueco = j.PJugador[p.seat]->carta[p.value];
        if (hueco.numero != -1) {
            Avisar([&](TObservadorMano& o) { o.Carta(j, p.seat, hueco); });
            if (!vista.TirarCarta(p.seat, hueco)) enlace.Fatal(kTextoFaltaFichero);
            j.CartasMesa[f.places.back()] = hueco;
            hueco = CartaVacia();
            puesta = p.seat;
        }
    }
    const int yo = j.quenumerosoy;
    bool miTurno = false;
    if (j.QuienLeTocaTirar == yo && yo >= 0) {
        if (j.LetraPartida() == FormatoIndios) {
            // The one card is played without asking: it is the one the player cannot see.
            YoTiroCarta(j.PJugador[yo]->carta[0].numero != -1 ? 0 : -1);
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
        Mostrar(vista.DibujarTodaPantalla());
        vista.OlvidarLupa();  // the magnified card is gone
    }
    // Only now does the table count the card this frame placed: the playable cards marked
    // and the one the keyboard would play must follow it.
    if (miTurno) vista.EmpiezaMiTurno();
}

void TFlujoMano::YoTiroCarta(int hueco) {
    const int yo = j.quenumerosoy;
    if (yo < 0) return;
    if (j.indice != 0 && hueco != -1) {
        const int error = j.SePuedeTirarEsa(yo, hueco);
        if (error != TiroValido) {
            // A card against the rules is a notice, not a fault of the program.
            preguntas.Mensaje(MensajesTiro[error], "AVISO", false);
            hueco = -1;
        }
    }
    if (hueco == -1) return;
    if (std::optional<mensaje> f = BuildPlay(yo, hueco)) enlace.Mandar(*f);
    j.fase = zanfaro::kFaseBaza;
}

void TFlujoMano::BazaCompleta() {
    j.fase = zanfaro::kFaseBazaCompleta;
    relojes.ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}

void TFlujoMano::PartidaSigte4() {
    if (EsIniciador(j)) enlace.Mandar(BuildQuienGana());
}

void TFlujoMano::ResolverEvGanador(const TrickWinner& g) {
    j.fase = zanfaro::kFaseGanadorBaza;
    if (g.seat >= 0) {
        const int w = g.seat;
        j.elgan = w;
        vista.GuardarUltimaBaza(w);
        vista.MarcarGanador(w);
        TJugador& ganador = *j.PJugador[w];
        if (ganador.hechas == -1) ganador.hechas = 0;
        ganador.hechas += 1;
        Avisar([&](TObservadorMano& o) { o.Baza(j, w); });
        vista.BazaGanada(w);
    }
    if (g.lastOfDeal) {
        for (auto& s : j.PJugador) {
            if (s->hechas == -1) s->hechas = 0;
            if (s->pedidas == -1) s->pedidas = 0;
        }
        vista.Sellos(true);
        j.VerGanadores();
        Avisar([&](TObservadorMano& o) { o.ManoAcabada(j); });
        vista.SucesosPuntos();
        vista.AvisoSeguir(true);  // after the last trick the player always clicks
        vista.CopiarAVentana();
    } else if (j.HacerClick == 0) {
        // The trick stays in sight a moment, then the game goes on by itself.
        vista.CopiarAVentana();
        relojes.ArmarTimer(zanfaro::kTimerSeguir, zanfaro::kMsSeguirSolo);
    } else {
        vista.AvisoSeguir(true);
        vista.CopiarAVentana();
    }
}

void TFlujoMano::ClickSeguir() {
    if (j.fase != zanfaro::kFaseGanadorBaza || dadobot != 0) return;
    relojes.PararTimer(zanfaro::kTimerSeguir);
    j.fase = zanfaro::kFaseClicDado;
    vista.AvisoSeguir(false);
    vista.OcultarPinta();
    enlace.Mandar(BuildClick());
    dadobot = 1;
    vista.GirarReloj();
    relojes.ArmarTimer(zanfaro::kTimerReloj, zanfaro::kMsReloj);
}

void TFlujoMano::TrasBaza(bool manoAcabada) {
    j.fase = zanfaro::kFaseTrasBaza;
    j.ahoraque = manoAcabada ? 1 : 0;
    relojes.ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}

void TFlujoMano::PartidaSigte5(int quehacemos) {
    relojes.PararTimer(zanfaro::kTimerReloj);
    if (quehacemos == 0) {
        vista.RecogerBaza(j.elgan);
        j.Baza += 1;
        j.ahoraque = 2;
        j.PrimerTirador = j.QuienLeTocaTirar = j.elgan;
        j.indice = 0;
        Mostrar(vista.DibujarTodaPantalla());
        PartidaSigte3();
        return;
    }
    j.fase = zanfaro::kFaseManoAcabada;
    vista.Sellos(false);
    j.repartidor = (j.repartidor + 1) % NumAsientos;
    j.PrimerTirador = j.repartidor;
    relojes.ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}

void TFlujoMano::ResolverEvFinal(const Scores& puntos) {
    relojes.PararTimer(zanfaro::kTimerReloj);
    j.fase = zanfaro::kFaseFinJuego;
    const bool cabe = j.num_partida >= 0 && j.num_partida < PartidasMax;
    for (int s = 0; cabe && s < puntos.count; ++s)
        j.PJugador[s]->score[j.num_partida] = puntos.scores[s];
    if (cabe) Avisar([&](TObservadorMano& o) { o.PartidaAcabada(j); });
    // The game goes into the notebook before anything is shown: a program closed or killed
    // at the result keeps it. The notebook reads the ended state; the result dialog reads
    // the final row at num_partida itself, so the state goes back for it.
    if (alAcabarPartida) {
        j.esfin = 1;
        if (cabe) j.num_partida += 1;
        alAcabarPartida();
        if (cabe) j.num_partida -= 1;
        j.esfin = 0;
    }
    const FinElegido eleccion = preguntas.FinDelJuego(j, ofrecerOtraPartida);
    j.esfin = 1;
    if (cabe) j.num_partida += 1;  // readers then use num_partida - 1 as the last row
    vista.Actualizar();
    if (trasFinDelJuego) trasFinDelJuego(eleccion);
}
