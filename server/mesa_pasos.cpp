// The steps of a game: deal, bidding, tricks and the end, in the order of
// the clients' hand flow.
#include <algorithm>
#include <cassert>

#include "engine/estrategia.h"
#include "server/mesa.h"
#include "server/registro.h"

namespace zanfaro::server {
namespace {

// fasePuja_ goes back to this value in PasoCartas, so it covers the single bidding of an ordinary
// deal as well as the blind bidding that opens an auction deal. AplicarPalo moves it on to
// kSegundaFase.
constexpr int kFaseUnica = 0;
constexpr int kSegundaFase = 1;

// Under both letters the first bids are made before trumps are chosen. They part in AplicarPalo:
// FormatoSubasta goes straight on to the tricks, the other one bids again.
bool EsSubasta(char letra) {
    return letra == FormatoSubasta || letra == FormatoSubastaDoble;
}

}  // namespace

// Runs every step that needs nobody's answer (computer seats, steps every
// person has asked for) in a loop rather than by recursion: a table whose
// persons have all gone plays the rest of the game here in one go.
void Mesa::Avanzar() {
    // A step that calls back into Avanzar returns here, and the loop already running picks up the
    // new stage on its next pass.
    if (avanzando_ || detenida_) return;
    avanzando_ = true;
    while (PasoAutomatico()) {
    }
    avanzando_ = false;
    // The watch is set once the loop has settled, so it measures the step the table really waits
    // at and not one passed on the way.
    Vigilar();
}

bool Mesa::PasoAutomatico() {
    // Saved moves come before any seat is asked, even a computer's. When Forzar drops a move that
    // does not fit, it returns false and this same pass goes on to ask the seat.
    if (Forzar()) return true;
    switch (etapa_) {
        case Etapa::EsperaQuien:
            if (!TodosPidieron()) return false;
            PasoQuien();
            return true;
        case Etapa::EsperaCartas:
            if (!TodosPidieron()) return false;
            PasoCartas();
            return true;
        case Etapa::EsperaTirar:
            if (!TodosPidieron()) return false;
            PasoTirar();
            return true;
        case Etapa::EsperaPedir:
            // With pedirRecibido_ set the bid delay is already running, and standing in again
            // would program a second start. With no person seated Iniciador() is -1, which
            // Esperado refuses, so the table goes on.
            if (pedirRecibido_ || Esperado(Iniciador())) return false;
            RecibirPedir(true);
            return true;
        case Etapa::Pujando: {
            const auto puja = Juega(turno_).Puja(juego_, turno_, Peticion(turno_));
            if (!puja) return false;
            const int n = juego_.num_cartas[juego_.num_partida];
            const PeticionPuja p = Peticion(turno_);
            // The answer is not taken as it comes: a fixed bid replaces it, and otherwise
            // PujaPermitidaCercana fits it to the cards of the deal, the total so far and the
            // bidding order.
            AplicarPuja(turno_,
                        p.fija ? *p.fija : PujaPermitidaCercana(*puja, n, p.total, p.orden));
            return true;
        }
        case Etapa::EsperaPalo: {
            const auto palo = Juega(juego_.ganadorentubi).Palo(juego_, juego_.ganadorentubi);
            if (!palo) return false;
            // An answer out of range still gives a suit: -1 becomes 0.
            AplicarPalo(std::clamp(*palo, 0, NumPalos - 1));
            return true;
        }
        case Etapa::Jugando: {
            auto hueco = Juega(turno_).Carta(juego_, turno_);
            if (!hueco) return false;
            if (!juego_.PuedeTirar(turno_, *hueco)) {
                Registrar("asiento %d: carta del ordenador no valida (%d)", turno_, *hueco);
                // The loop does not stop at the first match, so the highest playable slot is
                // taken: with 2 and 5 playable, 5 is played.
                for (int h = 0; h < HuecosMano; ++h)
                    if (juego_.PuedeTirar(turno_, h)) hueco = h;
            }
            AplicarCarta(turno_, *hueco);
            return true;
        }
        case Etapa::EsperaQuienGana:
            if (Esperado(Iniciador())) return false;
            PasoQuienGana();
            return true;
        case Etapa::Reunion:
        case Etapa::Fin:
            return false;
    }
    return false;
}

// Computer and silent seats hold nothing up, so with no person left to wait for this is true at
// once.
bool Mesa::TodosPidieron() const {
    for (int s = 0; s < comms::kSeats; ++s)
        if (Esperado(s) && !asientos_[s].pidio) return false;
    return true;
}

// A person the table waits for: seated, and not silent too long.
bool Mesa::Esperado(int s) const {
    if (s < 0) return false;
    const Asiento& a = asientos_[s];
    return a.p && a.p->EsPersona() && !a.callado;
}

// A silent person keeps its seat and its Participante; just the answers come from suplente_.
// Otherwise p must not be null, which holds once the gathering is over.
Participante& Mesa::Juega(int s) {
    return asientos_[s].callado ? suplente_ : *asientos_[s].p;
}

// A client waiting for the next deal counts too, although a computer may still be playing its
// seat.
bool Mesa::PartidaConPersonas() const {
    if (etapa_ == Etapa::Reunion || etapa_ == Etapa::Fin) return false;
    for (const Asiento& a : asientos_)
        if ((a.p && a.p->EsPersona()) || a.entrante) return true;
    return false;
}

int Mesa::QuienSigue() const {
    switch (etapa_) {
        case Etapa::Pujando:
        case Etapa::Jugando:
            return turno_;
        case Etapa::EsperaPalo:
            return juego_.ganadorentubi;
        case Etapa::EsperaPedir:
        case Etapa::EsperaQuienGana:
            return Iniciador();
        default:
            return -1;
    }
}

// The lowest seat with a person, silent or not, worked out afresh on each call so that the role
// passes on when that person leaves. Callers that must not wait for a silent one combine it with
// Esperado.
int Mesa::Iniciador() const {
    for (int s = 0; s < comms::kSeats; ++s)
        if (asientos_[s].p && asientos_[s].p->EsPersona()) return s;
    return -1;
}

// A step every person asks for is taken: the silent seats that did not ask
// keep which step went on without them, so that their late request for it
// counts as an answer.
void Mesa::CerrarPeticiones() {
    // Must run before etapa_ changes, because saltado records the stage being left. Clearing pidio
    // keeps a request for this step from counting for the next.
    for (Asiento& a : asientos_) {
        if (a.callado && !a.pidio) a.saltado = {etapa_, esperaDesde_};
        a.pidio = false;
    }
}

void Mesa::PasoQuien() {
    CerrarPeticiones();
    if (juego_.num_partida >= juego_.UltimaPartida()) {
        std::array<int, comms::kSeats> puntos{};
        for (int s = 0; s < comms::kSeats; ++s)
            puntos[s] = juego_.PJugador[s]->score[juego_.num_partida];
        ATodosYEntrantes(comms::BuildFinal(puntos));
        etapa_ = Etapa::Fin;
        Registrar("fin de la partida: %d %d %d %d %d", puntos[0], puntos[1], puntos[2], puntos[3],
                  puntos[4]);
        if (config_.observador) config_.observador->PartidaTerminada(*this);
        return;
    }
    // Chosen before num_partida goes up, since 0 is what marks the first deal, and before
    // Repartir, which works out the first player from it when dealing saved cards. After dealer 4
    // comes (4 + 1) % 5 = 0.
    juego_.repartidor = juego_.num_partida == 0 ? static_cast<int>(primerRepartidor_)
                                                : (juego_.repartidor + 1) % NumAsientos;
    ++juego_.num_partida;
    juego_.Resetear();
    juego_.fasetubi = 0;
    juego_.ganadorentubi = -1;
    Repartir();
    assert(juego_.CartasCuadran());
    ATodos(comms::BuildDealer(juego_.repartidor));
    etapa_ = Etapa::EsperaCartas;
    Registrar("mano %d (%c): reparte %d", juego_.num_partida, juego_.LetraPartida(),
              juego_.repartidor);
    // Told after the stage has changed: in EsperaQuien, Foto would describe the deal after this
    // one, undealt.
    if (config_.observador) config_.observador->ManoRepartida(*this);
}

void Mesa::PasoCartas() {
    CerrarPeticiones();
    comms::Deal d;
    d.cardsEach = juego_.num_cartas[juego_.num_partida];
    // Hands go out in slot order because the play frames name a slot and not a card. The cards
    // must fill the first cardsEach slots.
    for (int s = 0; s < comms::kSeats; ++s)
        for (int k = 0; k < d.cardsEach; ++k)
            d.hands[s].push_back(
                {juego_.PJugador[s]->carta[k].numero, juego_.PJugador[s]->carta[k].palo});
    d.trump = {juego_.CartaPinta.numero, juego_.CartaPinta.palo};
    ATodos(comms::BuildDeal(d));
    fasePuja_ = kFaseUnica;
    pedirRecibido_ = false;
    // A bid start still pending from an earlier step finds another number when it fires and does
    // nothing.
    ++generacion_;
    etapa_ = Etapa::EsperaPedir;
    pedirDesde_ = temporizador_.Ahora();
}

// The bids start the bid delay after the initiator's "5PEDIR#". Standing in
// for it, the table first waits as long as its client would have before
// asking, from the frame that led to the request: the others' clients are
// not in the bidding before that, and would drop the bid frames.
void Mesa::RecibirPedir(bool suplente) {
    pedirRecibido_ = true;
    if (Iniciador() == -1) {
        EmpezarPujas();
        return;
    }
    auto retardo = config_.retardoPuja;
    if (suplente) {
        const auto pasado = std::chrono::duration_cast<std::chrono::milliseconds>(
            temporizador_.Ahora() - pedirDesde_);
        // With the default 200 ms delay, standing in 100 ms after the deal frame waits 200 + (250
        // - 100) = 350 ms; from 250 ms on it waits just the 200.
        retardo += std::max(kPasoCliente - pasado, std::chrono::milliseconds(0));
    }
    if (retardo.count() <= 0) {
        EmpezarPujas();
        return;
    }
    const std::uint64_t gen = generacion_;
    temporizador_.Programar(retardo, [this, gen] {
        // The timer cannot be relied on to match the present step, so both the number and the
        // stage are checked. Avanzar follows because this runs outside its loop, and a computer
        // may be first to bid.
        if (gen != generacion_ || etapa_ != Etapa::EsperaPedir) return;
        EmpezarPujas();
        Avanzar();
    });
}

void Mesa::EmpezarPujas() {
    ++generacion_;
    etapa_ = Etapa::Pujando;
    pares_.clear();
    totalFase_ = 0;
    // The order runs on through both phases, 0 to 4 and then 5 to 9, while the total starts again
    // from 0.
    ordenPuja_ = fasePuja_ == kFaseUnica ? 0 : NumAsientos;
    turno_ = juego_.PrimerTirador;
    ultimaTurno_ = comms::BuildBids(Anunciado(turno_), pares_);
    ATodos(ultimaTurno_);
}

PeticionPuja Mesa::Peticion(int s) const {
    PeticionPuja p;
    // In the blind phase the suit is given as -1, since the card in CartaPinta is not yet the
    // trump the winner will choose.
    const bool ciega = EsSubasta(juego_.LetraPartida()) && fasePuja_ == kFaseUnica;
    p.palo = ciega ? -1 : juego_.CartaPinta.palo;
    p.total = totalFase_;
    p.orden = ordenPuja_;
    // The auction winner is held to its first bid: if it won with 3, then 3 is the one valid bid
    // here, whatever the total.
    if (fasePuja_ == kSegundaFase && s == juego_.ganadorentubi) p.fija = pujaInicial_[s];
    return p;
}

bool Mesa::PujaValida(int s, int puja) const {
    const PeticionPuja p = Peticion(s);
    if (p.fija) return puja == *p.fija;
    return PujaPermitida(puja, juego_.num_cartas[juego_.num_partida], p.total, p.orden);
}

// The bid must already be valid. The second phase overwrites pedidas, so the first bid is kept
// apart in pujaInicial_ for Peticion to fix the winner's.
void Mesa::AplicarPuja(int s, int puja) {
    juego_.PJugador[s]->pedidas = puja;
    Anotar({JugadaGuardada::Tipo::Puja, s, puja, {}});
    if (fasePuja_ == kFaseUnica) pujaInicial_[s] = puja;
    pares_.push_back({s, puja});
    totalFase_ += puja;
    ++ordenPuja_;
    const bool ultima = pares_.size() == static_cast<std::size_t>(NumAsientos);
    // After the fifth bid the frame names no seat. It goes out before FinPujas, so clients see the
    // last bid ahead of the frame that closes the phase.
    turno_ = ultima ? -1 : (s + 1) % NumAsientos;
    ultimaTurno_ = comms::BuildBids(Anunciado(turno_), pares_);
    ATodos(ultimaTurno_);
    if (ultima) FinPujas();
}

void Mesa::FinPujas() {
    if (EsSubasta(juego_.LetraPartida()) && fasePuja_ == kFaseUnica) {
        juego_.ganadorentubi = GanadorSubasta(juego_);
        // A trump chosen already is not asked again: its person would get the suit dialog.
        const Asiento& g = asientos_[juego_.ganadorentubi];
        const bool yaElegido = !forzadas_.empty() &&
                               forzadas_.front().tipo == JugadaGuardada::Tipo::Triunfo && g.p &&
                               g.p->EsPersona();
        if (!yaElegido) ATodos(comms::BuildAuctionWinner(juego_.ganadorentubi));
        etapa_ = Etapa::EsperaPalo;
        Registrar("mano %d: gana la subasta %d", juego_.num_partida, juego_.ganadorentubi);
        return;
    }
    // Reached by ordinary deals and by the second phase, where no trump is left to announce, hence
    // -1; AplicarPalo sends the suit when it ends the bidding itself.
    ATodos(comms::BuildBidEnd(-1));
    etapa_ = Etapa::EsperaTirar;
    RegistrarPujas();
}

void Mesa::AplicarPalo(int palo) {
    // The chosen trump replaces the dealt card for the bids and tricks that follow. Foto still
    // saves the dealt one, which Repartir kept in pintaRepartida_.
    juego_.CartaPinta = CartaTriunfo(palo);
    Anotar({JugadaGuardada::Tipo::Triunfo, -1, palo, {}});
    if (juego_.LetraPartida() == FormatoSubasta) {
        ATodos(comms::BuildBidEnd(palo));
        etapa_ = Etapa::EsperaTirar;
        RegistrarPujas();
        return;
    }
    ATodos(comms::BuildSecondTrump(palo));
    fasePuja_ = kSegundaFase;
    juego_.fasetubi = 1;
    // The second phase needs a new request from the initiator and its own delay, counted from the
    // second trump frame.
    pedirRecibido_ = false;
    ++generacion_;
    etapa_ = Etapa::EsperaPedir;
    pedirDesde_ = temporizador_.Ahora();
}

void Mesa::RegistrarPujas() const {
    const auto p = [this](int s) { return juego_.PJugador[s]->pedidas; };
    Registrar("mano %d: pujas %d %d %d %d %d, pintan %d", juego_.num_partida, p(0), p(1), p(2),
              p(3), p(4), juego_.CartaPinta.palo);
}

void Mesa::PasoTirar() {
    CerrarPeticiones();
    pares_.clear();
    // PrimerTirador must already name the seat that leads this trick.
    turno_ = juego_.PrimerTirador;
    juego_.QuienLeTocaTirar = turno_;
    ultimaTurno_ = comms::BuildPlays(Anunciado(turno_), pares_);
    ATodos(ultimaTurno_);
    etapa_ = Etapa::Jugando;
}

void Mesa::AplicarCarta(int s, int hueco) {
    const TCarta& c = juego_.PJugador[s]->carta[hueco];
    // Noted before JugarCarta, as c refers to the slot itself and not to a copy. The saved move
    // keeps the card, which Forzar looks up again in the hand, while the frame carries the slot.
    Anotar({JugadaGuardada::Tipo::Carta, s, -1, {c.numero, c.palo}});
    juego_.JugarCarta(s, hueco);
    // Debug builds check that hands, table and played cards still add up.
    assert(juego_.CartasCuadran());
    pares_.push_back({s, hueco});
    const bool ultima = pares_.size() == static_cast<std::size_t>(NumAsientos);
    turno_ = ultima ? -1 : (s + 1) % NumAsientos;
    juego_.QuienLeTocaTirar = turno_;
    ultimaTurno_ = comms::BuildPlays(Anunciado(turno_), pares_);
    ATodos(ultimaTurno_);
    if (!ultima) return;
    ATodos(comms::BuildTrickComplete());
    etapa_ = Etapa::EsperaQuienGana;
}

void Mesa::PasoQuienGana() {
    // Read before the trick is closed. Baza is the number of the trick being played, so in a deal
    // of three cards the last one is 3.
    const bool ultima = juego_.Baza == juego_.num_cartas[juego_.num_partida];
    const int ganador = juego_.CerrarBaza();
    assert(juego_.CartasCuadran());
    if (ultima) juego_.VerGanadores();
    ATodos(comms::BuildTrickWinner(ganador, ultima));
    Registrar("mano %d: baza para %d", juego_.num_partida, ganador);
    // Silent persons are owed an answer too, since their clients saw the trick and may click late.
    for (Asiento& a : asientos_)
        if (a.p && a.p->EsPersona()) a.clicsDebidos.push_back(ultima);
    etapa_ = ultima ? Etapa::EsperaQuien : Etapa::EsperaTirar;
    if (!ultima) return;
    const int n = juego_.num_partida;
    Registrar("mano %d puntuada: %d %d %d %d %d", n, juego_.PJugador[0]->score[n],
              juego_.PJugador[1]->score[n], juego_.PJugador[2]->score[n],
              juego_.PJugador[3]->score[n], juego_.PJugador[4]->score[n]);
    // Newcomers take their seats between deals, and just when another deal is to come; after the
    // last one they stay as entrantes and get the final scores from PasoQuien.
    if (QuedanManos()) SentarEntrantes();
}

// The caller must make sure an answer is owed, as front() needs a queue that is not empty. A seat
// that clicks late after the last two tricks gets false first and then true.
void Mesa::Clic(int s) {
    Enviar(s, comms::BuildAfterTrick(asientos_[s].clicsDebidos.front()));
    asientos_[s].clicsDebidos.pop_front();
}

}  // namespace zanfaro::server
