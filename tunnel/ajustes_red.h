// The network settings of the connector and its tunnels: which STUN server tells a player the
// address that his router shows outside, and which relay (TURN) joins two players whose
// routers let nothing through. A file of "clave=valor" lines of our own, ZFR4RED.INI in the
// data folder, beside ZFR4DATA.DAT (whose layout has no room for them):
//
//   version=1
//   stun=stun.example.net:3478      (empty: no STUN server)
//   turn=relay.example.net:3478     (absent or empty: no relay)
//   turn_usuario=ana
//   turn_clave=secreto
//   tunel=auto                      (auto: when the host's address is private; si; no)
//
// The relay's password stays in this file: it never goes on a command line, into a connector
// message or into a log. A file holding it that others than its owner may read is not used
// for the password, and the player is told why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zanfaro::tunel {

inline constexpr const char* kFicheroRed = "ZFR4RED.INI";
inline constexpr int kVersionFicheroRed = 1;
inline constexpr std::uint16_t kPuertoStun = 3478;
// A public STUN server that has answered players for many years.
inline constexpr const char* kStunPorDefecto = "stun.l.google.com:19302";

// A server given as "host", "host:port", "1.2.3.4:port" or "[v6]:port".
struct Servidor {
    std::string host;
    std::uint16_t puerto = kPuertoStun;
};

struct AjustesRed {
    std::optional<Servidor> stun;
    std::optional<Servidor> turn;
    std::string usuario;
    std::string clave;
    // When the host joins its guests through tunnels.
    enum class CuandoTunel { Auto, Siempre, Nunca } tunel = CuandoTunel::Auto;
    // Why a part of the file was not used, in words for the player; empty when all was.
    std::string aviso;
};

// "host[:port]" or "[v6]:port"; nothing when it is no host name or address, or the port is
// not 1..65535.
std::optional<Servidor> LeeServidor(const std::string& texto);

// The settings of the data folder: the default STUN server and no relay when the file is
// missing.
AjustesRed LeerAjustesRed(const std::filesystem::path& carpeta);

// Writes the file whole, readable by its owner only; false when it cannot be written.
bool EscribirAjustesRed(const std::filesystem::path& carpeta, const AjustesRed& ajustes);

}  // namespace zanfaro::tunel
