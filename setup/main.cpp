// zfr4set: the setup program; edits ZFR4DATA.DAT in the current folder.
#include <QApplication>
#include <QIcon>
#include <filesystem>

#include "platform/command_line.h"
#include "platform/spanish.h"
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
    zanfaro::platform::LoadSpanishTranslation(app);
    app.setApplicationName("Zanfaro v4 - II Setup");
    app.setWindowIcon(QIcon(":/zanfaro.png"));  // none when the build had no icon
    TMenuFrame frame(std::filesystem::current_path());
    frame.show();
    return app.exec();
}
