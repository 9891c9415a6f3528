/*
 * Asks for the server's address and hands it back as text. Conectar is the one place that fills
 * direccion, after LeerDireccion has accepted the trimmed input, and Execute returns that member
 * once the modal loop ends.
 */
#include "client/ui/introipdialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "client/ui/eleccion.h"
#include "comms/direccion.h"
#include "platform/dialog_units.h"
#include "platform/gray_style.h"

using namespace zanfaro::eleccion;

TIntroIPD::TIntroIPD(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Introduce la dirección IP del servidor");
    zanfaro::platform::SizeDialog(this, 180, 60);
    zanfaro::platform::ApplyGrayDialogStyle(this);
    campo = new QLineEdit(this);
    campo->setObjectName("direccion");
    campo->setPlaceholderText("192.168.1.20, [2a0c::1]:1234, mesa.example.org");
    Colocar(campo, 10, 10, 160, 12);
    auto* b = new QPushButton(QString::fromUtf8("\u00a1Conectar!"), this);
    b->setObjectName("conectar");
    Colocar(b, 60, 32, 60, 16);
    connect(b, &QPushButton::clicked, this, [this] { Conectar(); });
}

std::string TIntroIPD::Execute() {
    // Dropping the address of an earlier run first makes a dialog closed with Esc return an empty
    // string, which tells the caller that nothing was confirmed.
    direccion.clear();
    exec();
    return direccion;
}

void TIntroIPD::Conectar() {
    const std::string texto = campo->text().trimmed().toStdString();
    // An address that does not read as one keeps the dialog open, as a mistyped one
    // would only fail later at the connection.
    if (!zanfaro::comms::LeerDireccion(texto)) {
        campo->selectAll();
        campo->setFocus();
        return;
    }
    direccion = texto;
    accept();
}
