// The tunnel program (zfr4tun) as its starter sees it: the lines it writes on its output and
// the process itself, started with a pipe each way.
//
// Output lines: the signals of senal.h (U, C, F, X) for the other side, and
//   "P <port>"  guest: the loopback port on which the game client may connect;
//   "R <way>"   the stream works ("local", "routers" or "rele").
// Input lines: the other side's signals, as they came.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tunnel/senal.h"
#include "tunnel/tunel.h"

namespace zanfaro::tunel {

struct PuertoJuego {
    std::uint16_t puerto = 0;
};
using AvisoProceso = std::variant<Senal, PuertoJuego, Ruta>;

std::string Escribe(const AvisoProceso& a);
std::optional<AvisoProceso> LeeAviso(const std::string& linea);

// A running tunnel program. The program outlives its starter: dropping this object only
// closes the pipes; Detener ends it.
class ProcesoTunel {
  public:
    // Starts programa with args (no shell), in a session of its own. False when it could not.
    bool Arrancar(const std::string& programa, const std::vector<std::string>& args);
    ~ProcesoTunel();

    // The descriptor to watch for output.
    int Salida() const { return salida_; }
    // Reads what the program wrote; the whole lines so far. Sets Cerrado() at its end.
    std::vector<std::string> Lineas();
    bool Cerrado() const { return cerrado_; }
    // One input line; false when the program no longer reads.
    bool Envia(const std::string& linea);
    // Ends the program (a tunnel no longer wanted).
    void Detener();
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int entrada_ = -1, salida_ = -1;
    std::string pendiente_;
    bool cerrado_ = false;
};

}  // namespace zanfaro::tunel
