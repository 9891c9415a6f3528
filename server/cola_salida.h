#pragma once
// The frames waiting to go out on one connection, with chat giving way to
// the game when a reader falls behind.

#include <cstddef>
#include <cstdint>
#include <string>

#include "comms/mensaje.h"

namespace zanfaro::server {

// A reader this far behind gets no more chat frames until it catches up.
inline constexpr std::size_t kSalidaMaxChat = 64 * 1024;
// A reader this far behind in game frames alone is dropped.
inline constexpr std::size_t kSalidaMax = 1 << 20;

// Whole frames in order; the first may be partly sent already.
class ColaSalida {
  public:
    enum class Resultado {
        Puesta,          // queued
        ChatDescartado,  // a chat frame dropped: the reader is behind
        Desbordada,      // no room even without chat: the reader must go
    };

    explicit ColaSalida(std::size_t maximo = kSalidaMax, std::size_t maximoChat = kSalidaMaxChat)
        : maximo_(maximo), maximoChat_(maximoChat) {}

    // Queues one frame. A game frame is never dropped: when it does not fit,
    // the chat frames waiting are dropped first, and only then is it refused.
    Resultado Poner(const mensaje& m);
    const char* Datos() const { return bytes_.data(); }
    std::size_t Tamano() const { return bytes_.size(); }
    bool Vacia() const { return bytes_.empty(); }
    // The first n bytes have gone out.
    void Consumir(std::size_t n) { bytes_.erase(0, n); }
    // Chat frames dropped so far.
    std::uint64_t ChatDescartado() const { return chatDescartado_; }

  private:
    void PurgarChat();

    std::size_t maximo_;
    std::size_t maximoChat_;
    std::string bytes_;
    std::uint64_t chatDescartado_ = 0;
};

}  // namespace zanfaro::server
