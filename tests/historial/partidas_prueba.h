// Records for the tests: small hand-made ones, and whole games played by five computer
// seats from a seed and recorded through the writer as the client records them.
#pragma once

#include <cstdint>
#include <filesystem>

#include "historial/partida_registrada.h"

namespace prueba {

// A game of one whole 2-card deal (format "2S"), scored by the rules.
zanfaro::historial::PartidaRegistrada PartidaCorta();

// Plays the built-in format with five computer seats from the seed and records every deal
// through a writer in carpeta; returns the record file. The engine's final totals go to
// totales.
std::filesystem::path GrabarPartidaSembrada(const std::filesystem::path& carpeta,
                                            std::uint64_t semilla, int totales[5]);

}  // namespace prueba
