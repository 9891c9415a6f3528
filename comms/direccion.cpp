/*
 * Turns the text of a server address into host, port and kind, and back again, and sorts IP
 * addresses by how far they reach. LeerDireccion first settles by brackets and colons where the
 * host ends, then hands the pieces to the small readers above it; a piece that fails makes the
 * whole answer empty. IPv4 is tried before a host name, and IPv6 text is rewritten in one
 * canonical form. Nothing here looks a name up or keeps state between calls.
 */
#include "comms/direccion.h"

#include <arpa/inet.h>

#include <array>
#include <cctype>

namespace zanfaro::comms {
namespace {

constexpr std::size_t kMaxNombre = 253;
constexpr std::size_t kMaxEtiqueta = 63;

// An empty text is no number, which is how the callers come to refuse "host:" and "1..2.3".
bool Digitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::uint16_t> LeerPuerto(std::string_view s) {
    // Five digits at most keep v within 99999, so the sum cannot overflow before the range check;
    // "01234" still reads as 1234.
    if (!Digitos(s) || s.size() > 5) return std::nullopt;
    unsigned v = 0;
    for (char c : s) v = v * 10 + unsigned(c - '0');
    if (v == 0 || v > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(v);
}

// Four decimal parts of one to three digits, each 0 to 255.
std::optional<std::uint32_t> LeerIPv4(std::string_view s) {
    std::uint32_t r = 0;
    for (int parte = 0; parte < 4; ++parte) {
        // The last part takes all that is left, so in "1.2.3.4.5" it is "4.5", which is not all
        // digits and is refused.
        const std::size_t punto = parte < 3 ? s.find('.') : s.size();
        if (punto == std::string_view::npos) return std::nullopt;
        const std::string_view p = s.substr(0, punto);
        if (!Digitos(p) || p.size() > 3) return std::nullopt;
        unsigned v = 0;
        for (char c : p) v = v * 10 + unsigned(c - '0');
        if (v > 255) return std::nullopt;
        r = (r << 8) | v;
        s.remove_prefix(parte < 3 ? punto + 1 : punto);
    }
    return r;
}

// The canonical text of an IPv6 address, or nothing.
std::optional<std::string> LeerIPv6(std::string_view s) {
    if (s.empty() || s.size() >= INET6_ADDRSTRLEN || s.find('%') != std::string_view::npos)
        return std::nullopt;
    const std::string t(s);
    std::array<unsigned char, 16> bytes{};
    if (inet_pton(AF_INET6, t.c_str(), bytes.data()) != 1) return std::nullopt;
    char texto[INET6_ADDRSTRLEN];
    // Writing the bytes back gives each address one spelling: "2A0C:0::61" becomes "2a0c::61", so
    // equal addresses compare equal.
    inet_ntop(AF_INET6, bytes.data(), texto, sizeof texto);
    return std::string(texto);
}

bool EsEtiqueta(std::string_view e) {
    if (e.empty() || e.size() > kMaxEtiqueta || e.front() == '-' || e.back() == '-') return false;
    for (char c : e)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

bool EsNombre(std::string_view s) {
    if (s.empty() || s.size() > kMaxNombre) return false;
    if (s.back() == '.') s.remove_suffix(1);  // a fully qualified name may end in a dot
    bool soloNumeros = true;
    while (!s.empty()) {
        const std::size_t punto = s.find('.');
        const std::string_view e = s.substr(0, punto);
        if (!EsEtiqueta(e)) return false;
        soloNumeros = soloNumeros && Digitos(e);
        if (punto == std::string_view::npos) break;
        s.remove_prefix(punto + 1);
        // One final dot is already gone, so an empty rest here means a second one, as in "mesa..".
        if (s.empty()) return false;
    }
    // "1.2.3" or "300.1.1.1" is a mistyped address, never a name.
    return !soloNumeros;
}

std::optional<Direccion> Host(std::string_view host, std::uint16_t puerto) {
    if (LeerIPv4(host)) return Direccion{std::string(host), puerto, TipoHost::IPv4};
    if (EsNombre(host)) return Direccion{std::string(host), puerto, TipoHost::Nombre};
    return std::nullopt;
}

}  // namespace

std::optional<Direccion> LeerDireccion(std::string_view texto) {
    if (texto.empty()) return std::nullopt;
    if (texto.front() == '[') {
        const std::size_t cierre = texto.find(']');
        if (cierre == std::string_view::npos) return std::nullopt;
        const auto v6 = LeerIPv6(texto.substr(1, cierre - 1));
        if (!v6) return std::nullopt;
        const std::string_view resto = texto.substr(cierre + 1);
        if (resto.empty()) return Direccion{*v6, kPuertoJuego, TipoHost::IPv6};
        if (resto.front() != ':') return std::nullopt;
        const auto puerto = LeerPuerto(resto.substr(1));
        if (!puerto) return std::nullopt;
        return Direccion{*v6, *puerto, TipoHost::IPv6};
    }
    const std::size_t dosPuntos = texto.find(':');
    if (dosPuntos == std::string_view::npos) return Host(texto, kPuertoJuego);
    // Two colons or more can only be a bare IPv6 address: in "::1:1234" the 1234 is part of the
    // address, so a port needs brackets.
    if (texto.find(':', dosPuntos + 1) != std::string_view::npos) {
        const auto v6 = LeerIPv6(texto);
        if (!v6) return std::nullopt;
        return Direccion{*v6, kPuertoJuego, TipoHost::IPv6};
    }
    const auto puerto = LeerPuerto(texto.substr(dosPuntos + 1));
    if (!puerto) return std::nullopt;
    return Host(texto.substr(0, dosPuntos), *puerto);
}

std::string TextoDireccion(const Direccion& d, bool sinPuertoJuego) {
    const std::string host = d.tipo == TipoHost::IPv6 ? "[" + d.host + "]" : d.host;
    // Without a port the brackets go too; LeerDireccion reads either form back to the value it
    // came from.
    if (sinPuertoJuego && d.puerto == kPuertoJuego) return d.tipo == TipoHost::IPv6 ? d.host : host;
    return host + ":" + std::to_string(d.puerto);
}

bool EsDireccionClasica(const Direccion& d) {
    return d.tipo == TipoHost::IPv4 && d.puerto == kPuertoJuego;
}

AlcanceIPv4 Alcance(std::uint32_t a) {
    const auto en = [a](std::uint32_t red, int bits) {
        return bits == 0 || (a >> (32 - bits)) == (red >> (32 - bits));
    };
    if (en(0x0A000000, 8) || en(0xAC100000, 12) || en(0xC0A80000, 16)) return AlcanceIPv4::Privada;
    if (en(0x64400000, 10)) return AlcanceIPv4::Compartida;
    if (en(0x00000000, 8) || en(0x7F000000, 8) || en(0xA9FE0000, 16)) return AlcanceIPv4::Local;
    if (en(0xC0000000, 24) || en(0xC0000200, 24) || en(0xC6120000, 15) || en(0xC6336400, 24) ||
        en(0xCB007100, 24) || en(0xE0000000, 3))
        return AlcanceIPv4::Reservada;
    return AlcanceIPv4::Publica;
}

bool EsIPv6Global(std::string_view ipv6) {
    const auto t = LeerIPv6(ipv6);
    if (!t) return false;
    std::array<unsigned char, 16> b{};
    inet_pton(AF_INET6, t->c_str(), b.data());
    // The top three bits must be 001: 0x2a gives 0x20 and passes, 0xfe gives 0xE0 and fails.
    return (b[0] & 0xE0) == 0x20;
}

}  // namespace zanfaro::comms
