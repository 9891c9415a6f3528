// Pure functions over one IRC line: searching, fields, the command word and the sender.
// They never touch a socket, so the connector's parsing rules are tested with plain strings.
#pragma once

#include <cstddef>
#include <string>

namespace zanfaro::irc {

// Longest line the server may send, CR LF included (the IRC limit).
inline constexpr std::size_t kMaxLinea = 512;

// Copies src into dst of cap bytes, cutting it so that the NUL always fits.
void CopiaCortada(char* dst, std::size_t cap, const char* src);
void CopiaCortada(char* dst, std::size_t cap, const char* src, std::size_t len);

// Equality of two texts without regard to letter case.
bool IgualesSinCaso(const char* a, const char* b);

// True when `texto` is a dotted IPv4 address: four decimal numbers 0..255, nothing else.
bool EsDireccionIPv4(const std::string& texto);

}  // namespace zanfaro::irc

// 1 when cadena occurs anywhere in msg, letter case ignored; else 0.
int Busca(const char* msg, const char* cadena);

// Compares cadena (case ignored) at positions 0, 1, 2...; 1 at the first match. After a failed
// comparison at i, 0 when msg[i + strlen(cadena)] is limite (or the end of msg was reached).
// With ':' it searches only the head of an IRC line, before the trailing parameter.
int BuscaHasta(const char* msg, const char* cadena, char limite);

// Copies field campo (counted from 1, separated by single spaces) of msg into final, which
// holds cap bytes; a longer field is cut. A missing field gives "".
void Recoger(char* final, std::size_t cap, int campo, const char* msg);

// The command word: field 2 when the line begins with ':', else field 1.
std::string PalabraComando(const char* linea);

// The sender nickname: after the leading ':' up to the first '!' within the first 128
// characters; "" when the line has no such prefix.
std::string NickRemitente(const char* linea);

// The trailing parameter: everything after the first " :" behind the sender's prefix (which
// may itself hold ':', as an IPv6 host does), or, in a line without a prefix and without such
// a blank, after its first ':' at position 1 or later; false when the line has none.
bool TextoFinal(const char* linea, std::string* texto);

// Writes CR, LF and NUL at the first NUL within tam bytes; false when they would not fit.
bool AniadeCRLF(char* datos, int tam);

// Writes NUL over the CR of the first CR LF within tam bytes.
void QuitaCRLF(char* datos, int tam);
