// A small internet in network namespaces for tests that play across home routers: an IRC
// server, a STUN/TURN server and a public host on a public segment, homes behind routers of
// several kinds, a home behind two translations and an IPv6-only pair (see README.md here).
// Built by red.sh as root; removed by the destructor, and a later run sweeps what a killed
// test left behind.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/start_program.h"

namespace internet {

// Addresses on the public segment.
inline constexpr const char* kIrc = "85.93.10.2";
inline constexpr const char* kIrc6 = "2a0c:9a40:8e1::2";
inline constexpr int kPuertoIrc = 6667;
inline constexpr const char* kTurn = "85.93.10.3";      // STUN and TURN, port 3478
inline constexpr const char* kTurnOtra = "85.93.10.5";  // its second address
inline constexpr int kPuertoTurn = 3478;
inline constexpr const char* kTurnUsuario = "zanfaro";
inline constexpr const char* kTurnClave = "clave";
inline constexpr const char* kPublico = "85.93.10.4";
inline constexpr const char* kPublico6 = "2a0c:9a40:8e1::4";
// The routers' public (WAN) addresses; rD's is behind the provider, which shows kProveedor.
inline constexpr const char* kRouterA = "85.93.10.11";
inline constexpr const char* kRouterB = "85.93.10.12";
inline constexpr const char* kRouterB2 = "85.93.10.13";
inline constexpr const char* kRouterC = "85.93.10.14";
inline constexpr const char* kRouterC2 = "85.93.10.15";
inline constexpr const char* kProveedor = "85.93.10.16";
inline constexpr const char* kRouterD = "100.64.0.2";
// The IPv6-only pair.
inline constexpr const char* kSeisA = "2a0c:9a40:8e1::61";
inline constexpr const char* kSeisB = "2a0c:9a40:8e1::62";
// Every home host's own address (each home is 192.168.1.0/24); hA2 is .11.
inline constexpr const char* kCasa = "192.168.1.10";
inline constexpr const char* kCasa2 = "192.168.1.11";

class Internet {
  public:
    // Builds a new internet, its configurations and logs in carpeta (made when missing).
    explicit Internet(std::string carpeta);
    // Ends it; the folder goes too, unless the test has failed.
    ~Internet();
    Internet(const Internet&) = delete;
    Internet& operator=(const Internet&) = delete;

    // False when it could not be built (not root, a package missing): error() says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    const std::string& carpeta() const { return carpeta_; }

    // The start of a program on a host ("hA", "rA", "irc", ...): the same start, run inside
    // that host's namespace.
    support::ProgramStart En(const std::string& host, support::ProgramStart a) const;
    pid_t Arrancar(const std::string& host, const support::ProgramStart& a) const;
    // Runs a bash command on a host and returns what it printed (standard output and
    // error), with its exit status in *estado when given.
    std::string Ejecutar(const std::string& host, const std::string& orden,
                         int* estado = nullptr) const;
    // The port mappings router rA (or rD) holds now, as its daemon wrote them into the
    // router's translation table: one line per mapping, empty when there is none.
    std::string Mapeos(const std::string& router = "rA") const;

  private:
    std::string red_, prefijo_, carpeta_, error_;
    bool ok_ = false;
};

}  // namespace internet
