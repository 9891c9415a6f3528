// Stepping through a game's record deal by deal and trick by trick, and the table each step
// shows, laid out in the engine's game state as the client would hold it at that moment.
#pragma once

#include <cstddef>
#include <string>

#include "engine/cjuego.h"
#include "historial/partida_registrada.h"

namespace zanfaro::visor {

// A step of a replay: deal `mano` (index into the record's deals) with `baza` 0 for the deal
// as dealt and bid, or 1..n for trick baza with its five cards on the table.
struct PosicionRepeticion {
    std::size_t mano = 0;
    int baza = 0;
    bool operator==(const PosicionRepeticion&) const = default;
};

// The steps of a record in order, forward and back; every move stays within the record.
class Recorrido {
  public:
    explicit Recorrido(const historial::PartidaRegistrada& partida) : p_(partida) {}
    const PosicionRepeticion& Posicion() const { return pos_; }
    bool Vacio() const { return p_.manos.empty(); }
    int Bazas() const;  // tricks of the current deal

    // Each returns false (and stays) at the end it moves towards.
    bool Adelante();       // next trick, or the next deal as dealt
    bool Atras();          // trick before, or the last trick of the deal before
    bool ManoSiguiente();  // the next deal as dealt
    bool ManoAnterior();   // the deal before as dealt (or this one's start, when inside it)
    void Inicio() { pos_ = {}; }
    void Final();  // the last trick of the last deal
    bool Ir(PosicionRepeticion pos);

  private:
    const historial::PartidaRegistrada& p_;
    PosicionRepeticion pos_;
};

// What a step shows, beyond the table in `juego`.
struct VistaPaso {
    bool bien = true;  // false: the record breaks a rule before this step
    std::string motivo;
    int ganador = -1;     // the trick's winner (a trick step)
    bool ultima = false;  // the deal's last trick: the deal is scored
};

// Lays out the step in `juego` as the client holds it then: hands with the cards played
// before it, the bids, the trump, the trick's cards on the table with its winner counted,
// and after the last trick the deal's scores. The phase is the client's for that moment.
VistaPaso MontarPaso(const historial::PartidaRegistrada& partida, PosicionRepeticion pos,
                     TJuego& juego);

}  // namespace zanfaro::visor
