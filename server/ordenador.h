#pragma once
// The computer seat: answers at once with the bid, card and suit of its level.

#include <memory>

#include "engine/niveles/nivel.h"
#include "server/participante.h"

namespace zanfaro::server {

// A seat the computer plays.
class Ordenador final : public Participante {
  public:
    explicit Ordenador(NivelOrdenador nivel = NivelPorDefecto) : jugador_(CrearJugador(nivel)) {}
    bool EsPersona() const override { return false; }
    void Enviar(const mensaje&) override {}
    std::optional<int> Puja(const TJuego& juego, int asiento, const PeticionPuja& p) override;
    std::optional<int> Carta(const TJuego& juego, int asiento) override;
    std::optional<int> Palo(const TJuego& juego, int asiento) override;
    void Desconectar() override {}

  private:
    std::unique_ptr<JugadorOrdenador> jugador_;
};

}  // namespace zanfaro::server
