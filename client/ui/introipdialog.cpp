/*
 * Asks for the four parts of the server's address in separate fields and joins them with dots.
 * Execute blocks in exec(), and Conectar, run by the button, fills the result before it accepts.
 */
#include "client/ui/introipdialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "client/ui/eleccion.h"
#include "platform/dialog_units.h"
#include "platform/gray_style.h"

using namespace zanfaro::eleccion;

TIntroIPD::TIntroIPD(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Introduce la dirección IP del servidor");
    zanfaro::platform::SizeDialog(this, 180, 60);
    zanfaro::platform::ApplyGrayDialogStyle(this);
    for (int i = 0; i < 4; ++i) {
        campos[i] = new QLineEdit(this);
        campos[i]->setObjectName(QString("parte%1").arg(i + 1));
        Colocar(campos[i], 10 + 40 * i, 10, 30, 12);
    }
    auto* b = new QPushButton(QString::fromUtf8("\u00a1Conectar!"), this);
    b->setObjectName("conectar");
    Colocar(b, 60, 32, 60, 16);
    connect(b, &QPushButton::clicked, this, [this] { Conectar(); });
}

std::string TIntroIPD::Execute() {
    // Clearing first keeps an address from an earlier run from being returned when the dialog is
    // closed without connecting.
    direccion.clear();
    exec();
    return direccion;
}

void TIntroIPD::Conectar() {
    std::string partes[4];
    for (int i = 0; i < 4; ++i) {
        partes[i] = campos[i]->text().toStdString();
        // Returning before direccion is written leaves it empty, so cancelling afterwards still
        // yields no address.
        if (partes[i].size() > 3) return;  // the dialog stays open
    }
    direccion = partes[0] + "." + partes[1] + "." + partes[2] + "." + partes[3];
    accept();
}
