#pragma once
// How fast one sender may chat: a small burst, then a few frames a second.

#include <algorithm>
#include <chrono>

namespace zanfaro::server {

// A token bucket over the steady clock.
class LimiteChat {
  public:
    using Reloj = std::chrono::steady_clock;
    static constexpr double kRafaga = 8;      // frames at once
    static constexpr double kPorSegundo = 4;  // frames a second after that

    // True when a chat frame arriving at `ahora` may be relayed.
    bool Admite(Reloj::time_point ahora) {
        if (!empezado_) {
            empezado_ = true;
            ultima_ = ahora;
        }
        const double s = std::chrono::duration<double>(ahora - ultima_).count();
        ultima_ = ahora;
        fichas_ = std::min(kRafaga, fichas_ + s * kPorSegundo);
        if (fichas_ < 1) return false;
        fichas_ -= 1;
        return true;
    }

  private:
    double fichas_ = kRafaga;
    Reloj::time_point ultima_{};
    bool empezado_ = false;
};

}  // namespace zanfaro::server
