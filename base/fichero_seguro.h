// Whole-file replacement that never leaves a half-written file under the final name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace zanfaro {

// Writes bytes to a temporary file of this writer's own, named from temporal, flushes them to
// disk and renames it over destino. Two writers at once each use their own temporary file, so
// neither removes or overwrites the other's. false on any failure; destino is then untouched
// and the temporary file removed.
bool ReemplazarFichero(const std::filesystem::path& destino, const std::filesystem::path& temporal,
                       std::span<const std::uint8_t> bytes);

// Removes the temporary files named from temporal that writers killed half-way left behind.
// Only for a caller that holds the lock every writer of that file takes (CerrojoExclusivo):
// then no temporary file of another writer can be in use.
void BorrarTemporalesHuerfanos(const std::filesystem::path& temporal);

// The whole content of a file; nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> LeerFichero(const std::filesystem::path& fichero);

// An exclusive lock on a lock file (created when missing), held until destruction. Every
// process that takes the lock of the same file waits for the one that holds it; the lock is
// released by the system if its holder dies.
class CerrojoExclusivo {
  public:
    explicit CerrojoExclusivo(const std::filesystem::path& fichero);
    ~CerrojoExclusivo();
    CerrojoExclusivo(const CerrojoExclusivo&) = delete;
    CerrojoExclusivo& operator=(const CerrojoExclusivo&) = delete;

    // true when the lock is held; false when the lock file could not be opened or locked.
    bool Tomado() const { return tomado_; }

  private:
    int fd_ = -1;
    bool tomado_ = false;
};

}  // namespace zanfaro
