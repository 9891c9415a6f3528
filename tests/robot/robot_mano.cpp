// The robot's hand flow: every server frame checked against the catalogue
// and the rules, answered the way the game client answers it.
#include <unistd.h>

#include <cstring>
#include <utility>

#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "engine/estrategia.h"
#include "tests/robot/robot_cliente.h"

namespace zanfaro::robot {
namespace {

using comms::ServerFrameKind;

// The two letters whose trump is settled by auction. MandarPuja bids without a trump in their
// first phase, and Subastados refuses a winner frame for a deal of any other letter.
bool EsSubasta(char letra) {
    return letra == FormatoSubasta || letra == FormatoSubastaDoble;
}

// Frames of a deal: a client waiting to join must not see any of them.
bool EsDeMano(ServerFrameKind k) {
    switch (k) {
        case ServerFrameKind::Dealer:
        case ServerFrameKind::Deal:
        case ServerFrameKind::BidEnd:
        case ServerFrameKind::AuctionWinner:
        case ServerFrameKind::SecondTrump:
        case ServerFrameKind::Bids:
        case ServerFrameKind::TrickComplete:
        case ServerFrameKind::Plays:
        case ServerFrameKind::AfterTrick:
        case ServerFrameKind::TrickWinner:
        case ServerFrameKind::Final:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Leaves the table at the configured moment by closing the socket. Deal and moment must match, and
// the trick too, except for AlRepartir, which comes before any trick. On true fd_ is already -1,
// so the caller has to return at once without sending.
bool RobotCliente::SalirAhora(OpcionesRobot::Momento momento) {
    if (o_.salirCuando != momento || o_.salirEnMano != juego_.num_partida) return false;
    if (momento != OpcionesRobot::Momento::AlRepartir && o_.salirEnBaza != juego_.Baza)
        return false;
    close(fd_);
    fd_ = -1;
    r_.salio = true;
    return true;
}

// Sets when Continuar is due: ritmo from now plus a random extra. With vaiven at 5 the remainder
// by 6 gives 0 to 5 ms, both ends included. There is one timer, so arming again replaces the
// earlier time.
void RobotCliente::Armar() {
    const auto extra = o_.vaiven.count() > 0 ? azar_() % (o_.vaiven.count() + 1) : 0;
    temporizador_ = Reloj::now() + o_.ritmo + std::chrono::milliseconds(extra);
}

// The lowest seat held by a person (ordohum 3). That seat asks for the bids and the trick winner
// on behalf of the table. It is worked out anew on each call, so the duty moves when Entrada or
// Marcha changes a seat. -1 means no person is left.
int RobotCliente::Iniciador() const {
    for (int s = 0; s < comms::kSeats; ++s)
        if (juego_.PJugador[s]->ordohum == 3) return s;
    return -1;
}

void RobotCliente::Pausar() {
    // The chance is per thousand frames: 250 pauses about one in four. The sleep blocks the whole
    // robot, so its timers run late and frames pile up behind it, as with a slow client.
    if (o_.pausasPorMil <= 0 || static_cast<int>(azar_() % 1000) >= o_.pausasPorMil) return;
    ++r_.pausas;
    usleep(static_cast<useconds_t>(o_.pausa.count() * 1000));
}

// True means the frame came before its phase and the caller must drop it, whether it was counted
// as expected (tirarTempranas) or reported as a fault. A bid frame needs phase 22, so one that
// comes in phase 14 is early.
bool RobotCliente::Temprana(int faseMinima) {
    if (fase_ >= faseMinima) return false;
    if (o_.tirarTempranas) {
        ++r_.tempranas;
    } else {
        Fallo("trama de turno en fase " + std::to_string(fase_) + " < " +
              std::to_string(faseMinima) + ": el cliente la tiraria");
    }
    return true;
}

// A frame of a deal that the hand flow is not yet at the phase for, or that
// comes while a continuation is still due.
bool RobotCliente::Guardar(const mensaje& m) const {
    const ServerFrameKind k = comms::ClassifyServerFrame(m);
    // The phase alone is not enough while a step is due. After FinPujas the phase is already 26,
    // but pares_ still holds the five bids until Continuar clears it; a play frame let in now
    // would be counted on top of them.
    if (EsDeMano(k) && (temporizador_ || clic_)) return true;
    switch (k) {
        case ServerFrameKind::Dealer:
            return fase_ != 13;
        case ServerFrameKind::Final:
            return fase_ != 13 && !ClicSinRespuesta();
        case ServerFrameKind::Deal:
            return fase_ != 14;
        case ServerFrameKind::Bids:
        case ServerFrameKind::BidEnd:
        case ServerFrameKind::AuctionWinner:
        case ServerFrameKind::SecondTrump:
            return fase_ != 22;
        case ServerFrameKind::Plays:
        case ServerFrameKind::TrickComplete:
            return fase_ != 26 && fase_ != 30;
        case ServerFrameKind::TrickWinner:
            return fase_ != 34;
        // AfterTrick ends here too: once no timer or click is due it is not kept, and TrasBaza
        // reports it if the phase is not 36.
        default:
            return false;
    }
}

// The frames kept, in order, as far as the hand flow is ready for them.
void RobotCliente::Reanudar() {
    // Guardar is asked again before each frame because handling one may arm a timer or change the
    // phase. The loop stops at the first frame that is not ready, even if later ones are, so the
    // order of arrival holds.
    while (!guardadas_.empty() && !Acabado() && !Guardar(guardadas_.front())) {
        const mensaje m = guardadas_.front();
        guardadas_.pop_front();
        Atender(m);
    }
}

void RobotCliente::Tratar(const mensaje& m) {
    Pausar();
    // The answer to its own click comes after what the others' steps brought
    // meanwhile; it is what the kept frames wait for.
    const ServerFrameKind k = comms::ClassifyServerFrame(m);
    const bool respuestaClic =
        fase_ == 36 && (k == ServerFrameKind::AfterTrick || k == ServerFrameKind::Final);
    // Once one frame is kept, those after it queue behind it, chat included, so that nothing
    // overtakes. A client still waiting for a seat keeps nothing: its hand frames must reach
    // Atender, which reports them.
    if (o_.guardarTempranas && listo_ && !yaExistePartida_ && !respuestaClic &&
        (!guardadas_.empty() || Guardar(m))) {
        // Counts the start of a backlog, not its length: three frames kept in a row add one.
        if (guardadas_.empty()) ++r_.tempranas;
        guardadas_.push_back(m);
        return;
    }
    Atender(m);
    Reanudar();
}

void RobotCliente::NuevoNombre(const mensaje& m) {
    const auto n = comms::ParseNewName(m);
    // Roster finds the robot's seat by this name, so a new name after the final roster would no
    // longer match the seat already taken.
    if (!n || listo_) return Fallo("trama '2' mala o tardia");
    r_.nombre = *n;
}

void RobotCliente::BazaCompleta() {
    // The five cards must have been seen through Cartas first, as Ganador closes the trick from
    // the robot's own table. Phase 34 then waits for the timer before the winner is asked for.
    if (pares_ != comms::kSeats) return Fallo("6FINCARTAS# con la baza incompleta");
    if (SalirAhora(OpcionesRobot::Momento::AlCompletarBaza)) return;
    fase_ = 34;
    Armar();
}

void RobotCliente::Charla(const mensaje& m) {
    const auto c = comms::ParseChatRelay(m);
    if (!c) return Fallo("chat malo");
    r_.chats.push_back(*c);
}

void RobotCliente::Entrada(const mensaje& m) {
    const auto j = comms::ParseJoin(m);
    if (!j) return Fallo("trama de entrada mala");
    // A person who takes a lower seat than the present initiator becomes the initiator from here
    // on.
    juego_.PJugador[j->seat]->ordohum = 3;
    std::snprintf(juego_.PJugador[j->seat]->nombre, sizeof juego_.PJugador[j->seat]->nombre, "%s",
                  j->name.c_str());
    r_.entradas.push_back(*j);
}

void RobotCliente::Marcha(const mensaje& m) {
    const auto s = comms::ParseLeft(m);
    if (!s) return Fallo("trama 'X' mala");
    r_.salidas.push_back(*s);
    if (*s == yo_) {
        r_.expulsado = true;
        return;
    }
    // The seat plays on as a computer, the same value Roster gives one. If it was the initiator,
    // the next person's seat takes over the requests.
    juego_.PJugador[*s]->ordohum = 2;
}

void RobotCliente::Atender(const mensaje& m) {
    const ServerFrameKind k = comms::ClassifyServerFrame(m);
    if (k == ServerFrameKind::Final && listo_ && yaExistePartida_) {
        // It joined during the last deal: no deal follows, the game is over.
        const auto f = comms::ParseFinal(m);
        if (!f) return Fallo("final malo");
        r_.finales = f->scores;
        r_.terminada = true;
        return;
    }
    // Covers both a robot with no final roster yet and one that joined a game under way and still
    // waits for its Reconnect frame, which clears yaExistePartida_.
    if (EsDeMano(k) && (!listo_ || yaExistePartida_)) {
        Fallo("trama de mano antes de tener asiento: " +
              std::string(comms::FrameText(m).substr(0, 20)));
        return;
    }
    switch (k) {
        case ServerFrameKind::Roster:
            return Roster(m);
        case ServerFrameKind::NewName:
            return NuevoNombre(m);
        case ServerFrameKind::Dealer:
            return Repartidor(m);
        case ServerFrameKind::Deal:
            return Baraja(m);
        case ServerFrameKind::BidEnd:
            return FinPujas(m);
        case ServerFrameKind::AuctionWinner:
            return Subastados(m);
        case ServerFrameKind::SecondTrump:
            return Tubis(m);
        case ServerFrameKind::Bids:
            return Pujas(m);
        case ServerFrameKind::TrickComplete:
            return BazaCompleta();
        case ServerFrameKind::Plays:
            return Cartas(m);
        case ServerFrameKind::AfterTrick:
            return TrasBaza(m);
        case ServerFrameKind::TrickWinner:
            return Ganador(m);
        case ServerFrameKind::Final:
            return Final(m);
        case ServerFrameKind::Chat:
            return Charla(m);
        case ServerFrameKind::Wait:
            r_.espero = true;
            return;
        case ServerFrameKind::Join:
            return Entrada(m);
        case ServerFrameKind::Reconnect:
            return Reconectar(m);
        case ServerFrameKind::Left:
            return Marcha(m);
        case ServerFrameKind::NothingWaiting:
            ++r_.nadaEnCola;
            return;
        case ServerFrameKind::Other:
            return Fallo("trama fuera del catalogo: " +
                         std::string(comms::FrameText(m).substr(0, 20)));
    }
}

void RobotCliente::Roster(const mensaje& m) {
    const auto r = comms::ParseRoster(m);
    if (!r) return Fallo("roster malo");
    if (!r->final) {
        yaExistePartida_ = r->gameUnderWay;
        // The callback is emptied before it runs, so it fires on the first provisional roster and
        // not on the later ones.
        if (o_.alSentarse) std::exchange(o_.alSentarse, nullptr)();
        int personas = 0;
        for (const auto& s : r->seats) personas += s.taken && !s.computer;
        // Provisional rosters may come several times, and pidioInicio_ keeps the start request to
        // one. With iniciarCon at 2, a roster of two people and a computer counts 2 and sends it.
        if (o_.iniciarCon > 0 && personas >= o_.iniciarCon && !r->gameUnderWay && !pidioInicio_) {
            pidioInicio_ = true;
            EnviarTexto("1FINCONEXION#");
        }
        return;
    }
    if (listo_) return Fallo("segundo roster final");
    for (int s = 0; s < comms::kSeats; ++s) {
        const auto& p = r->seats[s];
        if (!p.taken) return Fallo("roster final con un asiento vacio");
        std::snprintf(juego_.PJugador[s]->nombre, sizeof juego_.PJugador[s]->nombre, "%s",
                      p.name.c_str());
        juego_.PJugador[s]->ordohum = p.computer ? 2 : 3;
        r_.computadoras[s] = p.computer;
        r_.nombres[s] = p.name;
        // Seats are told apart by name just below, so two equal names would leave yo_ pointing at
        // the wrong one.
        for (int o = 0; o < s; ++o)
            if (r->seats[o].name == p.name) return Fallo("nombres repetidos en el roster final");
        if (p.name == r_.nombre) yo_ = s;
    }
    if (yo_ < 0 || r->seats[yo_].computer)
        return Fallo("mi nombre no esta en el roster final como humano");
    if (juego_.LeerFormato(r->format.data(), r->format.size()) < 2) return Fallo("formato vacio");
    r_.formato = r->format;
    r_.asiento = yo_;
    listo_ = true;
    // Phase 20 is where a robot that joined a game under way stays until Reconectar moves it on.
    // At the start of a game the phase goes straight to 13 and the dealer is asked for.
    fase_ = 20;
    for (const auto& c : o_.chats) Enviar(*comms::BuildChat(yo_, c), false);
    if (o_.quitarAsiento >= 0) Enviar(*comms::BuildRemove(o_.quitarAsiento), false);
    if (o_.preguntar) Enviar(comms::BuildDameMsg(), false);
    if (!yaExistePartida_) {
        fase_ = 13;
        EnviarTexto("3QUIEN#");
    }
}

void RobotCliente::Reconectar(const mensaje& m) {
    const auto r = comms::ParseReconnect(m);
    if (!r || !yaExistePartida_) return Fallo("reconexion mala o inesperada");
    r_.reconexion = r->dealNumber;
    // One less than the deal to come, because Continuar adds one when it leaves phase 13. For deal
    // 4 this stores 3, puts the scores received under 3, and the next deal starts as 4.
    juego_.num_partida = r->dealNumber - 1;
    cuentaTipo_.fill(0);
    for (int s = 0; s < comms::kSeats; ++s)
        juego_.PJugador[s]->score[juego_.num_partida] = r->scores[s];
    yaExistePartida_ = false;
    fase_ = 50;
    Armar();
}

void RobotCliente::Repartidor(const mensaje& m) {
    const auto d = comms::ParseDealer(m);
    if (!d || fase_ != 13) return Fallo("repartidor malo o fuera de fase");
    // The first dealer seen may be any seat, as ultimoRepartidor_ starts at -1. From then on it
    // must move by one and wrap: after seat 4 comes seat 0.
    if (ultimoRepartidor_ >= 0 && *d != (ultimoRepartidor_ + 1) % comms::kSeats)
        return Fallo("el repartidor no avanza un asiento");
    juego_.repartidor = ultimoRepartidor_ = *d;
    Armar();
}

void RobotCliente::Baraja(const mensaje& m) {
    const int nc = juego_.num_cartas[juego_.num_partida];
    const auto d = comms::ParseDeal(m, nc);
    if (!d || fase_ != 14) return Fallo("reparto malo o fuera de fase");
    for (int s = 0; s < comms::kSeats; ++s) {
        // All the slots are blanked first, so a deal with fewer cards leaves none of the previous
        // hand behind.
        for (int k = 0; k < HuecosMano; ++k) juego_.PJugador[s]->carta[k] = CartaVacia();
        for (int k = 0; k < nc; ++k)
            juego_.PJugador[s]->carta[k] = HacerCarta(d->hands[s][k].numero, d->hands[s][k].palo);
    }
    juego_.CartaPinta = HacerCarta(d->trump.numero, d->trump.palo);
    if (!juego_.CartasCuadran()) return Fallo("el reparto repite cartas");
    if (o_.alRepartir) o_.alRepartir(juego_.num_partida);
    if (SalirAhora(OpcionesRobot::Momento::AlRepartir)) return;
    // Has to come before the line below, which dereferences temporizador_ to add the extra delay
    // of the deal.
    Armar();
    *temporizador_ += o_.retardoReparto;
}

// The new pairs of a bid or play frame, checked against the turn order.
// False on a fault (reported) and on a copy of a frame already handled,
// which the server sends again when an answer is late.
bool RobotCliente::Turno(const comms::TurnFrame& t, bool puja) {
    const int n = static_cast<int>(t.pairs.size());
    // visto_ starts each run at -1, so the first frame with no pairs (0 against 0) still counts as
    // new and names who starts. A second empty frame finds visto_ at 0 and is a copy.
    if (n == pares_ && visto_ == pares_) return false;
    // One new pair per frame is the rule. With tirarTempranas a dropped frame may have carried
    // some, so a jump from 1 pair to 3 is accepted and the loop below catches up on both.
    if (n < pares_ || (n > pares_ + 1 && !o_.tirarTempranas)) {
        Fallo(std::string(puja ? "pares de puja perdidos" : "cartas perdidas") + " (" +
              std::to_string(n) + " pares tras " + std::to_string(pares_) + ")");
        return false;
    }
    for (int k = pares_; k < n; ++k) {
        const comms::SeatValue nueva = t.pairs[k];
        // Pair k belongs to the seat k places after the first player: with seat 3 first, pair 2
        // must be from seat 0.
        if (nueva.seat != (juego_.PrimerTirador + k) % comms::kSeats) {
            Fallo(puja ? "puja del asiento equivocado" : "carta del asiento equivocado");
            return false;
        }
        if (puja) {
            juego_.PJugador[nueva.seat]->pedidas = nueva.value;
            // The first-phase bid is what an auction winner repeats in the second.
            if (juego_.fasetubi == 0 && nueva.seat == yo_) juego_.cuantasentubi = nueva.value;
        } else {
            // Tested before JugarCarta changes the table. The robot's own cards pass here too,
            // since MandarCarta only sends them and they count once the server sends them back.
            if (!juego_.PuedeTirar(nueva.seat, nueva.value)) {
                Fallo("el servidor dejo pasar una carta ilegal");
                return false;
            }
            juego_.JugarCarta(nueva.seat, nueva.value);
        }
        ++pares_;
    }
    visto_ = pares_;
    const int siguiente =
        pares_ == comms::kSeats ? -1 : (juego_.PrimerTirador + pares_) % comms::kSeats;
    // A frame may name no seat: the move comes next without anyone being asked (a position
    // started part-way makes its moves again).
    if (t.next != siguiente && t.next != -1) {
        Fallo(puja ? "turno de puja equivocado" : "turno de carta equivocado");
        return false;
    }
    esperado_ = t.next;
    return true;
}

void RobotCliente::Pujas(const mensaje& m) {
    if (Temprana(22)) return;
    const auto t = comms::ParseBids(m);
    if (!t || t->skipped) return Fallo("trama de puja mala");
    if (!Turno(*t, true)) return;
    // The order goes on across the two auction phases: pedirfor_ is 0 in the first and 6 in the
    // second, so the third bidder of the second phase has order 8.
    if (esperado_ == yo_) MandarPuja(pedirfor_ + pares_);
}

void RobotCliente::MandarPuja(int orden) {
    if (o_.enviarBasura) Basura(true);
    int total = 0;
    for (int k = 0; k < pares_; ++k)
        total += juego_.PJugador[(juego_.PrimerTirador + k) % comms::kSeats]->pedidas;
    int puja;
    // The auction winner is bound to its first-phase bid, which Turno stored in cuantasentubi, so
    // the strategy is not asked again.
    if (juego_.fasetubi == 1 && juego_.ganadorentubi == yo_) {
        puja = juego_.cuantasentubi;
    } else {
        const bool ciega = EsSubasta(juego_.LetraPartida()) && juego_.fasetubi == 0;
        puja = PujaOrdenadorAsiento(juego_, yo_, ciega ? -1 : juego_.CartaPinta.palo, total,
                                    juego_.fasetubi ? orden : pares_);
    }
    Enviar(*comms::BuildBid(yo_, puja));
}

void RobotCliente::Subastados(const mensaje& m) {
    const auto g = comms::ParseAuctionWinner(m);
    if (!g || pares_ != comms::kSeats || !EsSubasta(juego_.LetraPartida()))
        return Fallo("ganador de subasta inesperado");
    if (*g != GanadorSubasta(juego_)) return Fallo("la subasta no la gana la puja mas alta");
    // Tubis requires this to be set, and MandarPuja uses it in the second phase. Just the winner
    // answers, with the trump suit; the others wait for the next frame.
    juego_.ganadorentubi = *g;
    if (*g == yo_) Enviar(*comms::BuildTrumpChoice(ElegirPaloTriunfo(*juego_.PJugador[yo_])));
}

void RobotCliente::Tubis(const mensaje& m) {
    const auto p = comms::ParseSecondTrump(m);
    if (!p || juego_.LetraPartida() != FormatoSubastaDoble || juego_.ganadorentubi < 0)
        return Fallo("triunfo de 'T' inesperado");
    juego_.CartaPinta = CartaTriunfo(*p);
    juego_.fasetubi = 1;
    // Bidding starts over inside phase 22 with no timer. Without the reset, the first frame of the
    // second phase, with no pairs, would look like lost bids.
    pares_ = 0;
    visto_ = -1;
    pedirfor_ = comms::kSeats + 1;  // the frames of the first phase
    esperado_ = -1;
    if (EsIniciador()) EnviarTexto("5PEDIR#");
}

void RobotCliente::FinPujas(const mensaje& m) {
    const auto e = comms::ParseBidEnd(m);
    if (!e || pares_ != comms::kSeats) return Fallo("fin de pujas malo o antes de tiempo");
    const bool subasta = juego_.LetraPartida() == FormatoSubasta;
    // Only an 'S' deal gets its trump in this frame. In a 'T' deal it came through Tubis, and in
    // the others with the cards.
    if (subasta != (e->trump >= 0))
        return Fallo("fin de pujas sin triunfo en 'S' o con el en otra mano");
    if (juego_.LetraPartida() == FormatoSubastaDoble && juego_.fasetubi != 1)
        return Fallo("'T' sin segunda fase");
    if (subasta) juego_.CartaPinta = CartaTriunfo(e->trump);
    fase_ = 26;
    Armar();
}

void RobotCliente::Cartas(const mensaje& m) {
    if (Temprana(26)) return;
    const auto t = comms::ParsePlays(m);
    if (!t || t->skipped) return Fallo("trama de carta mala");
    if (!Turno(*t, false)) return;
    if (esperado_ != yo_) return;
    if (SalirAhora(OpcionesRobot::Momento::AlJugar)) return;
    fase_ = 30;
    MandarCarta();
}

void RobotCliente::MandarCarta() {
    if (o_.enviarBasura) Basura(false);
    const int hueco = ElegirCartaOrdenador(juego_, yo_);
    fase_ = 26;
    Enviar(*comms::BuildPlay(yo_, hueco));
}

void RobotCliente::Ganador(const mensaje& m) {
    const auto w = comms::ParseTrickWinner(m);
    if (!w || fase_ != 34) return Fallo("ganador de baza malo o fuera de fase");
    // Read before CerrarBaza, so that it speaks of the trick just played: in a deal of 2 cards,
    // trick 2 is the last.
    const bool ultima = juego_.Baza == juego_.num_cartas[juego_.num_partida];
    const int ganador = juego_.CerrarBaza();
    if (w->seat != ganador) return Fallo("el ganador de la baza no es el de la regla");
    if (w->lastOfDeal != ultima) return Fallo("marca de ultima baza equivocada");
    fase_ = 35;
    ultimaBaza_ = ultima;
    if (ultima) {
        juego_.VerGanadores();
        ManoVista v;
        v.numero = juego_.num_partida;
        v.letra = juego_.LetraPartida();
        v.triunfo = juego_.CartaPinta.palo;
        for (int s = 0; s < comms::kSeats; ++s) {
            v.pedidas[s] = juego_.PJugador[s]->pedidas;
            v.hechas[s] = juego_.PJugador[s]->hechas;
        }
        r_.manos.push_back(v);
    }
    clic_ = Reloj::now() + o_.ritmo;
}

void RobotCliente::Clic() {
    // The phase must be 36 before the search below, because Final accepts the scores without
    // further checks in that phase alone.
    fase_ = 36;
    EnviarTexto("7CLICK#");
    // The final scores already came, kept behind frames the table sent while
    // this seat was silent: the click will get no answer.
    for (const mensaje& g : guardadas_) {
        if (comms::ClassifyServerFrame(g) != ServerFrameKind::Final) continue;
        // Copied because clear() destroys the frame g refers to. Returning right after also leaves
        // the loop before it touches the emptied queue.
        const mensaje final = g;
        guardadas_.clear();
        return Final(final);
    }
}

void RobotCliente::TrasBaza(const mensaje& m) {
    const auto d = comms::ParseAfterTrick(m);
    if (!d || fase_ != 36) return Fallo("fin de baza malo o fuera de fase");
    if (*d != ultimaBaza_) return Fallo("fin de baza no dice si acabo la mano");
    ahoraque_ = *d ? 1 : 0;
    fase_ = 40;
    Armar();
}

// Its click came after the final scores (the table went on without it while
// it was silent, and it is still behind): no answer will come, as after the
// final nothing of the game does. The final ends the game, as in the client,
// with the table's scores.
bool RobotCliente::ClicSinRespuesta() const {
    return fase_ == 36;
}

void RobotCliente::Final(const mensaje& m) {
    const auto f = comms::ParseFinal(m);
    if (f && ClicSinRespuesta()) {
        r_.finales = f->scores;
        r_.terminada = true;
        return;
    }
    if (!f || fase_ != 13) return Fallo("final malo o fuera de fase");
    // In phase 13 the robot has asked for a dealer, and the final is the answer when no deal is
    // left. The robot is up to date here, so the scores must equal its own.
    if (juego_.num_partida != juego_.UltimaPartida()) return Fallo("final antes de la ultima mano");
    r_.finales = f->scores;
    for (int s = 0; s < comms::kSeats; ++s)
        if (f->scores[s] != juego_.PJugador[s]->score[juego_.num_partida])
            return Fallo("puntos finales distintos de los mios");
    r_.terminada = true;
}

// The continuation timer, as the client's timer 52.
void RobotCliente::Continuar() {
    // A deal goes 13, 14, 22, 26, 34, 35, 36, 40, then back to 26 for another trick or on to 50
    // and 13. The frame handlers and Clic make the other steps; here are those that wait for the
    // timer.
    switch (fase_) {
        case 13:
            ++juego_.num_partida;
            cuentaTipo_.fill(0);
            juego_.Resetear();
            juego_.fasetubi = 0;
            juego_.ganadorentubi = -1;
            juego_.cuantasentubi = -1;
            juego_.PrimerTirador = (juego_.repartidor + 1) % comms::kSeats;
            fase_ = 14;
            EnviarTexto("4CARTAS#");
            return;
        case 14:
            fase_ = 22;
            pedirfor_ = 0;
            pares_ = 0;
            visto_ = -1;
            esperado_ = -1;
            if (EsIniciador()) EnviarTexto("5PEDIR#");
            esperado_ = juego_.PrimerTirador;
            return;
        case 26:
            pares_ = 0;
            visto_ = -1;
            esperado_ = juego_.PrimerTirador;
            EnviarTexto("6TIRARCARTAS#");
            return;
        case 34:
            if (EsIniciador()) EnviarTexto("7QUIENGANA#");
            return;
        case 40:
            if (ahoraque_ == 0) {
                fase_ = 26;
                // Starts the next trick at once through case 26, with no second wait. It goes one
                // level deep, as that case does not call back.
                Continuar();
                return;
            }
            fase_ = 50;
            Armar();
            return;
        case 50:
            fase_ = 13;
            EnviarTexto("3QUIEN#");
            return;
        default:
            return;
    }
}

// Frames a server must refuse: they go out before the robot's real answer.
void RobotCliente::Basura(bool puja) {
    const int otro = (yo_ + 1) % comms::kSeats;
    const char* sueltas[] = {"5P=9>99#", "6T=7>70#",    "QQQ",     "",
                             "5PEDIR#",  "7QUIENGANA#", "3QUIEN#", "1FINCONEXION#"};
    for (const char* t : sueltas) Enviar(comms::FrameFromText(t), false);
    Enviar(*comms::BuildBid(otro, 0), false);
    Enviar(*comms::BuildPlay(otro, 0), false);
    // Random tails of 20 bytes or more after a type byte: no frame of the
    // catalogue that these types begin is that long, so none can be valid.
    for (int i = 0; i < 3; ++i) {
        mensaje m{};
        m.contenido[0] = "134567Z"[azar_() % 7];
        const int largo = 20 + static_cast<int>(azar_() % 234);
        // The bytes run from 1 to 255, so no zero cuts the text short before largo, which is 20 to
        // 253. What follows stays zero from the initialisation.
        for (int k = 1; k < largo; ++k) m.contenido[k] = static_cast<char>(1 + azar_() % 255);
        Enviar(m, false);
    }
    if (puja) {
        Enviar(comms::FrameFromText(std::string("5P=") + char('0' + yo_) + '>' + char('0' + yo_) +
                                    "9#"),
               false);
        for (int b = 0; b <= 8; ++b) {
            int total = 0;
            for (int k = 0; k < pares_; ++k)
                total += juego_.PJugador[(juego_.PrimerTirador + k) % comms::kSeats]->pedidas;
            const int n = juego_.num_cartas[juego_.num_partida];
            // A bid the rules allow must not go out from here: the server would take it as the
            // robot's answer, and the real one would then come out of turn.
            if (juego_.fasetubi == 0 && !PujaPermitida(b, n, total, pares_))
                Enviar(*comms::BuildBid(yo_, b), false);
        }
        return;
    }
    // The same care with cards: just the slots the robot may not play now are sent, in its own
    // name.
    for (int h = 0; h < HuecosMano; ++h)
        if (!juego_.PuedeTirar(yo_, h)) Enviar(*comms::BuildPlay(yo_, h), false);
}

}  // namespace zanfaro::robot
