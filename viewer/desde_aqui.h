// "Jugar desde aquí": a game started at a trick of a recorded offline game, as a position in
// the saved game's form that the server plays on from (zfr4sv 0 --privada --desde FILE).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/niveles/nivel.h"
#include "historial/partida_registrada.h"
#include "partida/partida_guardada.h"

namespace zanfaro::visor {

// Where the position is written in the data folder (replaced at each start).
inline constexpr const char* kFicheroPosicion = "ZFR4DESDE.DAT";

// Deal `mano` (index) of an offline record at the start of trick `baza` (1 .. its tricks;
// 0 is the deal as dealt, before its bids): the same format, seats, names and totals, the
// same hands, and every bid, trump and card made before that point; the computer seats at
// `nivel`. nullopt (motivo says why) for a network record, whose hands were not all seen, or
// a step the record does not hold whole.
std::optional<PartidaGuardada> PosicionDesde(const historial::PartidaRegistrada& partida,
                                             std::size_t mano, int baza, NivelOrdenador nivel,
                                             std::string* motivo = nullptr);

// Writes the position for the server, whole or not at all; false when it cannot.
bool EscribirPosicion(const std::filesystem::path& carpeta, const PartidaGuardada& posicion);

// The origin line the new game's record carries: "<record file> mano N baza B".
std::string TextoOrigen(const std::filesystem::path& registro, int numeroMano, int baza);

}  // namespace zanfaro::visor
