/*
 * Builds and runs small modal dialogs that end with one choice. A derived dialog lays out its
 * radio buttons and OK button; a click on a choice goes through Apreto, which stores the answer in
 * estado and calls Go, the same gate OK uses. Execute returns what estado holds once the dialog
 * has closed. A hint takes a separate path through Marcar, which restyles a choice and leaves
 * estado alone.
 */
#include "client/ui/eleccion.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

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

int TDialogoEleccion::Execute() {
    // A dialog run a second time would otherwise still hold its last answer and return it on Esc.
    estado = -1;
    exec();
    return estado;
}

void TDialogoEleccion::PonerOpciones(std::span<const zanfaro::eleccion::Opcion> opciones,
                                     const char* nombre) {
    // Only the pointer is kept, for the lookup in Marcar, so the string must outlive the dialog.
    nombreOpciones = nombre;
    for (const zanfaro::eleccion::Opcion& o : opciones) {
        auto* r = new QRadioButton(QString::fromUtf8(o.texto), this);
        r->setObjectName(QString("%1%2").arg(nombre).arg(o.k));
        zanfaro::eleccion::ColocarTexto(r, o.x, o.y, o.cx, o.cy);
        connect(r, &QRadioButton::clicked, this, [this, k = o.k] { Apreto(k); });
    }
}

void TDialogoEleccion::PonerPista(std::function<int()> pista) {
    constexpr int kSeparacion = 46;  // dialog units from the OK button's left edge
    auto* b = new QPushButton("&Pista", this);
    b->setObjectName("pista");
    // Without a place of its own the button depends on xOk and yOk, so PonerOk has to run first:
    // with OK at x = 100 it lands at 146.
    if (puestoPista.x < 0)
        zanfaro::eleccion::Colocar(b, xOk + kSeparacion, yOk, 37, 25);
    else
        zanfaro::eleccion::Colocar(b, puestoPista.x, puestoPista.y, puestoPista.cx, puestoPista.cy);
    b->setAutoDefault(false);
    pista_ = std::move(pista);
    connect(b, &QPushButton::clicked, this, [this] { Marcar(pista_()); });
}

void TDialogoEleccion::keyPressEvent(QKeyEvent* e) {
    if (pista_ && e->key() == Qt::Key_P && (e->modifiers() & Qt::ControlModifier))
        return Marcar(pista_());
    QDialog::keyPressEvent(e);
}

void TDialogoEleccion::Marcar(int k) {
    // Finds the button by the object name PonerOpciones gave it; a negative k matches none and
    // ends here.
    auto* r = findChild<QRadioButton*>(QString("%1%2").arg(nombreOpciones).arg(k));
    if (!r) return;
    marcada = k;
    QFont f = r->font();
    f.setBold(true);
    r->setFont(f);
    r->setStyleSheet("color: #0000a0");
    r->setFocus();
}

void TDialogoEleccion::PonerOk(int x, int y) {
    xOk = x;
    yOk = y;
    connect(zanfaro::eleccion::BotonOk(this, x, y), &QPushButton::clicked, this, [this] { Go(); });
}

void TDialogoEleccion::Apreto(int k) {
    estado = k;
    Go();
}

void TDialogoEleccion::Go() {
    if (estado != -1) accept();
}
