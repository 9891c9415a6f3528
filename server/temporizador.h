#pragma once
// Delayed steps of the table, run by the server's event loop.

#include <chrono>
#include <functional>

namespace zanfaro::server {

// Runs an action once, after a delay, on the table's thread.
class Temporizador {
  public:
    using Reloj = std::chrono::steady_clock;
    virtual ~Temporizador() = default;
    virtual void Programar(std::chrono::milliseconds retardo, std::function<void()> accion) = 0;
    // The time the delays count from (tests drive a clock of their own).
    virtual Reloj::time_point Ahora() const { return Reloj::now(); }
};

}  // namespace zanfaro::server
