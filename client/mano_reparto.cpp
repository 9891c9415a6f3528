// The deal: who deals, the hands and the trump card.

#include "client/zanfaro4.h"
#include "comms/client_frames.h"
#include "comms/frame_text.h"

using namespace zanfaro::comms;

void TZanfaroWindow::DecidirRepartir() {
    PJuego->fase = 13;
    MandarA(0, BuildQuien());
}

void TZanfaroWindow::ResolverEvRepartidor(const mensaje& m) {
    const char* c = m.contenido;
    if (c[0] != '3' || c[1] != 'R' || c[2] != '=' || c[4] != '#' || PJuego->fase != 13) return;
    const std::optional<int> d = SeatDigit(c[3]);
    // A dealer that is no seat is not stored: every later "dealer + 1" would
    // then name no seat either.
    if (!d) return;
    PJuego->repartidor = *d;
    ArmarTimer(52, 250);
}

void TZanfaroWindow::PartidaSigte() {
    if (PJuego->num_partida + 1 >= PartidasMax) return;  // the score rows are full
    PJuego->num_partida += 1;
    PJuego->Resetear();
    yatipopartida = 1;
    DibujarTodaPantalla();
    CopiarAVentana();
    PJuego->fase = 14;
    Repartir();
}

void TZanfaroWindow::Repartir() {
    const int j = (PJuego->repartidor + 1) % 5;
    PJuego->QuienLeTocaTirar = PJuego->PrimerTirador = j;
    MandarA(0, BuildCartas());
}

void TZanfaroWindow::ResolverEvBaraja(const mensaje& m) {
    const int nc = PJuego->num_cartas[PJuego->num_partida];
    if (nc < 1 || nc > 8) return;
    const char* c = m.contenido;
    // A value or suit digit out of range makes no card: the slot (or the trump)
    // is then shown as the back and never matches a rule.
    auto carta = [&](int pos) {
        const std::optional<int> v = DigitIn(c[pos], 0, 9);
        const std::optional<int> p = DigitIn(c[pos + 1], 0, 3);
        if (!v || !p) return CartaVacia();
        return HacerCarta(*v, *p);
    };
    PJuego->CartaPinta = carta(3 + 10 * nc);
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < nc; ++k) PJuego->PJugador[s]->carta[k] = carta(2 + 2 * nc * s + 2 * k);
    ArmarTimer(52, 250);
}
