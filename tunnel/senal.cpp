/*
 * Turns each signal into its line of text and back. Lee is strict because its lines come from the
 * other side: it limits the length, splits the words and hands them to a checker for the class,
 * and one bad field drops the whole line. Escribe checks no field, so values that may not fit can
 * be tried by passing its result through Lee, as the tunnel does with its own candidates.
 */
#include "tunnel/senal.h"

#include <arpa/inet.h>

#include <cctype>
#include <charconv>
#include <vector>

namespace zanfaro::tunel {

namespace {

// ICE's own character set for user fragments, passwords and foundations.
bool CaracteresIce(const std::string& s) {
    // The bytes are taken as unsigned because isalnum is undefined for negative values, which
    // accented letters give where char is signed. An empty string passes, so callers check the
    // length first.
    for (unsigned char c : s) {
        if (!(std::isalnum(c) || c == '+' || c == '/')) return false;
    }
    return true;
}

bool LargoEntre(const std::string& s, std::size_t min, std::size_t max) {
    return s.size() >= min && s.size() <= max;
}

template <typename T>
std::optional<T> Numero(const std::string& s, T min, T max) {
    // Ten digits are enough for 4294967295 and cannot overflow the 64 bits of v. A leading zero is
    // refused, so each number has one spelling.
    if (s.empty() || s.size() > 10 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
    std::uint64_t v = 0;
    auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The range is checked before narrowing: 65536 as a port fails here, where a plain cast would
    // make it 0.
    if (error != std::errc() || fin != s.data() + s.size() || v < min || v > max)
        return std::nullopt;
    return static_cast<T>(v);
}

bool DireccionNumerica(const std::string& s) {
    unsigned char buf[16];
    // inet_pton accepts no host names, so a candidate from the other side never causes a name
    // lookup.
    return inet_pton(AF_INET, s.c_str(), buf) == 1 || inet_pton(AF_INET6, s.c_str(), buf) == 1;
}

std::optional<TipoCandidato> Tipo(const std::string& s) {
    for (auto t : {TipoCandidato::Local, TipoCandidato::Reflejo, TipoCandidato::ReflejoPar,
                   TipoCandidato::Rele}) {
        if (s == NombreTipo(t)) return t;
    }
    return std::nullopt;
}

// Words separated by single spaces; an empty word (two spaces, a space at an end) fails.
std::optional<std::vector<std::string>> Palabras(const std::string& linea) {
    std::vector<std::string> p;
    std::size_t desde = 0;
    while (true) {
        std::size_t hasta = linea.find(' ', desde);
        std::string w = linea.substr(desde, hasta == std::string::npos ? hasta : hasta - desde);
        if (w.empty()) return std::nullopt;
        p.push_back(w);
        if (hasta == std::string::npos) return p;
        desde = hasta + 1;
    }
}

std::optional<Senal> LeeCredenciales(const std::vector<std::string>& p) {
    // The count includes the class letter. The longest line, with 32 and 64 characters, takes 99
    // bytes and fits kMaxLineaSenal.
    if (p.size() != 3) return std::nullopt;
    // RFC 8445: at least 4 characters of user fragment and 22 of password (128 bits).
    if (!LargoEntre(p[1], 4, 32) || !CaracteresIce(p[1])) return std::nullopt;
    if (!LargoEntre(p[2], 22, 64) || !CaracteresIce(p[2])) return std::nullopt;
    return Credenciales{p[1], p[2]};
}

std::optional<Senal> LeeCandidato(const std::vector<std::string>& p) {
    if (p.size() != 6) return std::nullopt;
    if (!LargoEntre(p[1], 1, 32) || !CaracteresIce(p[1])) return std::nullopt;
    auto prioridad = Numero<std::uint32_t>(p[2], 1, 0xFFFFFFFFu);
    auto puerto = Numero<std::uint16_t>(p[4], 1, 65535);
    auto tipo = Tipo(p[5]);
    if (!prioridad || !puerto || !tipo || !DireccionNumerica(p[3])) return std::nullopt;
    return Candidato{p[1], *prioridad, p[3], *puerto, *tipo};
}

std::optional<Senal> LeeFallo(const std::string& linea) {
    if (linea.size() < 3 || linea[1] != ' ') return std::nullopt;
    std::string motivo = linea.substr(2);
    for (unsigned char c : motivo) {
        // Control characters are refused, but bytes from 0x80 up pass, so accented UTF-8 text
        // arrives whole.
        if (c < 0x20 || c == 0x7F) return std::nullopt;
    }
    return Fallo{motivo};
}

}  // namespace

const char* NombreTipo(TipoCandidato t) {
    switch (t) {
        case TipoCandidato::Local:
            return "host";
        case TipoCandidato::Reflejo:
            return "srflx";
        case TipoCandidato::ReflejoPar:
            return "prflx";
        case TipoCandidato::Rele:
            return "relay";
    }
    return "host";
}

std::string Escribe(const Senal& s) {
    // std::visit needs an overload for every alternative: a new kind of signal does not compile
    // until it has its line here.
    struct {
        std::string operator()(const Credenciales& c) { return "U " + c.usuario + " " + c.clave; }
        std::string operator()(const Candidato& c) {
            return "C " + c.fundacion + " " + std::to_string(c.prioridad) + " " + c.direccion +
                   " " + std::to_string(c.puerto) + " " + NombreTipo(c.tipo);
        }
        std::string operator()(const FinCandidatos&) { return "F"; }
        std::string operator()(const Fallo& f) {
            // The cut counts bytes: "X " and 118 more make 120, the longest line that Lee takes.
            return "X " + f.motivo.substr(0, kMaxLineaSenal - 2);
        }
    } escribe;
    return std::visit(escribe, s);
}

std::optional<Senal> Lee(const std::string& linea) {
    if (linea.empty() || linea.size() > kMaxLineaSenal) return std::nullopt;
    // Failures go before the splitting because their text is free: two spaces in a row would make
    // Palabras refuse it.
    if (linea[0] == 'X') return LeeFallo(linea);
    auto p = Palabras(linea);
    if (!p) return std::nullopt;
    const std::string& clase = (*p)[0];
    if (clase == "U") return LeeCredenciales(*p);
    if (clase == "C") return LeeCandidato(*p);
    if (clase == "F" && p->size() == 1) return FinCandidatos{};
    return std::nullopt;
}

}  // namespace zanfaro::tunel
