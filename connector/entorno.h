// What the connector's windows need from the world outside them: the program folder, the
// connection, message boxes, modal dialogs, starting programs and ending the process. The
// program takes the real ones; tests put their own in, so that nothing ends their process.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connector/transporte.h"

class QDialog;
class QWidget;

namespace zanfaro::irc {

// Buttons of a message box, and the answer.
enum class BotonesCaja { Ok, AbortarReintentarIgnorar };
enum class RespuestaCaja { Ok, Abortar, Reintentar, Ignorar };

struct EntornoConector {
    // The pictures (bmp4/) are read here.
    std::filesystem::path carpeta;
    // The settings file is read here; empty: in carpeta.
    std::filesystem::path datos;
    const std::filesystem::path& Datos() const { return datos.empty() ? carpeta : datos; }
    // The tunnel program (zfr4tun), beside the connector; none there: no tunnels.
    std::filesystem::path programaTunel;
    std::function<std::unique_ptr<TransporteIRC>()> crearTransporte;
    // Shows a message box (stop icon when the caption is "ERROR").
    std::function<RespuestaCaja(QWidget* padre, const std::string& texto, const std::string& titulo,
                                BotonesCaja botones)>
        mensaje;
    // Runs a dialog modally and gives its result (1 for the default button, 2 for cancel).
    std::function<int(QDialog&)> ejecutarModal;
    // Starts a program of the game by name with its arguments, without waiting.
    std::function<void(const std::string& programa, const std::vector<std::string>& args)> lanzar;
    // Ends the process with the code; a test's version returns, and the window then stops.
    std::function<void(int)> salir;
};

// The program's own: the game folder of the running program, the shared data folder, platform
// sockets and message boxes, the programs beside this one started by name with an argument
// list, and an immediate exit.
EntornoConector EntornoPorDefecto();
// The same with one folder for the pictures, the settings file and the programs.
EntornoConector EntornoPorDefecto(const std::filesystem::path& carpeta);

}  // namespace zanfaro::irc
