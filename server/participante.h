#pragma once
// What the table asks of a seat. A computer seat and a remote client sit
// behind the same interface: the table asks, and the seat either answers
// at once or later through a frame of its client.

#include <optional>

#include "comms/mensaje.h"
#include "engine/cjuego.h"

namespace zanfaro::server {

// A bid the table asks for.
struct PeticionPuja {
    int palo = -1;            // trump suit the seat knows (-1 in a blind auction)
    int total = 0;            // bids made before this seat in this phase
    int orden = 0;            // bidding position (0..4; 5..9 in a 'T' deal's second phase)
    std::optional<int> fija;  // a bid the seat must repeat (the auction winner's second phase)
};

// One seat of the table.
class Participante {
  public:
    virtual ~Participante() = default;
    // True while a person plays the seat: the roster shows it as human and the
    // steps every person asks for ("3QUIEN#" ...) wait for it.
    virtual bool EsPersona() const = 0;
    // A frame of the table for this seat's player; a computer seat drops it.
    virtual void Enviar(const mensaje& m) = 0;
    // Asks for the seat's bid; nullopt when the answer will come as a frame.
    virtual std::optional<int> Puja(const TJuego& juego, int asiento, const PeticionPuja& p) = 0;
    // Asks for the hand slot to play; nullopt when the answer will come as a frame.
    virtual std::optional<int> Carta(const TJuego& juego, int asiento) = 0;
    // Asks the auction winner for the trump suit; nullopt as above.
    virtual std::optional<int> Palo(const TJuego& juego, int asiento) = 0;
    // The table takes the seat away: a remote seat closes its connection once
    // its frames are out.
    virtual void Desconectar() = 0;
    // The seat's number changed (a hole closed while players gather).
    virtual void Reubicar(int /*asiento*/) {}
};

}  // namespace zanfaro::server
