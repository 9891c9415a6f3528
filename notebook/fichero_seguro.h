// Whole-file replacement that never leaves a half-written file under the final name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace zanfaro {

// Writes bytes to temporal, flushes them to disk and renames temporal over destino.
// false on any failure; destino is then untouched and temporal removed.
bool ReemplazarFichero(const std::filesystem::path& destino, const std::filesystem::path& temporal,
                       std::span<const std::uint8_t> bytes);

// The whole content of a file; nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> LeerFichero(const std::filesystem::path& fichero);

}  // namespace zanfaro
