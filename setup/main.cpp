// zfr4set: the setup program; edits ZFR4DATA.DAT in the current folder.
#include <QApplication>
#include <QIcon>
#include <filesystem>

#include "setup/menu_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Zanfaro v4 - II Setup");
    app.setWindowIcon(QIcon(":/zanfaro.png"));  // none when the build had no icon
    TMenuFrame frame(std::filesystem::current_path());
    frame.show();
    return app.exec();
}
