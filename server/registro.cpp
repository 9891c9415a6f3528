#include "server/registro.h"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>

#include "server/limite_chat.h"

namespace zanfaro::server {
namespace {

std::atomic<bool> silenciado{false};

// One clave's allowance and what it lost.
struct Cupo {
    LimiteChat limite;
    std::uint64_t omitidas = 0;
    std::chrono::steady_clock::time_point ultima{};
};

// Claves unused this long are forgotten (telling what they lost), once there
// are more than kClavesMax of them: a crowd of addresses does not grow the map.
constexpr std::size_t kClavesMax = 256;
constexpr auto kOlvido = std::chrono::seconds(30);
// A clave that left lines out and has been quiet this long has the count told.
constexpr auto kCallada = std::chrono::seconds(1);

std::mutex cuposMutex;
std::map<std::string, Cupo> cupos;

void Escribir(const char* linea) {
    std::fprintf(stderr, "zfr4sv: %s\n", linea);
}

void Omitidas(const std::string& clave, std::uint64_t n) {
    char linea[600];
    std::snprintf(linea, sizeof linea, "%s: %llu lineas parecidas omitidas", clave.c_str(),
                  static_cast<unsigned long long>(n));
    Escribir(linea);
}

// What claves quiet for a while left out is told, and once there are many,
// those unused for long are forgotten.
void Olvidar(std::chrono::steady_clock::time_point ahora) {
    for (auto& [clave, c] : cupos) {
        if (c.omitidas == 0 || ahora - c.ultima < kCallada) continue;
        Omitidas(clave, c.omitidas);
        c.omitidas = 0;
    }
    if (cupos.size() <= kClavesMax) return;
    for (auto it = cupos.begin(); it != cupos.end();) {
        if (ahora - it->second.ultima < kOlvido) {
            ++it;
            continue;
        }
        if (it->second.omitidas > 0) Omitidas(it->first, it->second.omitidas);
        it = cupos.erase(it);
    }
}

void EscribirFormato(const char* formato, va_list args) {
    char linea[512];
    std::vsnprintf(linea, sizeof linea, formato, args);
    Escribir(linea);
}

}  // namespace

void Registrar(const char* formato, ...) {
    if (silenciado) return;
    va_list args;
    va_start(args, formato);
    EscribirFormato(formato, args);
    va_end(args);
}

void RegistrarLimitado(const std::string& clave, const char* formato, ...) {
    if (silenciado) return;
    const auto ahora = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> cerrojo(cuposMutex);
    Cupo& c = cupos[clave];
    Olvidar(ahora);
    c.ultima = ahora;
    if (!c.limite.Admite(ahora)) {
        ++c.omitidas;
        return;
    }
    if (c.omitidas > 0) Omitidas(clave, c.omitidas);
    c.omitidas = 0;
    va_list args;
    va_start(args, formato);
    EscribirFormato(formato, args);
    va_end(args);
}

void ResumirRegistro() {
    if (silenciado) return;
    std::lock_guard<std::mutex> cerrojo(cuposMutex);
    for (auto& [clave, c] : cupos) {
        if (c.omitidas > 0) Omitidas(clave, c.omitidas);
        c.omitidas = 0;
    }
}

void SilenciarRegistro(bool silencio) {
    silenciado = silencio;
}

}  // namespace zanfaro::server
