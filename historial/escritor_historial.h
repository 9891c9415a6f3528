// Writes a game's record as it is played: the header when the game starts, then each deal
// whole at its end, each write flushed to disk, so that a crash loses at most the deal in
// play. The hand flow calls it at the start of a deal, at each bid, card and trick, and at
// the end of the deal and of the game; calls out of that order are ignored.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "historial/partida_registrada.h"

namespace zanfaro::historial {

class EscritorHistorial {
  public:
    // Creates a new record file in carpeta, named from the local date and time (never over
    // an existing file), and writes the header. nullptr when the file cannot be made;
    // error then says why.
    static std::unique_ptr<EscritorHistorial> Crear(const std::filesystem::path& carpeta,
                                                    const PartidaRegistrada& cabecera,
                                                    std::string* error = nullptr);
    ~EscritorHistorial();
    EscritorHistorial(const EscritorHistorial&) = delete;
    EscritorHistorial& operator=(const EscritorHistorial&) = delete;

    const std::filesystem::path& Fichero() const { return fichero_; }

    // A deal begins (or its cards came again: they replace the ones of this deal). manos
    // holds the hands in slot order as (value, suit); conocida which of them the player may
    // keep. The trump card is -1/-1 while an auction has none.
    void EmpezarMano(int numero, char tipo, int repartidor, int pinta_numero, int pinta_palo,
                     const std::array<std::vector<std::array<int, 2>>, NumAsientos>& manos,
                     const std::array<bool, NumAsientos>& conocida);
    // A bid of seat asiento (fase 1: the second bidding of a 'T' deal).
    void Puja(int asiento, int pedidas, int fase);
    // The auction was won by ganador, who named palo trumps (palo may come later, -1 now).
    void Subasta(int ganador);
    void Triunfo(int palo);
    // A card reached the table.
    void Carta(int asiento, int numero, int palo);
    // A trick was closed and won by ganador.
    void Baza(int ganador);
    // The deal is over: its lines go to the file and to disk. false when they could not.
    bool AcabarMano(const std::array<int, NumAsientos>& hechas,
                    const std::array<int, NumAsientos>& puntos);
    // The server's final scores; the notebook sheet the game was stored as.
    bool Final(const std::array<int, NumAsientos>& final);
    bool Hoja(int hoja);

    // The deal in play (tests, the coach).
    const ManoRegistrada* ManoEnCurso() const { return en_mano_ ? &mano_ : nullptr; }

  private:
    EscritorHistorial(int fd, std::filesystem::path fichero);
    bool Anadir(const std::string& texto);

    int fd_ = -1;
    std::filesystem::path fichero_;
    ManoRegistrada mano_;
    bool en_mano_ = false;
    bool acabada_ = false;
    bool hoja_dicha_ = false;
};

// The local date and time as a record writes it, "YYYY-MM-DD HH:MM:SS".
std::string FechaAhora();

}  // namespace zanfaro::historial
