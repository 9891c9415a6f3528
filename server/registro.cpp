/*
 * Formats log lines and writes them to stderr, unless an atomic flag that can be flipped at any
 * time mutes them.
 */
#include "server/registro.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace zanfaro::server {
namespace {
std::atomic<bool> silenciado{false};
}

void Registrar(const char* formato, ...) {
    if (silenciado) return;
    // Longer text is cut at 511 characters.
    char linea[512];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(linea, sizeof linea, formato, args);
    va_end(args);
    std::fprintf(stderr, "zfr4sv: %s\n", linea);
}

void SilenciarRegistro(bool silencio) {
    silenciado = silencio;
}

}  // namespace zanfaro::server
