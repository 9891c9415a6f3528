// Keeps the offline game in the saved game's file of the data folder: written at every deal
// and when the player leaves, removed when the game ends.
#pragma once

#include <filesystem>
#include <functional>

#include "partida/fichero_partida.h"
#include "server/observador_mesa.h"

namespace zanfaro::server {

class GuardianPartida final : public ObservadorMesa {
  public:
    // alIrse runs once the player has left and the game is saved: the server then ends.
    GuardianPartida(std::filesystem::path carpeta, std::function<void()> alIrse);

    // False when another offline game of this machine holds the saved game: this one plays
    // without saving.
    bool Guarda() const { return dueno_.Tomado(); }

    void ManoRepartida(const Mesa& mesa) override;
    void PartidaTerminada(const Mesa& mesa) override;
    bool PersonaSeVa(const Mesa& mesa, int asiento) override;

  private:
    void Guardar(const Mesa& mesa);

    std::filesystem::path carpeta_;
    DuenoPartida dueno_;
    std::function<void()> alIrse_;
};

}  // namespace zanfaro::server
