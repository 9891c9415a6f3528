// Where the data files live: the one place every program asks for the folder of
// ZFR4DATA.DAT, CUADVIR.ZFR and the preferences file.
#pragma once

#include <filesystem>

// The environment variable that names the data folder outright.
inline constexpr const char* kVariableCarpetaDatos = "ZANFARO_DATOS";

// The data folder: $ZANFARO_DATOS when set and not empty; otherwise the current folder when it
// already holds ZFR4DATA.DAT or CUADVIR.ZFR (games kept the old way stay where they are);
// otherwise the per-user folder $XDG_DATA_HOME/zanfaro4 (~/.local/share/zanfaro4). The folder is
// not created here: see PrepararCarpetaDatos.
std::filesystem::path CarpetaDatos();

// Creates the folder (and its parents) before a first write; false when it cannot be made.
bool PrepararCarpetaDatos(const std::filesystem::path& carpeta);
