#pragma once
// The table without the network: a clock the test moves by hand, and seats
// that record every frame a client would get and answer as a client would,
// frame by frame, through Mesa::Recibir.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "server/mesa.h"
#include "server/registro.h"

namespace zanfaro::pruebas {

// Delayed steps run when the test moves the clock past them, in time order.
struct RelojManual : server::Temporizador {
    Reloj::time_point ahora{};
    std::multimap<Reloj::time_point, std::function<void()>> pendientes;

    void Programar(std::chrono::milliseconds retardo, std::function<void()> accion) override {
        pendientes.emplace(ahora + retardo, std::move(accion));
    }
    Reloj::time_point Ahora() const override { return ahora; }
    void Pasar(std::chrono::milliseconds d) {
        const auto fin = ahora + d;
        while (!pendientes.empty() && pendientes.begin()->first <= fin) {
            auto it = pendientes.begin();
            ahora = std::max(ahora, it->first);
            auto accion = std::move(it->second);
            pendientes.erase(it);
            accion();
        }
        ahora = fin;
    }
};

// One client at the table, as the test sees it.
struct Cliente {
    std::string nombre;
    int asiento = -1;
    std::vector<std::string> tramas;  // every frame received, in order (text up to the NUL)
    std::vector<mensaje> crudas;      // the same frames whole (rosters hold NULs inside)
    std::size_t leidas = 0;           // frames already answered
    bool automatico = true;           // answers every frame it gets
    bool mudo = false;                // answers nothing for now: its frames wait for it
    int turnosPorTirar = 0;           // drops this many turn frames naming it, unanswered
    bool enCurso = false;             // byte 52 of the last interim roster
    bool desconectado = false;        // the table took its seat away
    int reubicaciones = 0;

    // The frames it sends for one frame received: the next request of the
    // hand flow, and for its turn every bid or slot (the table takes the
    // first valid one and refuses the rest).
    std::vector<mensaje> Respuestas(const mensaje& m);

    bool Recibio(const std::string& texto) const {
        return std::find(tramas.begin(), tramas.end(), texto) != tramas.end();
    }
};

// The seat's side of the table's interface: frames go to the Cliente.
class Espia final : public server::Participante {
  public:
    Espia(Cliente& c, std::vector<std::pair<int, mensaje>>* todas) : c_(c), todas_(todas) {}
    bool EsPersona() const override { return true; }
    void Enviar(const mensaje& m) override {
        c_.tramas.emplace_back(comms::FrameText(m));
        c_.crudas.push_back(m);
        if (todas_) todas_->emplace_back(c_.asiento, m);
    }
    std::optional<int> Puja(const TJuego&, int, const server::PeticionPuja&) override {
        return std::nullopt;
    }
    std::optional<int> Carta(const TJuego&, int) override { return std::nullopt; }
    std::optional<int> Palo(const TJuego&, int) override { return std::nullopt; }
    void Desconectar() override { c_.desconectado = true; }
    void Reubicar(int asiento) override {
        c_.asiento = asiento;
        ++c_.reubicaciones;
    }

  private:
    Cliente& c_;
    std::vector<std::pair<int, mensaje>>* todas_;
};

// A table, its clock and its clients.
class MesaDeClientes {
  public:
    explicit MesaDeClientes(server::ConfigMesa config) : config_(std::move(config)) {
        server::SilenciarRegistro(true);  // every answer but one is refused: a long log
        mesa = std::make_unique<server::Mesa>(config_, reloj);
    }
    ~MesaDeClientes() { server::SilenciarRegistro(false); }

    // A client arrives with `nombre` as sent; nullptr when it got no seat.
    Cliente* Llegar(const std::string& nombre) {
        clientes.push_back(std::make_unique<Cliente>());
        Cliente* c = clientes.back().get();
        c->nombre = nombre;
        c->asiento = -2;  // frames before the seat is known
        const auto s = mesa->Llegar(std::make_unique<Espia>(*c, &todas), nombre);
        if (!s) return nullptr;
        c->asiento = *s;
        return c;
    }
    void Mandar(Cliente& c, const std::string& texto) { Mandar(c, comms::FrameFromText(texto)); }
    void Mandar(Cliente& c, const mensaje& m) { mesa->Recibir(c.asiento, m); }
    void Marchar(Cliente& c) {
        mesa->Marchar(c.asiento);
        c.desconectado = true;
    }

    // Lets every automatic client answer what it got, until nobody has more
    // to say. True when anybody said anything.
    bool Bombear() {
        bool algo = false;
        for (bool otra = true; otra;) {
            otra = false;
            for (auto& c : clientes) {
                while (!c->desconectado && !c->mudo && c->leidas < c->tramas.size()) {
                    const mensaje m = c->crudas[c->leidas++];
                    if (!c->automatico) continue;
                    for (const mensaje& r : c->Respuestas(m)) {
                        mesa->Recibir(c->asiento, r);
                        otra = algo = true;
                    }
                }
            }
        }
        return algo;
    }
    // Plays on, moving the clock whenever nobody answers, until the game is
    // over or `limite` of table time has gone by; `alPaso` runs after each round.
    void Jugar(std::chrono::milliseconds limite, const std::function<void()>& alPaso = {}) {
        const auto fin = reloj.ahora + limite;
        while (!mesa->Terminada() && reloj.ahora < fin) {
            if (!Bombear()) reloj.Pasar(std::chrono::milliseconds(50));
            if (alPaso) alPaso();
        }
        Bombear();
    }

    RelojManual reloj;
    std::unique_ptr<server::Mesa> mesa;
    std::vector<std::unique_ptr<Cliente>> clientes;
    std::vector<std::pair<int, mensaje>> todas;  // every frame to every client: (seat, frame)

  private:
    server::ConfigMesa config_;
};

inline std::vector<mensaje> Cliente::Respuestas(const mensaje& m) {
    using comms::ServerFrameKind;
    using namespace comms;
    const std::string t(FrameText(m));
    switch (ClassifyServerFrame(m)) {
        case ServerFrameKind::Roster: {
            const auto r = ParseRoster(m);
            if (r && !r->final) enCurso = r->gameUnderWay;
            if (r && r->final && !enCurso) return {BuildQuien()};
            return {};
        }
        case ServerFrameKind::Reconnect:
            return {BuildQuien()};
        case ServerFrameKind::Dealer:
            return {BuildCartas()};
        case ServerFrameKind::Deal:
        case ServerFrameKind::SecondTrump:
            return {BuildPedir()};  // only the initiator's counts
        case ServerFrameKind::BidEnd:
            return {BuildTirarCartas()};
        case ServerFrameKind::TrickComplete:
            return {BuildQuienGana()};
        case ServerFrameKind::TrickWinner:
            return {BuildClick()};
        case ServerFrameKind::AfterTrick:
            return {*ParseAfterTrick(m) ? BuildQuien() : BuildTirarCartas()};
        case ServerFrameKind::AuctionWinner:
            if (ParseAuctionWinner(m) != asiento) return {};
            return {*BuildTrumpChoice(0)};
        case ServerFrameKind::Bids:
        case ServerFrameKind::Plays: {
            const bool puja = t[0] == '5';
            const auto f = puja ? ParseBids(m) : ParsePlays(m);
            if (!f || f->next != asiento) return {};
            if (turnosPorTirar > 0) {
                --turnosPorTirar;
                return {};
            }
            std::vector<mensaje> v;
            for (int k = 0; k < (puja ? 9 : 8); ++k)
                v.push_back(puja ? *BuildBid(asiento, k) : *BuildPlay(asiento, k));
            return v;
        }
        default:
            return {};
    }
}

}  // namespace zanfaro::pruebas
