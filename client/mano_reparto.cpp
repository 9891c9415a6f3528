// The deal: who deals, the hands and the trump card; the steps by phase.

#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "client/flujo_mano.h"
#include "client/ui/fases.h"
#include "comms/client_frames.h"

using namespace zanfaro::comms;

bool EsIniciador(const TJuego& j) {
    for (int s = 0; s < NumAsientos; ++s)
        if (j.PJugador[s]->ordohum == 3) return s == j.quenumerosoy;
    return false;
}

TFlujoMano::TFlujoMano(TJuego& juego, TVistaMano& v, TEnlaceMano& e, TRelojes& r, TPreguntas& p)
    : j(juego), vista(v), enlace(e), relojes(r), preguntas(p) {}

void TFlujoMano::Mostrar(bool dibujado) {
    if (!dibujado) enlace.Fatal(kTextoFaltaFichero);
    vista.CopiarAVentana();
}

void TFlujoMano::Continuar() {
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
            dadobot = 0;
            PartidaSigte5(j.ahoraque);
            break;
        case zanfaro::kFaseManoAcabada:
            dadobot = 0;
            j.PrimerTirador = j.repartidor;
            j.indice = 0;
            DecidirRepartir();
            break;
    }
}

void TFlujoMano::DecidirRepartir() {
    j.fase = zanfaro::kFaseRepartidor;
    enlace.Mandar(BuildQuien());
}

// A dealer that is no seat never gets here (the frame is not read): every
// later "dealer + 1" would then name no seat either.
void TFlujoMano::ResolverEvRepartidor(int repartidor) {
    if (j.fase != zanfaro::kFaseRepartidor) return;
    j.repartidor = repartidor;
    relojes.ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}

void TFlujoMano::PartidaSigte() {
    if (j.num_partida + 1 >= PartidasMax) return;  // the score rows are full
    j.num_partida += 1;
    j.Resetear();
    vista.NuevaMano();
    Mostrar(vista.DibujarTodaPantalla());
    j.fase = zanfaro::kFaseCartas;
    puja.tempranas.clear();
    Repartir();
}

void TFlujoMano::Repartir() {
    const int s = (j.repartidor + 1) % NumAsientos;
    j.QuienLeTocaTirar = j.PrimerTirador = s;
    enlace.Mandar(BuildCartas());
}

void TFlujoMano::ResolverEvBaraja(const Deal& d) {
    // A card the frame damaged makes no card: the slot (or the trump) is then
    // shown as the back and never matches a rule.
    auto carta = [](const FrameCard& c) {
        return c.numero < 0 ? CartaVacia() : HacerCarta(c.numero, c.palo);
    };
    j.CartaPinta = carta(d.trump);
    for (int s = 0; s < NumAsientos; ++s)
        for (int k = 0; k < d.cardsEach; ++k) j.PJugador[s]->carta[k] = carta(d.hands[s][k]);
    Avisar([&](TObservadorMano& o) { o.ManoRepartida(j); });
    relojes.ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
}

void TFlujoMano::ResolverEvReconectar(const Reconnect& r) {
    j.num_partida = r.dealNumber - 1;
    j.ultimaPuntuada = j.num_partida;
    for (int s = 0; s < r.count; ++s) j.PJugador[s]->score[j.num_partida] = r.scores[s];
    j.fase = zanfaro::kFaseManoAcabada;
    relojes.ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
    relojes.PararTimer(zanfaro::kTimerReloj);
}

void TFlujoMano::EsperarSiguienteMano() {
    vista.Linea("Partida ya en curso... Esperando a siguientes cartas.", zanfaro::kNegro);
    dadobot = 1;
    relojes.ArmarTimer(zanfaro::kTimerReloj, zanfaro::kMsReloj);
    vista.RefrescarStatus();
}

// The own lines are already in the box; a line from no seat is not shown.
void TFlujoMano::ResolverEvChat(const ChatLine& c) {
    if (c.seat >= 0 && c.seat == j.quenumerosoy) return;
    if (c.seat >= 0) vista.Linea(c.text, zanfaro::ayudas::ColorTextoAsiento(c.seat));
    vista.RefrescarStatus();
}
