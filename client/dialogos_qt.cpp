#include "client/dialogos_qt.h"

#include <QMessageBox>

#include "client/dialogos.h"
#include "client/ui/findialog.h"
#include "engine/cjuego.h"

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
  QMessageBox caja(error ? QMessageBox::Critical : QMessageBox::NoIcon,
                   QString::fromLatin1(titulo.c_str()), QString::fromLatin1(texto.c_str()),
                   QMessageBox::Ok, padre);
  caja.exec();
}
