// One tunnel: a TCP connection of the game on this machine joined to one ICE stream to the
// other player's machine (libnice's reliable mode: a TCP-like stream over UDP, straight
// through the routers when they let it, through a TURN relay when not).
//
// The host's side connects, once the stream is up, to the game server on this machine, at
// the port it was given (never one a peer names); the guest's side listens on the loopback
// for the game client. Bytes go over the stream in chunks of "length (2 bytes, big-endian),
// bytes"; a chunk of length 0 says that this side's TCP connection ended.
//
// Runs on the thread default GLib main context; the owner runs its loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tunnel/senal.h"

namespace zanfaro::tunel {

enum class Papel { Anfitrion, Invitado };

// The way the stream found from one machine to the other.
enum class Ruta {
    RedLocal,  // both on one network
    Routers,   // through the routers, each opened by the other's packets (hole punching)
    Rele,      // through the TURN relay
};

// A server by numeric address.
struct Extremo {
    std::string ip;
    std::uint16_t puerto = 0;
};

struct OpcionesTunel {
    Papel papel = Papel::Invitado;
    // Host: the game server's port on this machine. Guest: the loopback port to listen on
    // (0: a free one).
    std::uint16_t puerto = 0;
    std::optional<Extremo> stun;
    std::optional<Extremo> turn;
    std::string usuario;
    std::string clave;
    // Only these local addresses are offered (tests); empty: every interface's.
    std::vector<std::string> direcciones;
    // From the start to a working stream.
    std::chrono::milliseconds plazo{45000};
    // Guest: from a working stream to the game client's connection.
    std::chrono::milliseconds plazoCliente{60000};
};

// What the tunnel tells its owner, each from the main loop.
struct AvisosTunel {
    // A local signal for the other side: the credentials, each candidate, their end.
    std::function<void(const Senal&)> senal;
    // Guest: the loopback port on which the game client may connect.
    std::function<void(std::uint16_t)> puerto;
    // The stream works.
    std::function<void(Ruta)> listo;
    // No stream came, or it broke: why, in words.
    std::function<void(const std::string&)> fallo;
    // The game's connection is over on both sides (or can never be made): the tunnel is done.
    std::function<void()> fin;
};

class Tunel {
  public:
    Tunel(OpcionesTunel opciones, AvisosTunel avisos);
    ~Tunel();
    Tunel(const Tunel&) = delete;
    Tunel& operator=(const Tunel&) = delete;

    // Creates the ICE agent and gathers the candidates (guest: first opens the listener).
    // False, with the reason told through `fallo`, when it cannot.
    bool Iniciar();
    // A signal from the other side (already checked by Lee).
    void Remota(const Senal& s);
    // Gives the relay its allocation back and lets the agent's sockets go, waiting at most
    // a second on the main loop; for the end, before the tunnel is destroyed.
    void Cerrar();

    struct Estado;

  private:
    std::unique_ptr<Estado> e_;
};

// The words the connector shows for a way.
const char* TextoRuta(Ruta r);
// The word of a way on the tunnel's output ("local", "routers", "rele"), and back.
const char* PalabraRuta(Ruta r);
std::optional<Ruta> RutaDePalabra(const std::string& palabra);

}  // namespace zanfaro::tunel
