#pragma once
// The game format and the computer seats' names, from ZFR4DATA.DAT; the computer's level
// from the preferences file.

#include <filesystem>

#include "server/mesa.h"

namespace zanfaro::server {

// Reads the format and the player list of the settings file in `carpeta`
// into `config`; keeps the built-in ones when the file is missing or broken
// or its format holds a letter that is no deal. Returns false when it fell
// back to the built-in values. The level is read either way ("medio" when the preferences
// file or its key is missing or holds no level).
bool LeerConfiguracion(const std::filesystem::path& carpeta, ConfigMesa& config);

}  // namespace zanfaro::server
