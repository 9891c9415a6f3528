// A recorded deal played again through the engine: the table at any trick, and the check
// that every card, trick and point of the record follows the rules.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/cjuego.h"
#include "historial/partida_registrada.h"

namespace zanfaro::historial {

using ManoCartas = std::vector<std::array<int, 2>>;

// Every seat's hand as dealt: the recorded one where it is known, otherwise the cards the
// seat played, in the order it played them.
std::array<ManoCartas, NumAsientos> ManosCompletas(const ManoRegistrada& mano);

// Every seat's total before deal indice of the record.
std::array<int, NumAsientos> PuntosAntes(const PartidaRegistrada& partida, std::size_t indice);

// Sets juego to deal indice of the record just before the first card of trick baza (1 for
// the deal's first trick; one past the last for the deal played out, not yet scored): the
// format, dealer, hands and trump, the bids, the tricks before baza played and closed, and
// the totals before the deal in the score rows. false when the record breaks a rule before
// that point; motivo then says where.
bool PonerEnBaza(const PartidaRegistrada& partida, std::size_t indice, int baza, TJuego& juego,
                 std::string* motivo = nullptr);

// The number of tricks of deal indice (the cards each seat holds).
int BazasDeMano(const PartidaRegistrada& partida, std::size_t indice);

struct Comprobacion {
    bool bien = true;
    std::string motivo;  // the first thing that does not add up
};

// Plays deal indice through the engine and compares every trick's winner, the tricks won and
// the totals with what the record says.
Comprobacion ComprobarMano(const PartidaRegistrada& partida, std::size_t indice);
// The same for every deal of the record.
Comprobacion ComprobarPartida(const PartidaRegistrada& partida);

}  // namespace zanfaro::historial
