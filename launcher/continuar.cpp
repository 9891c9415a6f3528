/*
 * Builds the question that offers a saved game and turns the player's reply into a three-way
 * answer. PreguntarContinuar first looks for a game still running, then reads the saved one. Only
 * a readable save reaches PreguntaContinuar and its message box; an unusable one is reported and
 * counts as a new game.
 */
#include "launcher/continuar.h"

#include "partida/fichero_partida.h"
#include "platform/message_box.h"

namespace plat = zanfaro::platform;

std::string PreguntaContinuar(const zanfaro::PartidaGuardada& g) {
    std::string texto = "Hay una partida sin acabar: va por la mano " + std::to_string(g.mano) +
                        " de " + std::to_string(g.formato.size()) + ".\n";
    for (int s = 0; s < NumAsientos; ++s) {
        // Each finished deal carries its totals, so the last one gives the current score; before
        // any deal is finished every seat shows 0.
        const int puntos = g.hechas.empty() ? 0 : g.hechas.back().puntos[s];
        texto += (s ? ", " : "") + g.asientos[s].nombre + " " + std::to_string(puntos);
    }
    return texto +
           ".\n\n¿Continuar la partida guardada?\n\n"
           "Sí: sigue en la mano " +
           std::to_string(g.mano) +
           ", con las mismas cartas.\n"
           "No: empieza una partida nueva (la guardada se pierde).";
}

std::optional<bool> PreguntarContinuar(QWidget* padre, const std::filesystem::path& carpeta) {
    using Estado = zanfaro::PartidaEnCarpeta::Estado;
    // Asked before reading, so a save that a running game holds is neither offered nor set aside
    // below.
    if (zanfaro::PartidaEnJuego(carpeta)) return false;
    const zanfaro::PartidaEnCarpeta p = zanfaro::LeerPartidaGuardada(carpeta);
    switch (p.estado) {
        case Estado::NoHay:
            return false;
        case Estado::Danada:
        case Estado::OtraVersion: {
            // Moved before the text is built, because the new file name is mentioned only if the
            // move worked.
            const bool apartada = zanfaro::ApartarPartidaGuardada(carpeta);
            std::string texto = p.estado == Estado::Danada
                                    ? "La partida guardada está dañada y no se puede continuar"
                                    : "La partida guardada es de otra versión del juego y no "
                                      "se puede continuar";
            texto += " (" + p.motivo + ").";
            if (apartada)
                texto +=
                    std::string("\nSe ha apartado como ") + zanfaro::kFicheroPartidaApartada + ".";
            plat::ShowMessageBox(padre, texto, "Partida guardada", plat::MbIcon::Exclamation);
            return false;
        }
        case Estado::Correcta:
            break;
    }
    switch (plat::ShowMessageBox(padre, PreguntaContinuar(p.partida),
                                 "Continuar la partida guardada", plat::MbIcon::Question,
                                 plat::MbButtons::YesNoCancel)) {
        case plat::IDYES:
            return true;
        case plat::IDNO:
            return false;
        // Cancel and any reply other than Yes or No end here; Lanzar then starts nothing and the
        // menu stays.
        default:
            return std::nullopt;
    }
}
