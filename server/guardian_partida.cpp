/*
 * Mirrors the table's events into one saved game file, which it writes or removes only while
 * dueno_ holds it.
 */
#include "server/guardian_partida.h"

#include "server/mesa.h"
#include "server/registro.h"

namespace zanfaro::server {

// dueno_ is built from carpeta_, as the parameter is already moved from: carpeta_ must stay
// declared before it.
GuardianPartida::GuardianPartida(std::filesystem::path carpeta, std::function<void()> alIrse)
    : carpeta_(std::move(carpeta)), dueno_(carpeta_), alIrse_(std::move(alIrse)) {
    if (!Guarda())
        Registrar("otra partida sin conexion tiene %s: esta no se guarda", kFicheroPartida);
}

void GuardianPartida::Guardar(const Mesa& mesa) {
    if (!Guarda()) return;
    const auto foto = mesa.Foto();
    // With no snapshot to keep, an older save is removed so that it cannot be resumed.
    if (!foto) {
        BorrarPartidaGuardada(carpeta_);
        return;
    }
    if (!GuardarPartida(carpeta_, *foto))
        Registrar("no se pudo guardar la partida en %s", (carpeta_ / kFicheroPartida).c_str());
}

void GuardianPartida::ManoRepartida(const Mesa& mesa) {
    Guardar(mesa);
}

void GuardianPartida::PartidaTerminada(const Mesa&) {
    if (Guarda()) BorrarPartidaGuardada(carpeta_);
}

bool GuardianPartida::PersonaSeVa(const Mesa& mesa, int asiento) {
    Registrar("asiento %d: la persona deja la partida; se guarda y se acaba", asiento);
    // Mesa::Quitar calls this before the computer replaces the person, so the snapshot is taken
    // with the seat unchanged.
    Guardar(mesa);
    if (alIrse_) alIrse_();
    return true;
}

}  // namespace zanfaro::server
