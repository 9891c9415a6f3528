// The server link: sending and receiving frames, the dispatch by type
// character and the ways the link ends.

#include <QMetaObject>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <variant>

#include "client/disposicion.h"
#include "client/entorno_cliente.h"
#include "client/flujo_mano.h"
#include "client/sesion.h"
#include "client/ui/fases.h"
#include "client/vista_mesa.h"
#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "comms/server_frame.h"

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

int TSesion::MandarA(int quien, const mensaje& m) {
    if (quien != 0 || !enlace) return 0;
    if (!enlace->Enviar(m, kIntentosEnvio)) ServidorOut();
    return 0;
}

void TSesion::LeerSocket() {
    // The notification is off while a frame is handled (a modal dialog may be
    // open); whatever arrives meanwhile is read when it is armed again.
    if (lecturaActiva && !manejando) EvSockMsg();
}

void TSesion::AvisarLectura() {
    lecturaActiva = true;
    if (enlace) enlace->Notificar(true);
}

int TSesion::EvSockMsg() {
    AtenderServidor(false);
    return 1;
}

void TSesion::RecibirUltimoMsg() {
    if (enlace) AtenderServidor(true);
}

// A closed connection may still leave whole frames gathered (the server sent
// them and went): they are handled first, one per call, and the end is told
// after them. A piece of a frame waits for the rest.
void TSesion::AtenderServidor(bool vacioEsNada) {
    lecturaActiva = false;
    if (!enlace) return ServidorOut();
    enlace->Notificar(false);
    std::optional<mensaje> m = enlace->Siguiente();
    if (!m && enlace->Cerrado()) {
        ServidorOut();
        return;
    }
    if (m && esperandoBienvenida) return MandarNombre();
    if (m || vacioEsNada) {
        manejando = true;
        const int n = j.num_partida;
        const int cartas = n >= 0 && n < int(std::size(j.num_cartas)) ? j.num_cartas[n] : 0;
        Despachar(m ? ReadServerFrame(*m, cartas) : ServerFrame(NothingWaitingFrame{}));
        manejando = false;
    }
    if (j.finjuego && j.fase == zanfaro::kFasePresentacion) return;
    AvisarLectura();
}

namespace {

// Overloaded lambdas as one visitor.
template <class... F>
struct Visitante : F... {
    using F::operator()...;
};
template <class... F>
Visitante(F...) -> Visitante<F...>;

}  // namespace

void TSesion::Despachar(const ServerFrame& trama) {
    std::visit(Visitante{
                   [this](const Roster& r) { ResolverEvConex(r); },
                   [this](const NewNameFrame& n) { NombreRepetido(n.name); },
                   [this](const DealerFrame& d) { flujo.ResolverEvRepartidor(d.seat); },
                   [this](const Deal& d) { flujo.ResolverEvBaraja(d); },
                   [this](const BidEnd& e) { flujo.FinDePujas(e); },
                   [this](const AuctionWinnerFrame& g) { flujo.ResolverSubastados(g.seat); },
                   [this](const SecondTrumpFrame& p) { flujo.ResolverTubis(p.suit); },
                   [this](const BidsFrame& f) { flujo.ResolverEvPedir(f); },
                   [this](const TrickCompleteFrame&) { flujo.BazaCompleta(); },
                   [this](const PlaysFrame& f) { flujo.ResolverEvCartas(f); },
                   [this](const AfterTrickFrame& t) { flujo.TrasBaza(t.dealOver); },
                   [this](const TrickWinner& g) { flujo.ResolverEvGanador(g); },
                   [this](const FinalFrame& f) { flujo.ResolverEvFinal(f); },
                   [this](const ChatLine& c) { flujo.ResolverEvChat(c); },
                   [this](const WaitFrame&) { flujo.EsperarSiguienteMano(); },
                   // A join without a seat names nobody (the frame is not read).
                   [this](const Join& e) { JugadorEntra(e); },
                   [this](const Reconnect& r) { ResolverEvReconectar(r); },
                   [this](const LeftFrame& l) { JugadorSale(l.seat); },
                   [this](const NothingWaitingFrame&) {
                       vista.Linea("No había nada en la cola.", kNegro);
                       vista.RefrescarStatus();
                   },
                   [](const IgnoredFrame&) {},
               },
               trama);
}

void TSesion::JugadorEntra(const Join& e) {
    TJugador& p = *j.PJugador[e.seat];
    p.ordohum = 3;
    std::snprintf(p.nombre, sizeof p.nombre, "%s", e.name.c_str());
    vista.Linea(std::string(p.nombre) + " acaba de entrar en la partida.", kNegro);
    // The seat box shows the new name at once, not at the next redraw.
    if (j.fase >= zanfaro::kFaseRepartidor) vista.DibujaCuadro(e.seat, zanfaro::kCaja);
    vista.RefrescarStatus();
}

void TSesion::JugadorSale(int asiento) {
    if (asiento == j.quenumerosoy) {
        ShutError("El servidor te desconectó.");
        return;
    }
    TJugador& p = *j.PJugador[asiento];
    p.ordohum = 2;
    vista.DibujaCuadro(asiento, zanfaro::kFieltro);
    vista.Linea(std::string(p.nombre) + " se desconectó.", kNegro);
    vista.RefrescarStatus();
}

void TSesion::AskingServer() {
    MandarA(0, BuildDameMsg());
}

void TSesion::Desc(int n) {
    if (std::optional<mensaje> m = BuildRemove(n)) MandarA(0, *m);
}

void TSesion::Salir() {
    j.fase = zanfaro::kFaseMesaLista;
    if (j.comojuego == 1 && enlace && enlace->Abierto())
        if (std::optional<mensaje> m = BuildRemove(j.quenumerosoy)) MandarA(0, *m);
    j.finjuego = 1;
    entorno.terminar(0);
}

void TSesion::ServidorOut() {
    // A while after the final scores the server closes every connection: the game is over
    // and kept, so the table stays for the player to look at, with no error to read.
    if (j.esfin) {
        if (enlace) enlace->Cerrar();
        return;
    }
    ShutError("El servidor se desconectó.");
}

void TSesion::FaltaFichero() {
    ShutError(kTextoFaltaFichero);
}

void TSesion::SinLeer(const std::function<void()>& trabajo) {
    const bool antes = manejando;
    manejando = true;
    trabajo();
    manejando = antes;
    if (!manejando && lecturaActiva) AvisarLectura();
}

void TSesion::Cerrar() {
    // Closing the window while it connects cancels the attempt, and says so.
    if (relojes.TimerActivo(zanfaro::kTimerConectando) && !j.finjuego) {
        ShutError("Cancelado por el usuario.");
        return;
    }
    j.finjuego = 1;
    if (enlace) enlace->Cerrar();
    entorno.terminar(0);
}

void TSesion::ShutError(const char* texto) {
    if (j.finjuego && j.fase == zanfaro::kFasePresentacion) return;  // already ending
    j.fase = zanfaro::kFasePresentacion;
    relojes.PararTimer(zanfaro::kTimerConectando);
    relojes.PararTimer(zanfaro::kTimerContinuar);
    relojes.PararTimer(zanfaro::kTimerReloj);
    preguntas.Mensaje(texto, "ERROR", true);
    j.finjuego = 1;
    if (enlace) enlace->Cerrar();
    entorno.terminar(0);
}
