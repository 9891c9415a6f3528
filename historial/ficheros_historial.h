// The records in the data folder, and the notebook sheet a record belongs to.
#pragma once

#include <filesystem>
#include <vector>

#include "historial/partida_registrada.h"
#include "notebook/cuaderno.h"

namespace zanfaro::historial {

// The record files of a folder, oldest first (their names begin with the date).
std::vector<std::filesystem::path> ListarHistoriales(const std::filesystem::path& carpeta);

// Whether sheet h is the score sheet of the recorded game: the same player's seat, names and
// format, and the same totals after every recorded deal (the server's final scores after
// the last one, when the record has them).
bool HojaCorresponde(const HojaVirtual& h, const PartidaRegistrada& partida);

// Index of the game's sheet in a loaded notebook: the one the record names when it
// corresponds, else the last sheet that does; -1 when none does (never stored, or a notebook
// from elsewhere).
int BuscarHoja(const CuadernoVirtual& cuaderno, const PartidaRegistrada& partida);

}  // namespace zanfaro::historial
