// The watch over a stalled table: the seat in turn gets its turn frame again
// every few seconds, and a person silent for too long has its steps taken
// by the computer until its next frame.
#include <algorithm>

#include "server/mesa.h"
#include "server/registro.h"

namespace zanfaro::server {

Mesa::Espera Mesa::EsperaActual() const {
    Espera e;
    e.etapa = etapa_;
    e.mano = juego_.num_partida;
    e.baza = juego_.Baza;
    e.fase = fasePuja_;
    e.turno = turno_;
    e.pares = static_cast<int>(pares_.size());
    for (const Asiento& a : asientos_) e.pidieron += a.pidio;
    e.pedir = pedirRecibido_;
    return e;
}

// Called after every event: the watch starts again whenever what the table
// waits for has changed. One timer at most is live, whatever the pace; one
// set again sooner leaves the older to fire for nothing.
void Mesa::Vigilar() {
    const Espera e = EsperaActual();
    if (e == espera_) return;
    espera_ = e;
    esperaDesde_ = temporizador_.Ahora();
    reenvios_ = 0;
    if (etapa_ == Etapa::Reunion || etapa_ == Etapa::Fin) return;
    const auto plazo = TurnoPorRepetir() >= 0
                           ? std::min(config_.plazoReenvio, config_.plazoSilencio)
                           : config_.plazoSilencio;
    // A watch already due sooner stays; one due later (set while no turn
    // frame was to be repeated) gives way to this one.
    if (vigiaArmada_ && vigiaPara_ <= esperaDesde_ + plazo) return;
    ArmarVigia(plazo);
}

void Mesa::ArmarVigia(std::chrono::milliseconds plazo) {
    vigiaArmada_ = true;
    vigiaPara_ = temporizador_.Ahora() + plazo;
    const std::uint64_t vez = ++vigiaVez_;
    temporizador_.Programar(plazo, [this, vez] {
        if (vez == vigiaVez_) Vigia();
    });
}

// The seat whose turn frame the watch repeats: a person in turn to bid or
// play, or to choose trumps; -1 when the table waits for no such frame's answer
// (then the watch wakes only for the silence time).
int Mesa::TurnoPorRepetir() const {
    int s = -1;
    if (etapa_ == Etapa::Pujando || etapa_ == Etapa::Jugando) s = turno_;
    if (etapa_ == Etapa::EsperaPalo) s = juego_.ganadorentubi;
    return Esperado(s) ? s : -1;
}

void Mesa::Vigia() {
    vigiaArmada_ = false;
    if (etapa_ == Etapa::Reunion || etapa_ == Etapa::Fin) return;
    using std::chrono::milliseconds;
    const auto pasado =
        std::chrono::duration_cast<milliseconds>(temporizador_.Ahora() - esperaDesde_);
    // Again at every interval: the client may have dropped a copy too.
    const bool repetir = TurnoPorRepetir() >= 0;
    if (repetir && pasado >= config_.plazoReenvio * (reenvios_ + 1)) {
        reenvios_ = static_cast<int>(pasado / config_.plazoReenvio);
        ReenviarTurno();
    }
    milliseconds resta = config_.plazoSilencio - pasado;
    if (pasado >= config_.plazoSilencio) {
        Callar();
        Avanzar();  // restarts the watch when a step was taken
        if (vigiaArmada_) return;
        resta = config_.plazoSilencio;  // nobody was kept waiting: look again later
    }
    if (repetir) resta = std::min(resta, config_.plazoReenvio * (reenvios_ + 1) - pasado);
    ArmarVigia(std::max(resta, milliseconds(1)));
}

// The bid or play frame that named the seat in turn, or the auction's result
// for its winner; the seat's answer to the copy counts once like any other.
void Mesa::ReenviarTurno() {
    const int s = TurnoPorRepetir();
    if (s < 0) return;
    const std::optional<mensaje> m =
        etapa_ == Etapa::EsperaPalo ? comms::BuildAuctionWinner(s) : ultimaTurno_;
    Registrar("asiento %d: sin respuesta; se le repite su turno", s);
    Enviar(s, m);
}

// The persons the table waits for are marked silent, provided someone else is
// kept waiting by them: a lone player who stops to think stalls nobody.
void Mesa::Callar() {
    std::array<bool, comms::kSeats> esperados{};
    const auto marcar = [&](int s) {
        if (Esperado(s)) esperados[s] = true;
    };
    switch (etapa_) {
        case Etapa::EsperaQuien:
        case Etapa::EsperaCartas:
        case Etapa::EsperaTirar:
            for (int s = 0; s < comms::kSeats; ++s)
                if (!asientos_[s].pidio) marcar(s);
            break;
        case Etapa::EsperaPedir:
            if (!pedirRecibido_) marcar(Iniciador());
            break;
        case Etapa::EsperaQuienGana:
            marcar(Iniciador());
            break;
        case Etapa::Pujando:
        case Etapa::Jugando:
            marcar(turno_);
            break;
        case Etapa::EsperaPalo:
            marcar(juego_.ganadorentubi);
            break;
        case Etapa::Reunion:
        case Etapa::Fin:
            break;
    }
    bool otros = false;
    for (int s = 0; s < comms::kSeats; ++s)
        otros = otros || (Esperado(s) && !esperados[s]) || asientos_[s].entrante;
    if (!otros) return;
    for (int s = 0; s < comms::kSeats; ++s) {
        if (!esperados[s]) continue;
        Asiento& a = asientos_[s];
        a.callado = true;
        ++a.silencios;
        Registrar("asiento %d: %s no responde; juega el ordenador", s, a.nombre.c_str());
        ATodosYEntrantes(comms::BuildChatRelay(s, a.nombre + " no responde"));
    }
}

}  // namespace zanfaro::server
