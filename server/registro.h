#pragma once
// The server's log: one line per connection, game step and refused frame,
// on stderr.

namespace zanfaro::server {

// Writes one line "zfr4sv: ..." to stderr unless the log is muted.
void Registrar(const char* formato, ...) __attribute__((format(printf, 1, 2)));
// Mutes or unmutes the log (benchmarks).
void SilenciarRegistro(bool silencio);

}  // namespace zanfaro::server
