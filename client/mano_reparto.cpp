// The deal: who deals, the hands and the trump card.

#include "client/zanfaro4.h"
#include "comms/client_frames.h"
#include "comms/server_frames.h"

using namespace zanfaro::comms;

void TZanfaroWindow::DecidirRepartir() {
    PJuego->fase = zanfaro::kFaseRepartidor;
    MandarA(0, BuildQuien());
}

// A dealer that is no seat never gets here (the frame is not read): every
// later "dealer + 1" would then name no seat either.
void TZanfaroWindow::ResolverEvRepartidor(int repartidor) {
    if (PJuego->fase != zanfaro::kFaseRepartidor) return;
    PJuego->repartidor = repartidor;
    ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}

void TZanfaroWindow::PartidaSigte() {
    if (PJuego->num_partida + 1 >= PartidasMax) return;  // the score rows are full
    PJuego->num_partida += 1;
    PJuego->Resetear();
    dibujo.yatipopartida = 1;
    if (!DibujarTodaPantalla()) FaltaFichero();
    CopiarAVentana();
    PJuego->fase = zanfaro::kFaseCartas;
    puja.tempranas.clear();
    Repartir();
}

void TZanfaroWindow::Repartir() {
    const int j = (PJuego->repartidor + 1) % NumAsientos;
    PJuego->QuienLeTocaTirar = PJuego->PrimerTirador = j;
    MandarA(0, BuildCartas());
}

void TZanfaroWindow::ResolverEvBaraja(const Deal& d) {
    // A card the frame damaged makes no card: the slot (or the trump) is then
    // shown as the back and never matches a rule.
    auto carta = [](const FrameCard& c) {
        return c.numero < 0 ? CartaVacia() : HacerCarta(c.numero, c.palo);
    };
    PJuego->CartaPinta = carta(d.trump);
    for (int s = 0; s < NumAsientos; ++s)
        for (int k = 0; k < d.cardsEach; ++k) PJuego->PJugador[s]->carta[k] = carta(d.hands[s][k]);
    ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}
