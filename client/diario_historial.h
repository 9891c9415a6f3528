#pragma once
// The record of the game this client plays (docs/record-format.md), kept in the data folder
// from what the hand flow tells: in an offline game every hand, in a network game only the
// own one (the others' cards are the ones they played).

#include <filesystem>
#include <memory>
#include <string>

#include "client/observador_mano.h"
#include "historial/escritor_historial.h"

class TDiarioHistorial final : public TObservadorMano {
  public:
    /// A record in `carpeta`; `enRed` for a network game; `nivel` the computer seats' level
    /// ("" when this client cannot know it); `origen` where a game started part-way came from.
    TDiarioHistorial(std::filesystem::path carpeta, bool enRed, std::string nivel,
                     std::string origen = {});

    void ManoRepartida(const TJuego& j) override;
    void Puja(const TJuego& j, int asiento, int pedidas) override;
    void Subasta(const TJuego& j, int ganador) override;
    void Triunfo(const TJuego& j, int palo) override;
    void Carta(const TJuego& j, int asiento, const TCarta& c) override;
    void Baza(const TJuego& j, int ganador) override;
    void ManoAcabada(const TJuego& j) override;
    void PartidaAcabada(const TJuego& j) override;

    /// The record file; empty until the first deal.
    std::filesystem::path Fichero() const;
    /// The writer, for what else follows the game (the notebook sheet).
    zanfaro::historial::EscritorHistorial* Escritor() { return escritor_.get(); }

  private:
    bool Abrir(const TJuego& j);

    std::filesystem::path carpeta_;
    bool enRed_;
    std::string nivel_, origen_;
    std::unique_ptr<zanfaro::historial::EscritorHistorial> escritor_;
    bool fallo_ = false;  // the file could not be made: the game goes on unrecorded
};

/// The level of the computer seats an offline game of this data folder plays at, as the
/// server reads it: the environment's ZANFARO_NIVEL (a game started with a level of its
/// own), else the preferences file, else the default.
std::string NivelPartidaLocal(const std::filesystem::path& carpeta);
