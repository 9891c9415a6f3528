/*
 * Builds the setup program's three modal dialogs and hands their results back through reference
 * parameters. Each constructor lays out its controls in dialog units, and Execute then runs the
 * dialog and copies the values out only when it was accepted, so Cancel leaves the caller's
 * variables as they were. Lengths are limited to what the settings file can hold, both while
 * typing and again when the text is taken.
 */
#include "setup/dialogos_setup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/dialog_units.h"
#include "platform/fonts.h"
#include "platform/gray_style.h"
#include "platform/message_box.h"
#include "settings/zfr4data.h"
#include "setup/modelo_setup.h"

using zanfaro::platform::DluRect;

namespace {

// Returns the widget with its own type, so that creating, placing and storing it fit in one
// expression. The parent given to the widget's constructor owns it.
template <class W>
W* Colocar(W* w, int x, int y, int ancho, int alto) {
    w->setGeometry(DluRect(x, y, ancho, alto));
    return w;
}

// The two x values are the left edges of OK and Cancelar. OK is the default button, so Enter in an
// edit field accepts the dialog.
QPushButton* BotonesOkCancel(QDialog* d, int y, int x1, int x2) {
    auto* ok = Colocar(new QPushButton("OK", d), x1, y, 40, 14);
    auto* cancel = Colocar(new QPushButton("Cancelar", d), x2, y, 40, 14);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    return ok;
}

}  // namespace

// Listens to textEdited, which setText does not emit, so the handler cannot trigger itself.
// setText moves the cursor to the end, hence the saved position: typing "a" in the middle of
// "PEPE" gives "PEAPE" with the cursor still after the "A".
void zanfaro::MayusculasAlEscribir(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        int cursor = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(cursor);
    });
}

TNJDialog::TNJDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Nuevo Jugador");
    // The gray dialog font is the one the unit widths below were laid out for.
    zanfaro::platform::ApplyGrayDialogStyle(this);
    setFixedSize(DluRect(0, 0, 120, 60).size());
    Colocar(new QLabel("Nombre:", this), 8, 10, 40, 10);
    edit_ = Colocar(new QLineEdit(this), 50, 8, 60, 12);
    edit_->setObjectName("101");
    edit_->setMaxLength(kDatosMaxNombre);
    zanfaro::MayusculasAlEscribir(edit_);
    BotonesOkCancel(this, 36, 14, 66);
}

// The cut comes after toUpper because upper case can be longer: "ß" becomes "SS". Latin-1 uses one
// byte per character, so 7 characters are also 7 bytes in the file. An empty name is accepted here
// and left to the caller.
int TNJDialog::Execute(std::string& name) {
    int r = exec();
    if (r == QDialog::Accepted)
        name = edit_->text().toUpper().left(kDatosMaxNombre).toLatin1().toStdString();
    return r;
}

TNPDialog::TNPDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Nueva Baza en la Partida");
    // The gray dialog font is the one the unit widths below were laid out for.
    zanfaro::platform::ApplyGrayDialogStyle(this);
    setFixedSize(DluRect(0, 0, 120, 60).size());
    Colocar(new QLabel("Tipo de baza:", this), 8, 10, 50, 10);
    lista_ = Colocar(new QComboBox(this), 60, 8, 50, 12);
    for (const char* o : kOpcionesPartida) lista_->addItem(o);
    lista_->setCurrentIndex(0);
    BotonesOkCancel(this, 36, 14, 66);
}

// Converts the visible text, not the index, so the entries must stay texts that TipoDeOpcion
// knows.
char TNPDialog::Tipo() const {
    return TipoDeOpcion(lista_->currentText().toStdString());
}

int TNPDialog::Execute(char& type) {
    int r = exec();
    if (r == QDialog::Accepted) type = Tipo();
    return r;
}

// Any type other than 'I' checks the connector button, so a different byte read from the file
// comes back as 'E' once the dialog is accepted.
TCCDialog::TCCDialog(const std::string& server, int port, char type, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Configurar la forma de establecer la conexión");
    // The gray dialog font is the one the unit widths below were laid out for.
    zanfaro::platform::ApplyGrayDialogStyle(this);
    setFixedSize(DluRect(0, 0, 220, 170).size());
    Colocar(new QLabel("Al establecer las conexiones con el servidor...", this), 8, 6, 200, 10);
    ip_ = Colocar(new QRadioButton("Usar direcciones IP (manual)", this), 16, 18, 190, 12);
    conector_ = Colocar(new QRadioButton("Usar BrivoConector (automático)", this), 16, 32, 190, 12);
    Colocar(new QLabel("Al usar el BrivoConector:", this), 8, 50, 200, 10);
    Colocar(new QLabel("1. Me conectaré vía IRC:", this), 16, 62, 190, 10);
    Colocar(new QLabel("El nombre del servidor es:", this), 24, 76, 90, 10);
    servidor_ = Colocar(new QLineEdit(QString::fromLatin1(server.c_str()), this), 116, 74, 96, 12);
    // One less than the 256-byte field, which leaves room for the closing NUL.
    servidor_->setMaxLength(kDatosLongServidor - 1);
    Colocar(new QLabel("Me conecto al puerto:", this), 24, 92, 90, 10);
    puerto_ = Colocar(new QLineEdit(QString::number(port), this), 116, 90, 40, 12);
    auto* gris =
        Colocar(new QLabel("2. Me conectaré vía Servidor Zanfaro (no disponible todavía)", this),
                16, 108, 200, 10);
    gris->setEnabled(false);
    auto* defecto = Colocar(new QPushButton("Por Defecto", this), 160, 88, 52, 14);
    connect(defecto, &QPushButton::clicked, this, &TCCDialog::PorDefecto);
    (type == kConexionIP ? ip_ : conector_)->setChecked(true);
    BotonesOkCancel(this, 146, 50, 130);
}

// Changes only the controls; the caller sees the defaults if OK follows. Checking one radio button
// unchecks the other, because buttons with the same parent exclude each other.
void TCCDialog::PorDefecto() {
    servidor_->setText(SERVIDORIRCORIGINAL);
    conector_->setChecked(true);
    puerto_->setText(QString::number(kPuertoIRCDefecto));
}

// Reads the controls whether or not the dialog was accepted. The port field takes free text, so
// its spaces are trimmed here and PuertoDeTexto turns the rest into a number.
void TCCDialog::Valores(std::string& server, int& port, char& type) const {
    server = servidor_->text().left(kDatosLongServidor - 1).toLatin1().toStdString();
    port = PuertoDeTexto(puerto_->text().trimmed().toStdString());
    type = ip_->isChecked() ? kConexionIP : kConexionConector;
}

int TCCDialog::Execute(std::string& server, int& port, char& type) {
    int r = exec();
    if (r == QDialog::Accepted) Valores(server, port, type);
    return r;
}
