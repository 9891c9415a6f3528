#pragma once
// A server on a free loopback port, run in a thread of the test.

#include <thread>

#include "server/servidor.h"

namespace zanfaro::pruebas {

// Opens the server on port 0 and runs it until the game ends or the fixture goes.
class ServidorEnHilo {
  public:
    explicit ServidorEnHilo(server::ConfigMesa mesa) {
        server::OpcionesServidor o;
        o.puerto = 0;
        o.mesa = std::move(mesa);
        std::string error;
        servidor_ = server::Servidor::Abrir(std::move(o), &error);
        if (servidor_) hilo_ = std::thread([this] { servidor_->Ejecutar(); });
    }
    ~ServidorEnHilo() {
        if (servidor_) servidor_->Parar();
        if (hilo_.joinable()) hilo_.join();
    }
    bool Abierto() const { return servidor_ != nullptr; }
    std::uint16_t Puerto() const { return servidor_->Puerto(); }
    // Waits for the server to end by itself (the game over and every client gone).
    void Esperar() {
        if (hilo_.joinable()) hilo_.join();
    }
    // Only after Esperar.
    const server::Mesa& MesaFinal() const { return servidor_->MesaActual(); }

  private:
    std::unique_ptr<server::Servidor> servidor_;
    std::thread hilo_;
};

// The table of a test: a given format, fixed seed, and a bid delay that is
// short but still far above the scheduling jitter of unpaced robots.
inline server::ConfigMesa MesaDePrueba(std::string formato, std::uint64_t semilla = 7) {
    server::ConfigMesa c;
    c.formato = std::move(formato);
    c.nombres = {"ANA", "BEA", "CARLOS", "DIEGO", "ELENA", "FELIPE"};
    c.semilla = semilla;
    c.retardoPuja = std::chrono::milliseconds(100);
    return c;
}

}  // namespace zanfaro::pruebas
