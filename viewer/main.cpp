// zfr4cv: the notebook viewer; reads CUADVIR.ZFR of the current folder.
#include <QApplication>
#include <QIcon>
#include <filesystem>

#include "platform/spanish.h"
#include "viewer/cv_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zanfaro::platform::LoadSpanishTranslation(app);
    app.setApplicationName("Cuaderno Virtual");
    app.setWindowIcon(QIcon(":/zanfaro.png"));  // none when the build had no icon
    TCVFrame frame(std::filesystem::current_path());
    frame.show();
    return app.exec();
}
