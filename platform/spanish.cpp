/*
 * Installs a translator owned by the application, which keeps it alive while texts are looked up;
 * a failed load deletes it at once.
 */
#include "platform/spanish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zanfaro::platform {

bool LoadSpanishTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

}  // namespace zanfaro::platform
