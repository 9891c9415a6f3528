// The lines in which two tunnels agree on a path: the ICE credentials, one candidate a line,
// the end of the candidates, a failure. The same lines pass between a tunnel and the connector
// that started it and, inside connector messages, over IRC between two connectors, so they
// arrive from outside: every field is checked here before anything uses it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace zanfaro::tunel {

// "U <ufrag> <pwd>": the ICE user fragment and password of one side.
struct Credenciales {
    std::string usuario;
    std::string clave;
};

// How a candidate was found: an address of an interface, the one a router shows outside (seen
// by a STUN server or by the peer), or an address on a relay.
enum class TipoCandidato { Local, Reflejo, ReflejoPar, Rele };

// "C <foundation> <priority> <address> <port> <type>": one UDP candidate of the one component.
struct Candidato {
    std::string fundacion;
    std::uint32_t prioridad = 0;
    std::string direccion;  // a numeric IPv4 or IPv6 address
    std::uint16_t puerto = 0;
    TipoCandidato tipo = TipoCandidato::Local;
};

// "F": no more candidates will come.
struct FinCandidatos {};

// "X <text>": this side could not connect; the text says why, in words.
struct Fallo {
    std::string motivo;
};

using Senal = std::variant<Credenciales, Candidato, FinCandidatos, Fallo>;

// Longest line: it must fit one parameter of a connector event with room to spare.
inline constexpr std::size_t kMaxLineaSenal = 120;

// The line of a signal (without end of line).
std::string Escribe(const Senal& s);
// A line back into its signal; nothing when any field is not what it must be.
std::optional<Senal> Lee(const std::string& linea);

// Words of the candidate types as the lines carry them ("host", "srflx", "prflx", "relay").
const char* NombreTipo(TipoCandidato t);

}  // namespace zanfaro::tunel
