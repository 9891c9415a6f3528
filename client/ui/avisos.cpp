#include "client/ui/avisos.h"

#include <QMessageBox>

void Aviso(const char *titulo, const char *texto, TipoAviso tipo) {
  QMessageBox caja(tipo == TipoAviso::Error ? QMessageBox::Critical : QMessageBox::Information,
                   QString::fromUtf8(titulo), QString::fromUtf8(texto), QMessageBox::Ok);
  caja.exec();
}
