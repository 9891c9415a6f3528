// The table and the saved game: starting from one, dealing its cards again, and taking one.
#include "server/mesa.h"
#include "server/registro.h"

namespace zanfaro::server {
namespace {

CartaGuardada Guardada(const TCarta& c) {
    return {c.numero, c.palo};
}

TCarta DeGuardada(const CartaGuardada& c) {
    TCarta t = CartaVacia();
    t.numero = c.numero;
    t.palo = c.palo;
    return t;
}

}  // namespace

// The table is set as it stood between deal g.mano - 1 and deal g.mano: every seat a
// computer under its saved name (the person's kept for whoever comes first), the scores of
// the deals played, and the stage that waits for the next deal. The person then joins as a
// player who comes in during a game: its client learns the totals from the reconnection frame
// and asks for the deal.
void Mesa::Reanudar(const PartidaGuardada& g) {
    config_.formato = g.formato;
    config_.nivel = g.nivel;
    const std::string run = "O" + g.formato;
    juego_.LeerFormato(run.data(), run.size());
    for (int s = 0; s < comms::kSeats; ++s) {
        Asiento& a = asientos_[s];
        a = Asiento{};
        a.p = std::make_unique<Ordenador>(g.nivel);
        a.nombre = g.asientos[s].nombre;
        std::snprintf(juego_.PJugador[s]->nombre, sizeof juego_.PJugador[s]->nombre, "%s",
                      a.nombre.c_str());
        juego_.PJugador[s]->ordohum = 2;
        if (g.asientos[s].persona && !reservado_) reservado_ = s;
        for (std::size_t d = 0; d < g.hechas.size(); ++d) {
            juego_.PJugador[s]->score[d + 1] = g.hechas[d].puntos[s];
            juego_.PJugador[s]->fallos[d + 1] = g.hechas[d].fallos[s];
        }
    }
    juego_.num_partida = g.mano - 1;
    // PasoQuien takes the next dealer: the first one for deal 1, else the one after the last.
    if (g.mano == 1)
        primerRepartidor_ = static_cast<std::uint32_t>(g.repartidor);
    else
        juego_.repartidor = (g.repartidor + comms::kSeats - 1) % comms::kSeats;
    if (g.Repartida()) {
        cartasGuardadas_ = g.cartas;
        pintaGuardada_ = g.pinta;
        if (config_.jugarMovimientos) forzadas_.assign(g.movimientos.begin(), g.movimientos.end());
    }
    etapa_ = Etapa::EsperaQuien;
    Registrar("partida guardada: sigue en la mano %d de %d", g.mano,
              static_cast<int>(g.formato.size()));
}

// Deals the deal that starts now: the saved cards the first time after a resume, the deck
// otherwise; and keeps them as dealt for the saved game.
void Mesa::Repartir() {
    if (cartasGuardadas_) {
        juego_.PrimerTirador = juego_.QuienLeTocaTirar = (juego_.repartidor + 1) % comms::kSeats;
        for (int s = 0; s < comms::kSeats; ++s) {
            TJugador& j = *juego_.PJugador[s];
            for (TCarta& c : j.carta) c = CartaVacia();
            const auto& mano = (*cartasGuardadas_)[s];
            for (std::size_t k = 0; k < mano.size() && k < HuecosMano; ++k)
                j.carta[k] = DeGuardada(mano[k]);
            j.ordenar();
        }
        juego_.CartaPinta = DeGuardada(*pintaGuardada_);
        cartasGuardadas_.reset();
        pintaGuardada_.reset();
    } else {
        juego_.AsignarCartas();
        forzadas_.clear();
    }
    movimientos_.clear();
    for (int s = 0; s < comms::kSeats; ++s) {
        repartidas_[s].clear();
        for (const TCarta& c : juego_.PJugador[s]->carta)
            if (c.hay()) repartidas_[s].push_back(Guardada(c));
    }
    pintaRepartida_ = Guardada(juego_.CartaPinta);
}

bool Mesa::Forzada(int asiento) const {
    return !forzadas_.empty() && asiento >= 0 && forzadas_.front().asiento == asiento;
}

bool Mesa::Forzar() {
    if (forzadas_.empty()) return false;
    const JugadaGuardada j = forzadas_.front();
    using T = JugadaGuardada::Tipo;
    bool cabe = false;
    switch (etapa_) {
        case Etapa::Pujando:
            cabe = j.tipo == T::Puja && j.asiento == turno_ && PujaValida(turno_, j.valor);
            if (cabe) forzadas_.pop_front(), AplicarPuja(turno_, j.valor);
            break;
        case Etapa::EsperaPalo:
            cabe = j.tipo == T::Triunfo && j.valor >= 0 && j.valor < NumPalos;
            if (cabe) forzadas_.pop_front(), AplicarPalo(j.valor);
            break;
        case Etapa::Jugando: {
            int hueco = -1;
            for (int h = 0; h < HuecosMano; ++h) {
                const TCarta& c = juego_.PJugador[turno_]->carta[h];
                if (c.numero == j.carta.numero && c.palo == j.carta.palo) hueco = h;
            }
            cabe = j.tipo == T::Carta && j.asiento == turno_ && juego_.PuedeTirar(turno_, hueco);
            if (cabe) forzadas_.pop_front(), AplicarCarta(turno_, hueco);
            break;
        }
        default:
            return false;  // a step between moves: the next one waits for its turn
    }
    if (!cabe) {
        Registrar("posicion: una jugada guardada no cabe en la mano %d; sigue sin ellas",
                  juego_.num_partida);
        forzadas_.clear();
        // The seat in turn was told of no turn while the move was taken as made.
        if (etapa_ == Etapa::EsperaPalo) {
            ATodos(comms::BuildAuctionWinner(juego_.ganadorentubi));
        } else {
            ultimaTurno_ = etapa_ == Etapa::Pujando ? comms::BuildBids(turno_, pares_)
                                                    : comms::BuildPlays(turno_, pares_);
            ATodos(ultimaTurno_);
        }
    }
    return cabe;
}

std::optional<PartidaGuardada> Mesa::Foto() const {
    if (etapa_ == Etapa::Reunion || etapa_ == Etapa::Fin) return std::nullopt;
    PartidaGuardada g;
    g.formato = config_.formato;
    g.nivel = config_.nivel;
    for (int s = 0; s < comms::kSeats; ++s) {
        const Asiento& a = asientos_[s];
        g.asientos[s] = {a.nombre, a.p && a.p->EsPersona()};
    }
    // Between two deals (the last one scored, the next not yet asked for) the game goes on
    // with the next deal, not dealt.
    const bool entreManos = etapa_ == Etapa::EsperaQuien;
    const int n = juego_.num_partida;
    g.mano = entreManos ? n + 1 : n;
    if (g.mano > static_cast<int>(g.formato.size())) return std::nullopt;
    if (!entreManos)
        g.repartidor = juego_.repartidor;
    else
        g.repartidor =
            n == 0 ? static_cast<int>(primerRepartidor_) : (juego_.repartidor + 1) % comms::kSeats;
    for (int d = 1; d < g.mano; ++d) {
        PuntosMano h;
        for (int s = 0; s < comms::kSeats; ++s) {
            h.puntos[s] = juego_.PJugador[s]->score[d];
            h.fallos[s] = juego_.PJugador[s]->fallos[d];
        }
        g.hechas.push_back(h);
    }
    if (!entreManos) {
        g.cartas = repartidas_;
        g.pinta = pintaRepartida_;
        g.movimientos = movimientos_;
    }
    return g;
}

}  // namespace zanfaro::server
