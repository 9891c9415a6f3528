// zfr4cv: the notebook viewer; reads CUADVIR.ZFR of the data folder.
#include <QApplication>

#include "platform/command_line.h"
#include "platform/program_identity.h"
#include "settings/carpeta_datos.h"
#include "viewer/cv_dialog.h"

namespace {
const zanfaro::platform::ProgramHelp kAyuda{
    "zfr4cv",
    "El Cuaderno Virtual de Zanfaro 4: hojea las partidas guardadas con su gráfica.",
    "",
    {}};
}  // namespace

int main(int argc, char** argv) {
    // When this yields a code, the program ends with it before any QApplication or window is made.
    if (auto codigo = zanfaro::platform::HandleCommandLine(argc, argv, kAyuda)) return *codigo;
    QApplication app(argc, argv);
    zanfaro::platform::PrepareWindowProgram(app, "Cuaderno Virtual");
    // Declared after app, so it is destroyed first, as Qt requires of widgets.
    TCVFrame frame(CarpetaDatos());
    frame.show();
    return app.exec();
}
