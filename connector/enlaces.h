// The connector's side of the tunnels (zfr4tun): when the host's address cannot be reached
// from outside, each invited player who can is joined to the host's game through a tunnel of
// his own, whose ICE lines the two connectors pass to each other as connector messages of
// kind 'E'. The host runs one tunnel per such guest, to the game server's own port; a guest
// runs one, on whose loopback port his game client connects.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tunnel/proceso.h"

namespace zanfaro::irc {

// The tunnel line by which an invited player says that he can be joined through a tunnel.
inline constexpr const char* kLineaPuedoTunel = "T";
// The game server's port on the host, the only one a host's tunnel joins.
inline constexpr std::uint16_t kPuertoPartida = 1234;

// Whether the host joins its guests through tunnels: by the network settings, and else when
// its address is one that nobody outside its network can reach (a private, shared or
// loopback range).
bool HaceFaltaTunel(const std::string& direccion, const std::filesystem::path& datos);
// True when direccion is an IPv4 address in 10/8, 172.16/12, 192.168/16, 100.64/10, 127/8
// or 169.254/16.
bool DireccionPrivada(const std::string& direccion);

// One running tunnel program and its lines.
class EnlaceConector : public QObject {
  public:
    struct Avisos {
        // A line for the other player's connector.
        std::function<void(const std::string& linea)> haciaOtro;
        // The stream works; puerto is the guest's loopback port (0 on the host).
        std::function<void(tunel::Ruta ruta, std::uint16_t puerto)> listo;
        // It does not, or no longer: why, in words.
        std::function<void(const std::string& motivo)> fallo;
    };
    explicit EnlaceConector(Avisos avisos) : avisos_(std::move(avisos)) {}
    ~EnlaceConector() override;

    // Starts the program with its arguments; false (and fallo told) when it cannot start.
    bool Arrancar(const std::filesystem::path& programa, const std::vector<std::string>& args);
    // A line from the other player's connector: only a well-formed signal reaches the tunnel.
    void DelOtro(const std::string& linea);
    // The tunnel has worked or failed.
    bool Resuelto() const { return resuelto_; }
    // Ends the program (before the game used it).
    void Detener();

  private:
    void Leer();
    void Atiende(const tunel::AvisoProceso& a);
    void Falla(const std::string& motivo);

    Avisos avisos_;
    tunel::ProcesoTunel proceso_;
    std::unique_ptr<QSocketNotifier> notificador_;
    std::uint16_t puerto_ = 0;
    bool resuelto_ = false;
};

}  // namespace zanfaro::irc
