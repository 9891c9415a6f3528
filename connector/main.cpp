// zfr4bvc: the IRC connector. Takes no arguments.
#include <QApplication>
#include <QIcon>

#include "connector/conector.h"
#include "platform/spanish.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zanfaro::platform::LoadSpanishTranslation(app);
    app.setApplicationName("Zanfaro v4.1 - BrivoConector");
    app.setWindowIcon(QIcon(":/zanfaro.png"));  // none when the build had no icon
    TConectorFrame frame(zanfaro::irc::EntornoPorDefecto());
    frame.SetupWindow();
    frame.show();
    return app.exec();
}
