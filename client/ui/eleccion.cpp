#include "client/ui/eleccion.h"

#include <QPushButton>

#include "platform/dialog_units.h"

namespace zanfaro::eleccion {

void Colocar(QWidget* w, int x, int y, int cx, int cy) {
    platform::PlaceWidget(w, x, y, cx, cy);
}

// Our faces are wider than the old dialog font, so a caption may outgrow its box.
void ColocarTexto(QWidget* w, int x, int y, int cx, int cy) {
    Colocar(w, x, y, cx, cy);
    w->ensurePolished();
    if (w->sizeHint().width() > w->width()) w->resize(w->sizeHint().width(), w->height());
}

QPushButton* BotonOk(QWidget* parent, int x, int y) {
    auto* b = new QPushButton("OK", parent);
    Colocar(b, x, y, 37, 25);
    b->setAutoDefault(false);
    return b;
}

}  // namespace zanfaro::eleccion
