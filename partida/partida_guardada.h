// A game kept between two runs: the format, the seats, the level, the scores of the deals
// played and the deal in progress as it was dealt, with the moves made in it so far. The text
// form (docs/partida-guardada.md) carries a version and a checksum; reading refuses a text
// that is not whole and right, never taking part of it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clases4.h"
#include "engine/niveles/nivel.h"

namespace zanfaro {

// The version this program writes and the only one it reads.
inline constexpr int kVersionPartidaGuardada = 1;
// The first word of the text.
inline constexpr const char* kCabeceraPartidaGuardada = "ZFR4PARTIDA";

// One card by value index (0 two .. 9 ace) and suit (0 Oros .. 3 Bastos).
struct CartaGuardada {
    int numero = -1;
    int palo = -1;
    bool operator==(const CartaGuardada&) const = default;
};

// One seat: its name and whether a person plays it.
struct AsientoGuardado {
    std::string nombre;
    bool persona = false;
    bool operator==(const AsientoGuardado&) const = default;
};

// One move of the deal in progress, in the order made: a bid, the auction winner's trump suit,
// or a card played.
struct JugadaGuardada {
    enum class Tipo { Puja, Triunfo, Carta };
    Tipo tipo = Tipo::Puja;
    int asiento = -1;     // who made it (-1 for Triunfo: the auction's winner, by the rules)
    int valor = -1;       // the bid, or the suit chosen
    CartaGuardada carta;  // the card played
    bool operator==(const JugadaGuardada&) const = default;
};

// Totals and missed tricks of the five seats after one deal.
struct PuntosMano {
    std::array<int, NumAsientos> puntos{};
    std::array<int, NumAsientos> fallos{};
    bool operator==(const PuntosMano&) const = default;
};

// A game in progress.
struct PartidaGuardada {
    std::string formato;  // deal letters from deal 1 on, without the closing 'X'
    NivelOrdenador nivel = NivelPorDefecto;
    std::array<AsientoGuardado, NumAsientos> asientos;
    int mano = 1;                    // the deal in progress, 1 .. formato.size()
    int repartidor = 0;              // its dealer
    std::vector<PuntosMano> hechas;  // deals 1 .. mano-1, in order
    // The deal in progress as dealt, seat by seat (empty: it was not dealt yet), and the
    // card turned up for trumps.
    std::array<std::vector<CartaGuardada>, NumAsientos> cartas;
    std::optional<CartaGuardada> pinta;
    std::vector<JugadaGuardada> movimientos;  // made in it so far
    bool operator==(const PartidaGuardada&) const = default;

    // True when the deal in progress is kept with its cards.
    bool Repartida() const { return pinta.has_value(); }
};

// Why a text was not read.
struct LecturaPartida {
    enum class Estado { Correcta, Danada, OtraVersion };
    Estado estado = Estado::Danada;
    PartidaGuardada partida;  // only when Correcta
    std::string motivo;       // what was wrong, for the log and the player
};

// The text of a game, ending with its checksum line.
std::string CodificarPartida(const PartidaGuardada& p);
// Reads a text made by CodificarPartida (or by hand, with the right checksum).
LecturaPartida DecodificarPartida(std::string_view texto);
// What is wrong with a game (format, seats, scores, cards, moves); empty when nothing. The
// moves are checked for who holds each card and that none comes twice; whether a move was
// legal at its moment is for the table that replays them.
std::string ErrorDePartida(const PartidaGuardada& p);

// A card as the text writes it: the value digit and the suit letter ("9O" the ace of Oros).
std::string TextoCarta(const CartaGuardada& c);
std::optional<CartaGuardada> LeerCarta(std::string_view texto);

}  // namespace zanfaro
