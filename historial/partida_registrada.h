// The record of one game as its player saw it: who sat where, the format and the level of
// the computer seats, and for every deal its hands, bids, cards and points. What the text
// file holds (see docs/record-format.md), in memory; plain C++ over the engine's cards.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/clases4.h"

namespace zanfaro::historial {

inline constexpr int kVersionHistorial = 1;
inline constexpr const char* kCabeceraHistorial = "zanfaro-historial";
// Record files are "partida-<date>-<time>[-n].zfh" in the data folder, beside the notebook.
inline constexpr const char* kPrefijoHistorial = "partida-";
inline constexpr const char* kExtensionHistorial = ".zfh";

// One bid: the seat, the tricks it asked for and the bidding phase (0, or 1 for the second
// bidding of a 'T' deal).
struct PujaRegistrada {
    int asiento = -1;
    int pedidas = -1;
    int fase = 0;
    bool operator==(const PujaRegistrada&) const = default;
};

// One card on the table: the seat that played it and the card.
struct CartaJugada {
    int asiento = -1;
    int numero = -1;
    int palo = -1;
    bool operator==(const CartaJugada&) const = default;
};

// One deal: what was dealt, bid and played, and how it was scored.
struct ManoRegistrada {
    int numero = 0;         // deal number, 1 for the first
    char tipo = '1';        // the format letter of the deal
    int repartidor = -1;    // dealer seat
    int pinta_numero = -1;  // the trump card; -1/-1 while an auction has none
    int pinta_palo = -1;
    // The hands as dealt, in slot order (value, suit); conocida[s] false when the record's
    // player was not entitled to see seat s's hand (a network game): its cards are then
    // only those it played.
    std::array<std::vector<std::array<int, 2>>, NumAsientos> manos;
    std::array<bool, NumAsientos> conocida{};
    std::vector<PujaRegistrada> pujas;  // in bidding order, both phases
    int ganador_subasta = -1;           // seat that won an auction ('S', 'T')
    std::vector<CartaJugada> jugadas;   // every card in play order
    std::vector<int> ganadores;         // the winner of each closed trick
    std::array<int, NumAsientos> hechas{};
    std::array<int, NumAsientos> puntos{};  // every seat's total after this deal
    bool operator==(const ManoRegistrada&) const = default;
};

// The whole game.
struct PartidaRegistrada {
    std::string fecha;    // "YYYY-MM-DD HH:MM:SS", local time of the first line
    bool en_red = false;  // a network game: only the own hand is recorded
    std::string formato;  // the format letters from deal 1 on, without the final 'X'
    std::string nivel;    // "basico", "medio", "fuerte", or "" when the player cannot know
    int yo = 0;           // the player's seat
    std::array<std::string, NumAsientos> nombres;
    std::array<int, NumAsientos> ordohum{};  // 3 human, 2 computer
    std::string origen;  // for a game started from another record: where ("" otherwise)
    // Every seat's total before the first deal of the record: zero, except for a game that
    // was started part-way (from another record or a saved game).
    std::array<int, NumAsientos> previos{};
    std::vector<ManoRegistrada> manos;
    std::optional<std::array<int, NumAsientos>> final;  // the server's final scores
    std::optional<int> hoja;  // index (0-based) of the notebook sheet the game was stored as
    bool operator==(const PartidaRegistrada&) const = default;
};

}  // namespace zanfaro::historial
