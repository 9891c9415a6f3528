#include "client/dialogos_qt.h"

#include <QScreen>

#include "client/ui/aquedialog.h"
#include "client/ui/findialog.h"
#include "client/ui/introipdialog.h"
#include "client/ui/pidedialog.h"
#include "engine/cjuego.h"
#include "platform/message_box.h"

namespace {
constexpr int kSeparacion = 8;  // pixels between the table and a dialog beside it
}  // namespace

void TDialogosQt::Colocar(QWidget& d) const {
    if (!alLadoDeLaMesa || !alLadoDeLaMesa() || !padre) return;
    d.adjustSize();
    const QRect mesa = padre->window()->frameGeometry();
    const QRect pantalla = padre->screen()->availableGeometry();
    // To the right of the table when the screen has room, else to its left; with no room
    // either side, over the own hand at the lower right, where no other seat's card lies.
    QPoint donde(mesa.right() + kSeparacion, mesa.top() + kSeparacion);
    if (donde.x() + d.width() > pantalla.right()) donde.setX(mesa.left() - kSeparacion - d.width());
    if (donde.x() < pantalla.left())
        donde = QPoint(mesa.right() - d.width(), mesa.bottom() - d.height());
    d.move(donde);
}

int TDialogosQt::PedirCuantas(int pinta, int cuantasNo, int sonsubastados) {
    TPideDialog d(padre, pinta, cuantasNo, sonsubastados, maximoPuja ? maximoPuja() : 8);
    if (pista) d.PonerPista(pista);
    Colocar(d);
    return d.Execute();
}

int TDialogosQt::PedirPalo() {
    TAqueDialog d(padre);
    if (pista) d.PonerPista(pista);
    Colocar(d);
    return d.Execute();
}

std::string TDialogosQt::PedirDireccion() {
    TIntroIPD d(padre);
    return d.Execute();
}

FinElegido TDialogosQt::FinDelJuego(TJuego& juego, bool otraPartida) {
    TFinDialog dlg(juego, otraPartida);
    // Over the middle of the table, inside its window.
    if (padre) {
        dlg.adjustSize();
        dlg.move(padre->window()->geometry().center() - dlg.rect().center());
    }
    dlg.exec();
    return dlg.Elegido();
}

void TDialogosQt::Mensaje(const std::string& texto, const std::string& titulo, bool error) {
    using namespace zanfaro::platform;
    // A notice that is no error (an illegal card, a refused bid) carries the warning icon.
    const MbIcon icono = error               ? MbIcon::Stop
                         : titulo == "AVISO" ? MbIcon::Exclamation
                                             : MbIcon::None;
    ShowMessageBox(padre, texto, titulo, icono);
}
