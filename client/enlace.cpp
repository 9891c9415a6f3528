// The server link: sending and receiving frames, the dispatch by type
// character and the ways the link ends.

#include <QMetaObject>
#include <cstdio>
#include <cstring>

#include "client/disposicion.h"
#include "client/zanfaro4.h"
#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"

using namespace zanfaro::comms;

namespace {

// Moves frames between the game server and the hand flow, one at a time. A read notice runs
// through LeerSocket and EvSockMsg to AtenderServidor, which turns the notice off, takes one
// frame, lets Despachar parse it and call its handler, and arms the notice again. lecturaActiva
// and manejando keep a notice from starting a second frame inside the first. Sends go through
// MandarA; a failed send, a closed connection or a removal by the server ends in ShutError, which
// leaves the marks that stop further reading.
constexpr int kIntentosEnvio = 10;
using zanfaro::kNegro;

}  // namespace

// The result is 0 even when the send fails: callers can tell a broken link only by the state
// ShutError leaves behind.
int TZanfaroWindow::MandarA(int quien, const mensaje& m) {
    if (quien != 0 || !enlace) return 0;
    if (!enlace->Enviar(m, kIntentosEnvio)) ServidorOut();
    return 0;
}

int TZanfaroWindow::MandarTexto(const std::string& texto) {
    return MandarA(0, FrameFromText(texto));
}

void TZanfaroWindow::LeerSocket() {
    // The notification is off while a frame is handled (a modal dialog may be
    // open); whatever arrives meanwhile is read when it is armed again.
    if (lecturaActiva && !manejando) EvSockMsg();
}

void TZanfaroWindow::AvisarLectura() {
    lecturaActiva = true;
    if (enlace) enlace->Notificar(true);
}

int TZanfaroWindow::EvSockMsg() {
    AtenderServidor(false);
    return 1;
}

void TZanfaroWindow::RecibirUltimoMsg() {
    if (enlace) AtenderServidor(true);
}

// A closed connection may still leave whole frames gathered (the server sent
// them and went): they are handled first, one per call, and the end is told
// after them. A piece of a frame waits for the rest.
void TZanfaroWindow::AtenderServidor(bool vacioEsNada) {
    lecturaActiva = false;
    if (!enlace) return ServidorOut();
    enlace->Notificar(false);
    std::optional<mensaje> m = enlace->Siguiente();
    // Siguiente does the receiving that may discover the close, so Cerrado is asked after it.
    if (!m && enlace->Cerrado()) {
        ServidorOut();
        return;
    }
    // While the welcome is awaited a frame is only a signal: its content is not read, and the
    // return skips AvisarLectura, so reading stays off until something arms it again.
    if (m && esperandoBienvenida) return MandarNombre();
    if (m || vacioEsNada) {
        manejando = true;
        Despachar(m ? *m : FrameFromText("YNADAENCOLA#"));
        manejando = false;
    }
    // ShutError leaves both marks set; arming the notice then would wake a link it has just
    // closed.
    if (PJuego->finjuego && PJuego->fase == zanfaro::kFasePresentacion) return;
    AvisarLectura();
}

// A frame whose parse gives nothing is dropped, except after a trick and at the final, where a
// default takes its place so that the game still moves on.
void TZanfaroWindow::Despachar(const mensaje& m) {
    constexpr Reading kCliente = Reading::Tolerant;
    switch (ClassifyServerFrame(m)) {
        case ServerFrameKind::Roster:
            if (const auto r = ParseRoster(m, kCliente)) ResolverEvConex(*r);
            break;
        case ServerFrameKind::NewName:
            if (const auto n = ParseNewName(m, kCliente)) NombreRepetido(*n);
            break;
        case ServerFrameKind::Dealer:
            if (const auto d = ParseDealer(m)) ResolverEvRepartidor(*d);
            break;
        case ServerFrameKind::Deal:
            if (const auto d = ParseDeal(m, PJuego->num_cartas[PJuego->num_partida], kCliente))
                ResolverEvBaraja(*d);
            break;
        case ServerFrameKind::BidEnd:
            if (const auto e = ParseBidEnd(m, kCliente)) FinDePujas(*e);
            break;
        case ServerFrameKind::AuctionWinner:
            if (const auto g = ParseAuctionWinner(m)) ResolverSubastados(*g);
            break;
        case ServerFrameKind::SecondTrump:
            if (const auto p = ParseSecondTrump(m, kCliente)) ResolverTubis(*p);
            break;
        case ServerFrameKind::Bids:
            if (const auto f = ParseBids(m, kCliente)) ResolverEvPedir(*f);
            break;
        case ServerFrameKind::TrickComplete:
            // Continuar chooses its step by the phase, so this leads to PartidaSigte4, where one
            // client asks who won the trick.
            PJuego->fase = zanfaro::kFaseBazaCompleta;
            ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
            break;
        case ServerFrameKind::Plays:
            if (const auto f = ParsePlays(m, kCliente)) ResolverEvCartas(*f);
            break;
        case ServerFrameKind::AfterTrick:
            PJuego->fase = zanfaro::kFaseTrasBaza;
            // 0 makes PartidaSigte5 play another trick and 1 closes the hand; a frame that cannot
            // be read counts as 1.
            PJuego->ahoraque = ParseAfterTrick(m, kCliente).value_or(true) ? 1 : 0;
            ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
            break;
        case ServerFrameKind::TrickWinner:
            if (const auto g = ParseTrickWinner(m, kCliente)) ResolverEvGanador(*g);
            break;
        case ServerFrameKind::Final:
            PJuego->fase = zanfaro::kFaseTrasBaza;
            PararTimer(zanfaro::kTimerReloj);
            // The default has a count of 0: no score is written, yet the end of the game is still
            // shown.
            ResolverEvFinal(ParseFinal(m, kCliente).value_or(Scores{{}, 0}));
            break;
        case ServerFrameKind::Chat:
            if (const auto c = ParseChatRelay(m, kCliente)) ResolverEvChat(*c);
            break;
        case ServerFrameKind::Wait:
            Linea("Partida ya en curso... Esperando a siguientes cartas.", kNegro);
            // Counts as a click already given, so ClickSeguir sends nothing until Continuar clears
            // it.
            sesion.dadobot = 1;
            ArmarTimer(zanfaro::kTimerReloj, zanfaro::kMsReloj);
            RefrescarStatus();
            break;
        case ServerFrameKind::Join:
            // A join without a seat names nobody.
            if (const auto e = ParseJoin(m, kCliente)) JugadorEntra(*e);
            break;
        case ServerFrameKind::Reconnect:
            if (const auto r = ParseReconnect(m, kCliente)) ResolverEvReconectar(*r);
            break;
        case ServerFrameKind::Left:
            if (const auto s = ParseLeft(m)) JugadorSale(*s);
            break;
        case ServerFrameKind::NothingWaiting:
            Linea("No había nada en la cola.", kNegro);
            RefrescarStatus();
            break;
        case ServerFrameKind::Other:
            break;
    }
}

void TZanfaroWindow::JugadorEntra(const Join& e) {
    TJugador& j = *PJuego->PJugador[e.seat];
    j.ordohum = 3;
    std::snprintf(j.nombre, sizeof j.nombre, "%s", e.name.c_str());
    Linea(std::string(j.nombre) + " acaba de entrar en la partida.", kNegro);
    // The seat box shows the new name at once, not at the next redraw.
    if (PJuego->fase >= zanfaro::kFaseRepartidor) DibujaCuadro(e.seat, zanfaro::kCaja);
    RefrescarStatus();
}

void TZanfaroWindow::JugadorSale(int asiento) {
    if (asiento == PJuego->quenumerosoy) {
        ShutError("El servidor te desconectó.");
        return;
    }
    TJugador& j = *PJuego->PJugador[asiento];
    j.ordohum = 2;
    DibujaCuadro(asiento, zanfaro::kFieltro);
    Linea(std::string(j.nombre) + " se desconectó.", kNegro);
    RefrescarStatus();
}

// Picks one client to speak for the table: the lowest seat whose ordohum is 3, provided the
// clients agree on those values. With 2, 3 and 3 in seats 0 to 2, seat 1 gets 1 and seat 2 gets 0;
// once seat 1 leaves and turns to 2, seat 2 takes over.
int TZanfaroWindow::Iniciador() const {
    for (int s = 0; s < NumAsientos; ++s)
        if (PJuego->PJugador[s]->ordohum == 3) return s == PJuego->quenumerosoy ? 1 : 0;
    return 0;
}

void TZanfaroWindow::AskingServer() {
    MandarA(0, BuildDameMsg());
}

void TZanfaroWindow::Desc(int n) {
    if (std::optional<mensaje> m = BuildRemove(n)) MandarA(0, *m);
}

void TZanfaroWindow::Salir() {
    PJuego->fase = zanfaro::kFaseMesaLista;
    // The server is told before terminar is called; on a closed link the send would fail and bring
    // up the error message on the way out.
    if (PJuego->comojuego == 1 && enlace && enlace->Abierto())
        if (std::optional<mensaje> m = BuildRemove(PJuego->quenumerosoy)) MandarA(0, *m);
    PJuego->finjuego = 1;
    entorno.terminar(0);
}

void TZanfaroWindow::ServidorOut() {
    ShutError("El servidor se desconectó.");
}

void TZanfaroWindow::FaltaFichero() {
    ShutError("No se encuentra fichero.");
}

void TZanfaroWindow::ShutError(const char* texto) {
    if (PJuego->finjuego && PJuego->fase == zanfaro::kFasePresentacion) return;  // already ending
    PJuego->fase = zanfaro::kFasePresentacion;
    // The timers stop before the message, since they could fire while it is open and carry the
    // game on behind it.
    PararTimer(zanfaro::kTimerConectando);
    PararTimer(zanfaro::kTimerContinuar);
    PararTimer(zanfaro::kTimerReloj);
    preguntas->Mensaje(texto, "ERROR", true);
    PJuego->finjuego = 1;
    if (enlace) enlace->Cerrar();
    entorno.terminar(0);
}
