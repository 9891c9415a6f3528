/*
 * Lays built-in format and names into the table's configuration first, then replaces them with
 * what the settings folder gives, so an early return still leaves usable values.
 */
#include "server/configuracion.h"

#include "comms/server_frames.h"
#include "settings/preferencias.h"
#include "settings/zfr4data.h"

namespace zanfaro::server {
namespace {

bool FormatoValido(const std::string& formato) {
    if (formato.empty() || formato.size() > static_cast<std::size_t>(kDatosMaxFormato))
        return false;
    for (char c : formato)
        if (!comms::IsDealLetter(c)) return false;
    return true;
}

void PorDefecto(ConfigMesa& config) {
    config.formato = PARTIDAORIGINAL;
    config.nombres.assign(PISOORIGINAL.begin(), PISOORIGINAL.end());
}

}  // namespace

bool LeerConfiguracion(const std::filesystem::path& carpeta, ConfigMesa& config) {
    PorDefecto(config);
    const Preferencias preferencias = LeerPreferencias(carpeta);
    config.nivel = LeerNivel(preferencias.Texto(ClaveNivel, NombreNivel(NivelPorDefecto)))
                       .value_or(NivelPorDefecto);
    const LecturaDatos lectura = LeerDatos(carpeta, CampoDatos::Jugadores);
    // Format and names stand or fall together: a format that is refused also discards the player
    // list read with it, while the level set above stays.
    if (lectura.estado != EstadoDatos::Correcto || !FormatoValido(lectura.datos.formato))
        return false;
    config.formato = lectura.datos.formato;
    // An empty player list keeps the built-in names and still counts as success.
    if (!lectura.datos.jugadores.empty()) config.nombres = lectura.datos.jugadores;
    return true;
}

}  // namespace zanfaro::server
