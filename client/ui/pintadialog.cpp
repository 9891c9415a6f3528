#include "client/ui/pintadialog.h"

#include <QImage>
#include <QPainter>
#include <cstring>

#include "client/ui/pintura.h"

TPintaDialog::TPintaDialog(const char* fichero, QWidget* parent, int) : QDialog(parent) {
    std::strncpy(fichpinta, fichero ? fichero : "", sizeof fichpinta - 1);
    PrepararPlantilla(*this, "PINTAN...", 176, 208);
    EtiquetaPlantilla(*this, 55, 12, "CARTA QUE PINTA");
    LineaPlantilla(*this, 24, 29, 127, 1);
    BotonPlantilla(*this, 69, 173, 37, 25, "OK", 1);
    AntX = x();
    AntY = y();
}

void TPintaDialog::paintEvent(QPaintEvent* e) {
    // The picture is painted at every repaint while the dialog is open, not only
    // after a move: a repaint would otherwise leave the card area empty.
    QDialog::paintEvent(e);
    const QImage carta = CargarDibujo(fichpinta);
    if (!carta.isNull()) {
        QPainter p(this);
        p.drawImage(QRect(85, 65, 220 - 85, 277 - 65), carta);
    }
    AntX = x();
    AntY = y();
}
