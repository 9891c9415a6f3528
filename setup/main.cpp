// zfr4set: the setup program; edits ZFR4DATA.DAT in the data folder.
#include <QApplication>

#include "platform/command_line.h"
#include "platform/program_identity.h"
#include "settings/carpeta_datos.h"
#include "setup/menu_dialog.h"

namespace {
const zanfaro::platform::ProgramHelp kAyuda{
    "zfr4set",
    "El personalizador de Zanfaro 4: tu nombre, los jugadores, el formato de la partida,\n"
    "los sonidos y la forma de conectarse.",
    "",
    {}};
}  // namespace

int main(int argc, char** argv) {
    if (auto codigo = zanfaro::platform::HandleCommandLine(argc, argv, kAyuda)) return *codigo;
    QApplication app(argc, argv);
    zanfaro::platform::PrepareWindowProgram(app, "Zanfaro v4 - II Setup");
    // Made now, so that OK can write the settings file into a new player's per-user folder.
    const std::filesystem::path datos = CarpetaDatos();
    PrepararCarpetaDatos(datos);
    TMenuFrame frame(datos);
    frame.show();
    return app.exec();
}
