// Zanfaro4: the start menu; starts the other programs beside its own executable.
#include <QApplication>

#include "launcher/menu_inicio.h"
#include "platform/command_line.h"
#include "platform/program_identity.h"
#include "settings/carpeta_datos.h"

namespace {
const zanfaro::platform::ProgramHelp kAyuda{
    "Zanfaro4",
    "El menú de inicio de Zanfaro 4: juega sin conexión o en red, personaliza el juego y\n"
    "hojea el cuaderno de partidas.",
    "",
    {}};
}  // namespace

int main(int argc, char** argv) {
    // Runs before QApplication exists: when the command line already yields an exit code, the
    // program ends with it and opens no window.
    if (auto codigo = zanfaro::platform::HandleCommandLine(argc, argv, kAyuda)) return *codigo;
    QApplication app(argc, argv);
    zanfaro::platform::PrepareWindowProgram(app, "Zanfaro v4 - II");
    TMenuFrame frame(CarpetaDatos());
    // The menu only emits terminado; here its code goes to app.exit, which ends exec below and
    // becomes the exit code of main.
    QObject::connect(frame.dialogo, &TMenuDialog::terminado, &app,
                     [&app](int codigo) { app.exit(codigo); });
    frame.show();
    return app.exec();
}
