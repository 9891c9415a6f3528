#include "client/dialogos_qt.h"

#include <QMessageBox>
#include <cstdio>

#include "client/dialogos.h"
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
  std::string texto;
  for (const auto& j : juego.PJugador) {
    char linea[64];
    std::snprintf(linea, sizeof linea, "%s: %d\n", j->nombre, j->score[juego.num_partida]);
    texto += linea;
  }
  QMessageBox::information(nullptr, "FIN DEL JUEGO", QString::fromLatin1(texto.c_str()));
}

void TDialogosQt::Mensaje(const std::string& texto, const std::string& titulo, bool error) {
  QMessageBox caja(error ? QMessageBox::Critical : QMessageBox::NoIcon,
                   QString::fromLatin1(titulo.c_str()), QString::fromLatin1(texto.c_str()),
                   QMessageBox::Ok, padre);
  caja.exec();
}
