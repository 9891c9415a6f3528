// Before an offline game: the saved game of the data folder, offered to the player.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "partida/partida_guardada.h"

class QWidget;

// The question that offers a saved game: where it stands and the scores so far.
std::string PreguntaContinuar(const zanfaro::PartidaGuardada& g);

// Whether the offline game starts from the saved game: true to go on with it, false for a new
// game, nullopt when the player goes back to the menu. A damaged saved game is told and set
// aside (a new game follows); a saved game that a running game holds is not offered.
std::optional<bool> PreguntarContinuar(QWidget* padre, const std::filesystem::path& carpeta);
