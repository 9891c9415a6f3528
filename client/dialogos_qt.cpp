#include "client/dialogos_qt.h"

#include "client/ui/aquedialog.h"
#include "client/ui/findialog.h"
#include "client/ui/introipdialog.h"
#include "client/ui/pidedialog.h"
#include "engine/cjuego.h"
#include "platform/message_box.h"

int TDialogosQt::PedirCuantas(int pinta, int cuantasNo, int sonsubastados) {
    TPideDialog d(padre, pinta, cuantasNo, sonsubastados);
    return d.Execute();
}

int TDialogosQt::PedirPalo() {
    TAqueDialog d(padre);
    return d.Execute();
}

std::string TDialogosQt::PedirDireccion() {
    TIntroIPD d(padre);
    return d.Execute();
}

void TDialogosQt::FinDelJuego(TJuego& juego) {
    TFinDialog dlg(juego);
    dlg.exec();
}

void TDialogosQt::Mensaje(const std::string& texto, const std::string& titulo, bool error) {
    using namespace zanfaro::platform;
    ShowMessageBox(padre, texto, titulo, error ? MbIcon::Stop : MbIcon::None);
}
