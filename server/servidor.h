#pragma once
// The network side of zfr4sv: the listening socket, the client connections
// and the event loop (epoll), with the table inside, all on one thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "server/mesa.h"

namespace zanfaro::server {

// Exit codes of zfr4sv: a launcher or client that started it can tell the
// player why it is not there.
inline constexpr int kSalidaBien = 0;
inline constexpr int kSalidaError = 1;          // any other failure
inline constexpr int kSalidaUso = 2;            // bad command line
inline constexpr int kSalidaPuertoOcupado = 3;  // another program holds the port

// A connection that has not sent its name in this time is closed.
inline constexpr std::chrono::milliseconds kPlazoNombre{5000};
// With no connection for this long and no game with a person under way, the
// server ends: in mode 0 (the player's own machine) and in mode 2.
inline constexpr std::chrono::milliseconds kPlazoVacioLocal{60000};
inline constexpr std::chrono::milliseconds kPlazoVacioRed{300000};
// After the final scores the connections still open are closed after this
// long: time to read the last frames and leave, not for a client that stopped
// reading or went out of step to keep the server and its port.
inline constexpr std::chrono::milliseconds kPlazoTrasFin{60000};
// More open connections than this are turned away, once no nameless one is
// left to make room: five seats, the ones waiting to join, and room for a
// crowd that has not yet sent its name, so that a few dozen silent ones need
// not push anybody out.
inline constexpr std::size_t kMaxConexiones = 64;
// In mode 2 one address holds at most this many connections without a seat.
inline constexpr int kMaxSinAsientoPorDireccion = 5;

// Listening modes of the command line.
enum class Modo { Local = 0, Red = 2 };

// How the server is started.
struct OpcionesServidor {
    Modo modo = Modo::Local;      // Local: 127.0.0.1 only; Red: every interface, IPv6 and IPv4
    std::uint16_t puerto = 1234;  // 0 picks a free port (tests)
    ConfigMesa mesa;
    std::chrono::milliseconds plazoNombre = kPlazoNombre;
    // nullopt: by the mode (kPlazoVacioLocal or kPlazoVacioRed).
    std::optional<std::chrono::milliseconds> plazoVacio;
    // How long the connections left after the final scores may stay.
    std::chrono::milliseconds plazoTrasFin = kPlazoTrasFin;
    // The table of an offline game: only this user's connections, and one person.
    bool privada = false;
};

struct Conexion;

// One table served over TCP.
class Servidor final : public Temporizador {
  public:
    // Opens the listening socket; nullptr with a message in *error when it
    // cannot, and *ocupado set when another program holds the port.
    static std::unique_ptr<Servidor> Abrir(OpcionesServidor opciones, std::string* error,
                                           bool* ocupado = nullptr);
    ~Servidor() override;

    // The port it listens on.
    std::uint16_t Puerto() const { return puerto_; }
    // Runs until Parar, until the game is over and every client has gone, or
    // until it has had no connection for its idle time and no game with a
    // person is under way. Returns the exit code.
    int Ejecutar();
    // Ends Ejecutar soon; safe from another thread and from a signal handler.
    void Parar();
    // The table, for tests that look at the state after a game.
    const Mesa& MesaActual() const { return *mesa_; }

    void Programar(std::chrono::milliseconds retardo, std::function<void()> accion) override;

  private:
    Servidor(OpcionesServidor opciones, int escucha, int tuboLectura, int tuboEscritura, int epoll,
             std::uint16_t puerto);
    int Bucle();
    void Aceptar();
    bool HacerSitio(const std::string& ip, const std::string& extremo);
    std::vector<std::unique_ptr<Conexion>>::iterator Desalojable();
    void Leer(Conexion& c);
    void Tramitar(Conexion& c, const mensaje& m);
    void LimitarChat(Conexion& c, bool admitido);
    void EnviarRonda();
    void Escribir(Conexion& c);
    void PedirSalida(Conexion& c, bool quiere);
    bool QuedanTramas() const;
    void Limpiar();
    void LanzarVencidos();
    int EsperaMs() const;
    bool Ocioso() const;

    using Reloj = std::chrono::steady_clock;
    struct Pendiente {
        Reloj::time_point cuando;
        std::uint64_t orden;  // keeps equal times in the order they were set
        std::function<void()> accion;
        bool operator>(const Pendiente& o) const {
            return cuando != o.cuando ? cuando > o.cuando : orden > o.orden;
        }
    };

    OpcionesServidor opciones_;
    int escucha_;
    int tuboLectura_;
    int tuboEscritura_;
    int epoll_ = -1;
    std::uint16_t puerto_;
    std::unique_ptr<Mesa> mesa_;
    std::vector<std::unique_ptr<Conexion>> conexiones_;
    std::priority_queue<Pendiente, std::vector<Pendiente>, std::greater<>> pendientes_;
    std::uint64_t ordenPendientes_ = 0;
    std::chrono::milliseconds plazoVacio_;
    Reloj::time_point vacioDesde_;  // last moment with a connection (or the start)
    bool parar_ = false;
    std::optional<Reloj::time_point> finHasta_;  // since the final scores: when all must have gone
    std::size_t siguienteOtra_ = 0;              // where the search for an onlooker to write starts
    bool personaPrivada_ = false;                // the private table's person has come
};

}  // namespace zanfaro::server
