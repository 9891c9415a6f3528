#pragma once
// A server on a free loopback port, run in a thread of the test.

#include <atomic>
#include <thread>

#include "server/servidor.h"

namespace zanfaro::pruebas {

// Opens the server on port 0 and runs it until the game ends or the fixture goes.
class ServidorEnHilo {
  public:
    explicit ServidorEnHilo(server::ConfigMesa mesa) : ServidorEnHilo(Opciones(std::move(mesa))) {}
    explicit ServidorEnHilo(server::OpcionesServidor o) {
        o.puerto = 0;
        std::string error;
        servidor_ = server::Servidor::Abrir(std::move(o), &error);
        if (servidor_)
            hilo_ = std::thread([this] {
                servidor_->Ejecutar();
                terminado_ = true;
            });
    }
    static server::OpcionesServidor Opciones(server::ConfigMesa mesa) {
        server::OpcionesServidor o;
        o.mesa = std::move(mesa);
        return o;
    }
    ~ServidorEnHilo() {
        if (servidor_) servidor_->Parar();
        if (hilo_.joinable()) hilo_.join();
    }
    bool Abierto() const { return servidor_ != nullptr; }
    // Asks the server to end; safe from any thread, the server's own included.
    void Parar() { servidor_->Parar(); }
    std::uint16_t Puerto() const { return servidor_->Puerto(); }
    // Waits for the server to end by itself (the game over and every client gone).
    void Esperar() {
        if (hilo_.joinable()) hilo_.join();
    }
    // True once the server has ended by itself, waiting at most `plazo`.
    bool TerminaEn(std::chrono::milliseconds plazo) {
        const auto hasta = std::chrono::steady_clock::now() + plazo;
        while (!terminado_ && std::chrono::steady_clock::now() < hasta)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return terminado_;
    }
    // Only after Esperar.
    const server::Mesa& MesaFinal() const { return servidor_->MesaActual(); }

  private:
    std::unique_ptr<server::Servidor> servidor_;
    std::thread hilo_;
    std::atomic<bool> terminado_{false};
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
