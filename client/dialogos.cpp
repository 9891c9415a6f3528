/*
 * Builds three modal dialogs that each hand back one answer: a bid, a suit, or an address joined
 * from four fields. Execute first resets the stored answer, then blocks in exec while signal
 * handlers fill it in and call accept. A dialog dismissed any other way therefore returns the
 * reset value, -1 or an empty string. Positions are given in dialog units and turned into pixels
 * by shared helpers.
 */
#include "client/dialogos.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "platform/gray_style.h"

namespace {

// Dialog templates are laid out in dialog units of a 6 x 13 base font.
int DuX(int x) {
    // Multiplying before dividing keeps the fraction until the end: 37 units give 222 / 4 = 55
    // pixels, where dividing first would give 54.
    return x * 6 / 4;
}
int DuY(int y) {
    return y * 13 / 8;
}

void Colocar(QWidget* w, int x, int y, int cx, int cy) {
    w->setGeometry(DuX(x), DuY(y), DuX(cx), DuY(cy));
}

// A caption wider than its template box (our faces are wider than the old
// dialog font) grows to its text instead of being cut.
void ColocarTexto(QWidget* w, int x, int y, int cx, int cy) {
    Colocar(w, x, y, cx, cy);
    // Polishing applies the final font and style now; before the first show, sizeHint could still
    // measure with other ones.
    w->ensurePolished();
    if (w->sizeHint().width() > w->width()) w->resize(w->sizeHint().width(), w->height());
}

QPushButton* BotonOk(QWidget* parent, int x, int y) {
    auto* b = new QPushButton("OK", parent);
    Colocar(b, x, y, 37, 25);
    // Without this, Enter could press OK through the dialog's automatic default button.
    b->setAutoDefault(false);
    return b;
}

struct Opcion {
    // The answer returned for this choice, independent of its place in the table: bid 0 stands
    // last in kPide.
    int k;
    const char* texto;
    int x, y, cx, cy;
};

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

// Oros is listed first although the template gives it the second id.
constexpr Opcion kPalos[] = {
    {0, "&Oros", 28, 26, 89, 11},
    {1, "&Copas", 28, 39, 89, 11},
    {2, "&Espadas", 28, 51, 89, 11},
    {3, "&Bastos", 28, 63, 89, 11},
};

const char* const kPintan[] = {"PINTAN: OROS", "PINTAN: COPAS", "PINTAN: ESPADAS",
                               "PINTAN: BASTOS"};

}  // namespace

TPideDialog::TPideDialog(QWidget* parent, int pinta, int cuantasNo, int subastados)
    : QDialog(parent), Pinta(pinta), CuantasNo(cuantasNo), sonsubastados(subastados) {
    setWindowTitle("CUANTAS");
    // The title bar carries no close button, but Esc still rejects the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(DuX(198), DuY(127));
    zanfaro::platform::ApplyGrayDialogStyle(this);
    auto* grupo = new QGroupBox(QString::fromUtf8("\u00bfCuantas pides?"), this);
    Colocar(grupo, 4, 4, 186, 85);
    for (const Opcion& o : kPide) {
        auto* r = new QRadioButton(QString::fromUtf8(o.texto), this);
        r->setObjectName(QString("cuantas%1").arg(o.k));
        ColocarTexto(r, o.x, o.y, o.cx, o.cy);
        // k is captured by value because the handler runs long after the loop has ended.
        connect(r, &QRadioButton::clicked, this, [this, k = o.k] { Apreto(k); });
    }
    connect(BotonOk(this, 74, 97), &QPushButton::clicked, this, [this] { Go(); });
}

int TPideDialog::Execute() {
    estado = -1;
    exec();
    return estado;
}

void TPideDialog::Apreto(int k) {
    estado = k;
    Go();
}

void TPideDialog::Go() {
    // The test is against -1 because 0 is a real answer, the bid of no tricks.
    if (estado != -1) accept();
}

void TPideDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(193, 192, 192));
    p.setPen(Qt::black);
    // drawText takes the baseline, so adding the ascent makes 165 the top of the line, level with
    // the OK button and to either side of it.
    const int base = p.fontMetrics().ascent();
    const char* linea = "SUBASTADOS";
    // A nonzero sonsubastados hides the trump; a Pinta outside 0 to 3 leaves the line empty.
    if (!sonsubastados) linea = (Pinta >= 0 && Pinta <= 3) ? kPintan[Pinta] : "";
    p.drawText(6, 165 + base, linea);
    // 999 means no bid is barred. The number is only displayed: its radio button stays enabled, so
    // Execute can still return it.
    if (CuantasNo != 999) p.drawText(220, 165 + base, QString("NO PUEDES: %1").arg(CuantasNo));
}

TAqueDialog::TAqueDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("SUBASTADOS");
    setFixedSize(DuX(145), DuY(123));
    zanfaro::platform::ApplyGrayDialogStyle(this);
    auto* pregunta = new QLabel(QString::fromUtf8("\u00bfA qu\u00e9 quieres ir?"), this);
    ColocarTexto(pregunta, 40, 5, 64, 10);
    auto* caja = new QFrame(this);
    caja->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Colocar(caja, 21, 23, 102, 54);
    for (const Opcion& o : kPalos) {
        auto* r = new QRadioButton(o.texto, this);
        r->setObjectName(QString("palo%1").arg(o.k));
        ColocarTexto(r, o.x, o.y, o.cx, o.cy);
        connect(r, &QRadioButton::clicked, this, [this, k = o.k] { Apreto(k); });
    }
    connect(BotonOk(this, 54, 93), &QPushButton::clicked, this, [this] { Go(); });
}

int TAqueDialog::Execute() {
    estado = -1;
    exec();
    return estado;
}

void TAqueDialog::Apreto(int k) {
    estado = k;
    Go();
}

void TAqueDialog::Go() {
    if (estado != -1) accept();
}

TIntroIPD::TIntroIPD(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Introduce Direccion IP del Servidor");
    setFixedSize(DuX(180), DuY(60));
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
    direccion.clear();
    exec();
    return direccion;
}

void TIntroIPD::Conectar() {
    std::string partes[4];
    for (int i = 0; i < 4; ++i) {
        partes[i] = campos[i]->text().toStdString();
        // The size counts UTF-8 bytes, and direccion is still empty at this point. Digits and
        // ranges are not examined here; IntentarConexion tests the joined text before connecting.
        if (partes[i].size() > 3) return;  // the dialog stays open
    }
    // Four empty fields still give three dots, so an accepted address is never mistaken for a
    // cancelled dialog.
    direccion = partes[0] + "." + partes[1] + "." + partes[2] + "." + partes[3];
    accept();
}
