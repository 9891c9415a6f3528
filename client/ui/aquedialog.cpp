/*
 * Asks for one of four suits. The rows of kPalos become the options inside a sunken frame, while
 * the base class TDialogoEleccion supplies their placing, the OK button and the handling of the
 * other keys.
 */
#include "client/ui/aquedialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

#include "platform/dialog_units.h"
#include "platform/gray_style.h"

using namespace zanfaro::eleccion;

namespace {

// Oros is listed first although the template gives it the second id.
constexpr Opcion kPalos[] = {
    {0, "&Oros", 28, 26, 89, 11},
    {1, "&Copas", 28, 39, 89, 11},
    {2, "&Espadas", 28, 51, 89, 11},
    {3, "&Bastos", 28, 63, 89, 11},
};

}  // namespace

TAqueDialog::TAqueDialog(QWidget* parent) : TDialogoEleccion(parent) {
    setWindowTitle("SUBASTADOS");
    zanfaro::platform::SizeDialog(this, 145, 123);
    zanfaro::platform::ApplyGrayDialogStyle(this);
    auto* pregunta = new QLabel(QString::fromUtf8("\u00bfA qu\u00e9 quieres ir?"), this);
    ColocarTexto(pregunta, 40, 5, 64, 10);
    auto* caja = new QFrame(this);
    caja->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Colocar(caja, 21, 23, 102, 54);
    PonerOpciones(kPalos, "palo");
    PonerOk(54, 93);
}

void TAqueDialog::keyPressEvent(QKeyEvent* e) {
    // Qt numbers the digit keys in sequence, so Key_3 gives 2, Espadas. Keys outside 0..3 go on to
    // the base class.
    const int k = e->key() - Qt::Key_1;
    if (k >= 0 && k <= 3) return Apreto(k);
    TDialogoEleccion::keyPressEvent(e);
}
