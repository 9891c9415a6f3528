/*
 * Turns the words of the command line into settings, without opening or starting anything.
 * PideInformacion looks only for a request for help or version, while LeerLineaOrdenes takes the
 * mode from the first word, then reads options in one pass and checks at the end which may go
 * together. Numbers go through Numero, and one bad word rejects the whole line.
 */
#include "server/opciones.h"

#include <charconv>

namespace zanfaro::server {
namespace {

// The whole text must be a number that fits T: "12x" stops short of the end, and "65536" overflows
// a 16-bit port. Empty text, a leading space or a "+" fails too.
template <typename T>
std::optional<T> Numero(const std::string& s) {
    T v{};
    const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || fin != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

// Looks at every word, even one that is another option's value; the first match wins.
Informacion PideInformacion(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return Informacion::Ayuda;
        if (a == "--version" || a == "-v") return Informacion::Version;
    }
    return Informacion::Ninguna;
}

std::optional<LineaOrdenes> LeerLineaOrdenes(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    LineaOrdenes l;
    if (args[0] == "0")
        l.servidor.modo = Modo::Local;
    else if (args[0] == "2")
        l.servidor.modo = Modo::Red;
    else
        return std::nullopt;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options without a value come before the check for a following word, so one may end the
        // line.
        if (a == "--silencio" || a == "--privada" || a == "--continuar" || a == "--anunciar") {
            (a == "--silencio"    ? l.silencio
             : a == "--privada"   ? l.servidor.privada
             : a == "--continuar" ? l.continuar
                                  : l.anunciar) = true;
            continue;
        }
        if (i + 1 >= args.size()) return std::nullopt;
        // Takes the next word whatever it looks like: "--desde --privada" names a file
        // "--privada". A repeated option keeps its last value.
        const std::string& v = args[++i];
        if (a == "--puerto") {
            const auto p = Numero<std::uint16_t>(v);
            if (!p) return std::nullopt;
            l.servidor.puerto = *p;
        } else if (a == "--semilla") {
            const auto s = Numero<std::uint64_t>(v);
            if (!s) return std::nullopt;
            l.servidor.mesa.semilla = *s;
        } else if (a == "--desde") {
            if (v.empty()) return std::nullopt;
            l.desde = v;
        } else if (a == "--nivel") {
            l.nivel = LeerNivel(v);
            if (!l.nivel) return std::nullopt;
        } else if (a == "--retardo-puja") {
            const auto ms = Numero<unsigned>(v);
            if (!ms || *ms > 10000) return std::nullopt;
            l.servidor.mesa.retardoPuja = std::chrono::milliseconds(*ms);
        } else if (a == "--plazo-reenvio" || a == "--plazo-silencio") {
            const auto ms = Numero<unsigned>(v);
            // Zero is refused here, unlike in --retardo-puja: the table's watch divides by
            // plazoReenvio.
            if (!ms || *ms == 0 || *ms > 3600000) return std::nullopt;
            (a == "--plazo-reenvio" ? l.servidor.mesa.plazoReenvio
                                    : l.servidor.mesa.plazoSilencio) =
                std::chrono::milliseconds(*ms);
        } else {
            return std::nullopt;
        }
    }
    // Checked after the loop, so options may come in any order.
    if (l.servidor.privada && l.servidor.modo != Modo::Local) return std::nullopt;
    if (l.continuar && !l.servidor.privada) return std::nullopt;
    if (!l.desde.empty() && (!l.servidor.privada || l.continuar)) return std::nullopt;
    return l;
}

}  // namespace zanfaro::server
