#include "platform/program_identity.h"

#include <QGuiApplication>
#include <QIcon>

#include "platform/spanish.h"
#include "version.h"

namespace zanfaro::platform {

void SetProgramIdentity(QGuiApplication& app) {
    // ":/zanfaro.png" is built into each program by the build (see tools/CMakeLists.txt).
    app.setWindowIcon(QIcon::fromTheme(kIdEscritorio, QIcon(":/zanfaro.png")));
    app.setDesktopFileName(kIdEscritorio);
}

void PrepareWindowProgram(QGuiApplication& app, const QString& name) {
    LoadSpanishTranslation(app);
    if (!name.isEmpty()) app.setApplicationName(name);
    SetProgramIdentity(app);
}

}  // namespace zanfaro::platform
