#pragma once
// The computer seat: answers at once with the engine's bid, card and suit.

#include "server/participante.h"

namespace zanfaro::server {

// A seat the computer plays.
class Ordenador final : public Participante {
  public:
    bool EsPersona() const override { return false; }
    void Enviar(const mensaje&) override {}
    std::optional<int> Puja(const TJuego& juego, int asiento, const PeticionPuja& p) override;
    std::optional<int> Carta(const TJuego& juego, int asiento) override;
    std::optional<int> Palo(const TJuego& juego, int asiento) override;
    void Desconectar() override {}
};

}  // namespace zanfaro::server
