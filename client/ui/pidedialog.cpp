/*
 * Shows the bids 0 to 8 as choices and lets only the permitted ones be taken. One test decides
 * both which buttons are disabled at construction and which digit keys are accepted, so mouse and
 * keyboard follow the same rule. The trump, the forbidden bid and the upper limit are painted
 * straight onto the dialog, below the choices.
 */
#include "client/ui/pidedialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <cstring>

#include "platform/dialog_units.h"
#include "platform/gray_style.h"

using namespace zanfaro::eleccion;

namespace {

// The bid choices in template order; the ids of the old template are not needed.
constexpr Opcion kPide[] = {
    {1, "&1 baza", 9, 16, 48, 11},
    {2, "&2 bazas", 9, 28, 53, 11},
    {3, "&3 bazas", 9, 40, 46, 11},
    {4, "&4 bazas", 9, 52, 46, 11},
    {5, "&5 bazas", 106, 16, 47, 11},
    {6, "&6 bazas - \u00a1ZANFA!", 106, 26, 77, 15},
    {7, "&7 bazas - \u00a1ZANFA!", 106, 40, 75, 11},
    {8, "&8 bazas - \u00a1ZANFA!", 106, 52, 77, 13},
    {0, "Ninguna (&0)", 60, 70, 49, 11},
};

// The trump and forbidden-bid lines under the choices, in client pixels.
constexpr int kLineaY = 165;
constexpr int kNoPuedesX = 220;
constexpr int kMargenDerecho = 4;

QString TextoNoPuedes(int cuantas) {
    return QString("NO PUEDES: %1").arg(cuantas);
}

// Under the trump line, left of OK: why the higher bids are disabled.
constexpr int kLineaMaximoY = 183;
QString TextoMaximo(int maximo) {
    return maximo == 1 ? QString("HASTA 1 BAZA") : QString("HASTA %1 BAZAS").arg(maximo);
}

const char* const kPintan[] = {"PINTAN: OROS", "PINTAN: COPAS", "PINTAN: ESPADAS",
                               "PINTAN: BASTOS"};

}  // namespace

// The limit is clamped to 1..8, so a `maximo` of 0 still leaves bids 0 and 1 within it.
TPideDialog::TPideDialog(QWidget* parent, int pinta, int cuantasNo, int subastados, int maximo)
    : TDialogoEleccion(parent),
      Pinta(pinta),
      CuantasNo(cuantasNo),
      sonsubastados(subastados),
      Maximo(std::clamp(maximo, 1, 8)) {
    setWindowTitle("CUANTAS");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    zanfaro::platform::SizeDialog(this, 198, 127);
    zanfaro::platform::ApplyGrayDialogStyle(this);
    auto* grupo = new QGroupBox(QString::fromUtf8("\u00bfCu\u00e1ntas pides?"), this);
    Colocar(grupo, 4, 4, 186, 85);
    PonerOpciones(kPide, "cuantas");
    PonerOk(74, 97);
    // The row of OK holds the trump and forbidden-bid lines: the hint goes by "Ninguna".
    puestoPista = {136, 67, 44, 15};
    for (QRadioButton* r : findChildren<QRadioButton*>()) {
        // The bid is read back from the button's object name after the prefix: "cuantas7" gives 7.
        const int k = r->objectName().mid(int(std::strlen("cuantas"))).toInt();
        if (!Permitida(k)) {
            r->setEnabled(false);
            // The limit is tested first, so a bid that is both too high and forbidden shows the
            // card reason.
            r->setToolTip(QString::fromUtf8(k > Maximo ? "Más bazas que cartas tiene esta mano"
                                                       : "La suma de las pujas no puede ser "
                                                         "igual a las bazas de la mano"));
        }
    }
}

// With Maximo 5 and CuantasNo 3 the bids 0, 1, 2, 4 and 5 pass. A CuantasNo of 999 equals no bid
// and so forbids none.
bool TPideDialog::Permitida(int k) const {
    return k >= 0 && k <= Maximo && k != CuantasNo;
}

void TPideDialog::keyPressEvent(QKeyEvent* e) {
    const int k = e->key() - Qt::Key_0;
    if (k >= 0 && k <= 8) {
        if (Permitida(k)) Apreto(k);
        // A digit that may not be bid is swallowed here too; 9 and the other keys go on to the
        // base class.
        return;
    }
    TDialogoEleccion::keyPressEvent(e);
}

void TPideDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(193, 192, 192));
    p.setPen(Qt::black);
    // drawText places the baseline, so the ascent is added to make the line constants mean the top
    // of the text.
    const int base = p.fontMetrics().ascent();
    const char* linea = "SUBASTADOS";
    if (!sonsubastados) linea = (Pinta >= 0 && Pinta <= 3) ? kPintan[Pinta] : "";
    p.drawText(6, kLineaY + base, linea);
    const QRect area = AreaNoPuedes();
    if (!area.isEmpty()) p.drawText(area.x(), area.y() + base, TextoNoPuedes(CuantasNo));
    if (Maximo < 8) p.drawText(6, kLineaMaximoY + base, TextoMaximo(Maximo));
}

QRect TPideDialog::AreaNoPuedes() const {
    // 999 stands for no forbidden bid; the empty rectangle makes paintEvent skip the line.
    if (CuantasNo == 999) return {};
    const QFontMetrics m(font());
    const int ancho = m.horizontalAdvance(TextoNoPuedes(CuantasNo));
    // In a dialog 300 pixels wide, a text of 100 would start at 300 - 4 - 100 = 196 instead of
    // 220.
    const int x = std::min(kNoPuedesX, width() - kMargenDerecho - ancho);
    return QRect(x, kLineaY, ancho, m.height());
}
