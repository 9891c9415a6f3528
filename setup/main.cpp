// zfr4set: the setup program; edits ZFR4DATA.DAT in the current folder.
#include <QApplication>
#include <QIcon>
#include <filesystem>

#include "platform/spanish.h"
#include "setup/menu_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zanfaro::platform::LoadSpanishTranslation(app);
    app.setApplicationName("Zanfaro v4 - II Setup");
    app.setWindowIcon(QIcon(":/zanfaro.png"));  // none when the build had no icon
    TMenuFrame frame(std::filesystem::current_path());
    frame.show();
    return app.exec();
}
