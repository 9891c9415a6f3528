// zfr4bvc: the IRC connector. Takes no arguments.
#include <QApplication>

#include "connector/conector.h"
#include "platform/command_line.h"
#include "platform/program_identity.h"
#include "version.h"

namespace {
const zanfaro::platform::ProgramHelp kAyuda{
    "zfr4bvc",
    "El BrivoConector de Zanfaro 4: encuentra jugadores en el canal IRC #ZANFARO4 e\n"
    "invítalos a una partida.",
    "",
    {}};
}  // namespace

int main(int argc, char** argv) {
    // When the command line is dealt with here, the result holds the exit code and main ends
    // before Qt starts or any window exists.
    if (auto codigo = zanfaro::platform::HandleCommandLine(argc, argv, kAyuda)) return *codigo;
    QApplication app(argc, argv);
    zanfaro::platform::PrepareWindowProgram(
        app, QString::fromUtf8("Zanfaro v%1 - BrivoConector").arg(kVersionZanfaro));
    // Declared after app so that it is destroyed first: a Qt window must not outlive its
    // QApplication.
    TConectorFrame frame(zanfaro::irc::EntornoPorDefecto());
    frame.SetupWindow();
    frame.show();
    return app.exec();
}
