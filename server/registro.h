#pragma once
// The server's log: one line per connection, game step and refused frame,
// on stderr.

#include <string>

namespace zanfaro::server {

// Writes one line "zfr4sv: ..." to stderr unless the log is muted.
void Registrar(const char* formato, ...) __attribute__((format(printf, 1, 2)));
// Like Registrar, for the lines a peer can make the server repeat at will
// (connections, refused frames): under one `clave` (an address, a seat) a
// burst goes out, then a few a second; the lines left out are counted and the
// count is told before the next line of that clave that goes out.
void RegistrarLimitado(const std::string& clave, const char* formato, ...)
    __attribute__((format(printf, 2, 3)));
// Tells what every clave left out so far (when the server ends).
void ResumirRegistro();
// Mutes or unmutes the log (benchmarks).
void SilenciarRegistro(bool silencio);

}  // namespace zanfaro::server
