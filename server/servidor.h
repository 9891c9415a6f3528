#pragma once
// The network side of zfr4sv: the listening socket, the client connections
// and the event loop (poll, no threads), with the table inside.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/mesa.h"

namespace zanfaro::server {

// Listening modes of the command line.
enum class Modo { Local = 0, Red = 2 };

// How the server is started.
struct OpcionesServidor {
    Modo modo = Modo::Local;      // Local: 127.0.0.1 only; Red: every IPv4 interface
    std::uint16_t puerto = 1234;  // 0 picks a free port (tests)
    ConfigMesa mesa;
};

struct Conexion;

// One table served over TCP.
class Servidor final : public Temporizador {
  public:
    // Opens the listening socket; nullptr with a message in *error when it cannot.
    static std::unique_ptr<Servidor> Abrir(OpcionesServidor opciones, std::string* error);
    ~Servidor() override;

    // The port it listens on.
    std::uint16_t Puerto() const { return puerto_; }
    // Runs until Parar, or until the game is over and every client has gone.
    // Returns the exit code: 0.
    int Ejecutar();
    // Ends Ejecutar soon; safe from another thread and from a signal handler.
    void Parar();
    // The table, for tests that look at the state after a game.
    const Mesa& MesaActual() const { return *mesa_; }

    void Programar(std::chrono::milliseconds retardo, std::function<void()> accion) override;

  private:
    Servidor(OpcionesServidor opciones, int escucha, int tuboLectura, int tuboEscritura,
             std::uint16_t puerto);
    void Aceptar();
    void Leer(Conexion& c);
    void Escribir(Conexion& c);
    void Tramitar(Conexion& c, const mensaje& m);
    void Limpiar();
    void LanzarVencidos();
    int EsperaMs() const;

    struct Pendiente {
        std::chrono::steady_clock::time_point cuando;
        std::function<void()> accion;
    };

    OpcionesServidor opciones_;
    int escucha_;
    int tuboLectura_;
    int tuboEscritura_;
    std::uint16_t puerto_;
    std::unique_ptr<Mesa> mesa_;
    std::vector<std::unique_ptr<Conexion>> conexiones_;
    std::vector<Pendiente> pendientes_;
    bool parar_ = false;
};

}  // namespace zanfaro::server
