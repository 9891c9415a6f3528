// zfr4bvc: the IRC connector. Takes no arguments.
#include <QApplication>
#include <QIcon>

#include "connector/conector.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Zanfaro v4.1 - BrivoConector");
    TConectorFrame frame(zanfaro::irc::EntornoPorDefecto());
#ifdef ZANFARO_ICONO
    frame.setWindowIcon(QIcon(ZANFARO_ICONO));
#endif
    frame.SetupWindow();
    frame.show();
    return app.exec();
}
