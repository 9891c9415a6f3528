// The saved game's file in the data folder: read, written whole and atomically, removed when
// the game ends, set aside when damaged; and the lock by which one running game owns it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/safe_file.h"
#include "partida/partida_guardada.h"

namespace zanfaro {

inline constexpr const char* kFicheroPartida = "ZFR4PART.DAT";
// Where a damaged file is moved, so that it is neither loaded nor lost.
inline constexpr const char* kFicheroPartidaApartada = "ZFR4PART.MAL";

// What the data folder holds.
struct PartidaEnCarpeta {
    enum class Estado { NoHay, Correcta, Danada, OtraVersion };
    Estado estado = Estado::NoHay;
    PartidaGuardada partida;  // only when Correcta
    std::string motivo;       // when Danada or OtraVersion
};

PartidaEnCarpeta LeerPartidaGuardada(const std::filesystem::path& carpeta);
// Replaces the file whole; a crash leaves the old one or the new one, never a mix.
bool GuardarPartida(const std::filesystem::path& carpeta, const PartidaGuardada& p);
// The game is over: nothing left to resume.
void BorrarPartidaGuardada(const std::filesystem::path& carpeta);
// Moves a damaged file to kFicheroPartidaApartada (over an older one); false when it cannot.
bool ApartarPartidaGuardada(const std::filesystem::path& carpeta);

// The right to write the saved game, held by one running game at a time for its whole life
// (a second offline game on the machine plays without saving, instead of overwriting the
// first one's). The system drops the lock when its holder dies.
class DuenoPartida {
  public:
    explicit DuenoPartida(const std::filesystem::path& carpeta);
    bool Tomado() const { return cerrojo_.Held(); }

  private:
    ExclusiveLock cerrojo_;
};

// True while a running game holds the saved game (it is that game's, not one to resume).
bool PartidaEnJuego(const std::filesystem::path& carpeta);

}  // namespace zanfaro
