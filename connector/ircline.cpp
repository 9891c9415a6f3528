/*
 * Splits single IRC lines into fields, sender, command word and trailing text, and adds or strips
 * the line ending in place. Field lookups run from PalabraComando through Recoger to Campo, and
 * the copy ends in the CopiaCortada that takes a length, which terminates the result whenever cap
 * is above zero. Searches and name comparisons share IgualesEn, so they fold case byte by byte in
 * the same way. No state is kept between calls.
 */
#include "connector/ircline.h"

#include <cctype>
#include <cstring>

namespace zanfaro::irc {

namespace {

// A plain char may be negative for bytes above 127, as in UTF-8 accents, and tolower is undefined
// for such values, hence the unsigned cast.
char Minuscula(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Doesn't look for a NUL: callers must make sure that both texts hold n bytes.
bool IgualesEn(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    }
    return true;
}

// Start of field campo (from 1) and its length; false when the line has fewer fields.
bool Campo(const char* msg, int campo, const char** inicio, std::size_t* largo) {
    if (campo < 1) return false;
    const char* p = msg;
    // Each blank ends a field, so two in a row enclose an empty one: in "A  B" field 2 is found
    // with length 0 and "B" is field 3.
    for (int n = 1; n < campo; ++n) {
        p = std::strchr(p, ' ');
        if (p == nullptr) return false;
        ++p;
    }
    const char* fin = std::strchr(p, ' ');
    *inicio = p;
    *largo = fin ? static_cast<std::size_t>(fin - p) : std::strlen(p);
    return true;
}

}  // namespace

void CopiaCortada(char* dst, std::size_t cap, const char* src, std::size_t len) {
    // With cap 0 the subtraction below would wrap round and let the copy overrun dst.
    if (cap == 0) return;
    if (len > cap - 1) len = cap - 1;
    std::memcpy(dst, src, len);
    dst[len] = '\0';
}

void CopiaCortada(char* dst, std::size_t cap, const char* src) {
    CopiaCortada(dst, cap, src, std::strlen(src));
}

bool IgualesSinCaso(const char* a, const char* b) {
    std::size_t n = std::strlen(a);
    return n == std::strlen(b) && IgualesEn(a, b, n);
}

bool EsDireccionIPv4(const std::string& texto) {
    int partes = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t digitos = 0;
        int valor = 0;
        while (i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i]))) {
            valor = valor * 10 + (texto[i] - '0');
            ++i;
            // Stopping at the fourth digit also keeps valor from overflowing on a long run of
            // digits.
            if (++digitos > 3) return false;
        }
        // An empty part fails here, so "1.2.3." is refused after its last dot; leading zeros pass.
        if (digitos == 0 || valor > 255) return false;
        ++partes;
        if (i == texto.size()) return partes == 4;
        if (texto[i] != '.' || partes == 4) return false;
        ++i;
    }
}

}  // namespace zanfaro::irc

using zanfaro::irc::CopiaCortada;
using zanfaro::irc::IgualesEn;

int Busca(const char* msg, const char* cadena) {
    std::size_t n = std::strlen(cadena), total = std::strlen(msg);
    for (std::size_t i = 0; i + n <= total; ++i) {
        if (IgualesEn(msg + i, cadena, n)) return 1;
    }
    return 0;
}

int BuscaHasta(const char* msg, const char* cadena, char limite) {
    std::size_t n = std::strlen(cadena), total = std::strlen(msg);
    for (std::size_t i = 0; i + n <= total; ++i) {
        if (IgualesEn(msg + i, cadena, n)) return 1;
        // The first position tested is n, so a prefix's opening ':' doesn't stop a search for
        // non-empty text. For "CD" in "AB:CD", the failure at 0 finds ':' at 2 and gives 0.
        if (msg[i + n] == limite) return 0;
    }
    return 0;
}

void Recoger(char* final, std::size_t cap, int campo, const char* msg) {
    const char* inicio = nullptr;
    std::size_t largo = 0;
    if (!zanfaro::irc::Campo(msg, campo, &inicio, &largo)) {
        CopiaCortada(final, cap, "");
        return;
    }
    CopiaCortada(final, cap, inicio, largo);
}

std::string PalabraComando(const char* linea) {
    char palabra[zanfaro::irc::kMaxLinea + 1];
    Recoger(palabra, sizeof palabra, linea[0] == ':' ? 2 : 1, linea);
    return palabra;
}

std::string NickRemitente(const char* linea) {
    if (linea[0] != ':') return "";
    for (std::size_t i = 1; i < 128 && linea[i] != '\0'; ++i) {
        // In ":ana!u@h" the '!' is at 4, so 3 characters are taken.
        if (linea[i] == '!') return std::string(linea + 1, i - 1);
        // A space ends the prefix: a server prefix names no nickname.
        if (linea[i] == ' ') return "";
    }
    return "";
}

bool TextoFinal(const char* linea, std::string* texto) {
    if (linea[0] == '\0') return false;
    // A sender's prefix may hold ':' of its own (an IPv6 host, "~u@2a0c::61"): the trailing
    // parameter is found after it, where a blank and a ':' open it.
    const char* desde = linea;
    if (linea[0] == ':') {
        desde = std::strchr(linea, ' ');
        if (desde == nullptr) return false;
    }
    const char* dos = std::strstr(desde, " :");
    if (dos == nullptr) {
        // Accepts a form such as "PING:abc", which yields "abc".
        dos = linea[0] == ':' ? nullptr : std::strchr(linea + 1, ':');
        if (dos == nullptr) return false;
        *texto = dos + 1;
        return true;
    }
    *texto = dos + 2;
    return true;
}

bool AniadeCRLF(char* datos, int tam) {
    const void* nul = std::memchr(datos, '\0', tam > 0 ? static_cast<std::size_t>(tam) : 0);
    if (nul == nullptr) return false;
    int pos = static_cast<int>(static_cast<const char*>(nul) - datos);
    // With tam 8, five characters still fit (5 + 3); six fail and leave the buffer unchanged.
    if (pos + 3 > tam) return false;
    datos[pos] = '\r';
    datos[pos + 1] = '\n';
    datos[pos + 2] = '\0';
    return true;
}

void QuitaCRLF(char* datos, int tam) {
    for (int i = 0; i + 1 < tam; ++i) {
        if (datos[i] == '\r' && datos[i + 1] == '\n') {
            datos[i] = '\0';
            return;
        }
    }
}
