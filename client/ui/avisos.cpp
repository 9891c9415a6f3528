#include "client/ui/avisos.h"

#include <QMessageBox>

namespace {
ManejadorAvisos &Manejador() {
  static ManejadorAvisos m;
  return m;
}
} // namespace

void PonerManejadorAvisos(ManejadorAvisos manejador) { Manejador() = std::move(manejador); }

void Aviso(const char *titulo, const char *texto, TipoAviso tipo) {
  if (Manejador()) {
    Manejador()(titulo, texto, tipo);
    return;
  }
  QMessageBox caja(tipo == TipoAviso::Error ? QMessageBox::Critical : QMessageBox::Information,
                   QString::fromUtf8(titulo), QString::fromUtf8(texto), QMessageBox::Ok);
  caja.exec();
}
