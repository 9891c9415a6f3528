/*
 * Paints one sheet of a notebook at a time beneath ruled lines, labels and two buttons, in a
 * window that adds a menu. The dialog builds its child widgets, then loads the notebook and starts
 * at the last sheet. From there the buttons move the sheet index within its bounds and ask for a
 * repaint, and painting draws whatever sheet the index names. The frame embeds the dialog as a
 * plain child and reads the same index to find the recorded game to replay.
 */
#include "viewer/cv_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "platform/gray_style.h"
#include "platform/screen_place.h"
#include "platform/surface.h"
#include "viewer/lista_registros.h"
#include "viewer/pagina_estadisticas.h"
#include "viewer/pintar_hoja.h"

namespace {

using zanfaro::platform::ShadeFrame;
using zanfaro::platform::ShadeKind;

constexpr int kAncho = 320;  // dialog units
constexpr int kAlto = 250;

// The painted graph's fixed pixels (the axis at 74, deal 1 at 91, the date after "Fecha:")
// meet the template's lines only with a horizontal base unit of 7, the width of the
// dialog font the dialog was drawn for; so this dialog is laid out with x * 7 / 4.
QRect Rect(int x, int y, int w, int h) {
    // Each value is multiplied before the integer division, which then rounds down: x 52 gives 91,
    // x 42 gives 73, and the full 320 by 250 becomes 560 by 406 pixels.
    return QRect(x * 7 / 4, y * 13 / 8, w * 7 / 4, h * 13 / 8);
}

void Colocar(QWidget* w, int x, int y, int ancho, int alto) {
    w->setGeometry(Rect(x, y, ancho, alto));
}

void Sombra(QWidget* d, ShadeKind tipo, int x, int y, int w, int h) {
    Colocar(new ShadeFrame(d, tipo), x, y, w, h);
}

void PonerMarco(QWidget* d) {
    Sombra(d, ShadeKind::VerticalBump, 42, 0, 2, 194);
    Sombra(d, ShadeKind::HorizontalBump, 42, 193, 279, 2);
    for (int x = 52; x <= 312; x += 10) {
        // The loop draws 27 vertical lines, the first at x 52; the raised ones are the 8th, 13th,
        // 18th and 23rd.
        bool resaltada = x == 122 || x == 172 || x == 222 || x == 272;
        Sombra(d, resaltada ? ShadeKind::VerticalBump : ShadeKind::VerticalDip, x, 7, 2, 183);
    }
}

QLabel* Texto(QWidget* d, const char* t, int x, int y, int w, int h) {
    auto* l = new QLabel(QString::fromUtf8(t), d);
    Colocar(l, x, y, w, h);
    return l;
}

QPushButton* Boton(QWidget* d, const char* t, int id, int x, int y, int w, int h) {
    auto* b = new QPushButton(t, d);
    b->setObjectName(QString::number(id));
    // A push button inside a QDialog is auto-default unless told otherwise, so Enter could turn
    // the page.
    b->setAutoDefault(false);
    Colocar(b, x, y, w, h);
    return b;
}

}  // namespace

TCVDialog::TCVDialog(std::filesystem::path carpeta, QWidget* parent)
    : QDialog(parent), CV(std::make_unique<CuadernoVirtual>(std::move(carpeta))) {
    setWindowTitle("CUADERNO VIRTUAL DE PARTIDAS");
    zanfaro::platform::ApplyGrayDialogStyle(this);
    setFixedSize(Rect(0, 0, kAncho, kAlto).size());
    PonerMarco(this);
    Texto(this, "Partida Número:", 76, 237, 53, 9);
    Texto(this, "Fecha:", 178, 237, 23, 9);
    BotonAnterior = Boton(this, "ANTERIOR", 101, 2, 232, 51, 14);
    BotonPosterior = Boton(this, "POSTERIOR", 102, 264, 232, 51, 14);
    connect(BotonAnterior, &QPushButton::clicked, this, &TCVDialog::Anterior);
    connect(BotonPosterior, &QPushButton::clicked, this, &TCVDialog::Posterior);
    CV->Cargarlo();
    // Needs the count that loading has just set; with no sheets it gives -1, which the paging
    // methods and the painting all reject.
    numhoja = CV->numhojas - 1;
}

void TCVDialog::Anterior() {
    if (numhoja <= 0) return;
    --numhoja;
    update();
}

void TCVDialog::Posterior() {
    // With five sheets the last index is 4, so paging stops there; with none, -1 >= -1 stops it
    // too.
    if (numhoja >= CV->numhojas - 1) return;
    ++numhoja;
    update();
}

void TCVDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    if (numhoja < 0 || numhoja >= CV->numhojas) return;
    zanfaro::platform::Surface s(width(), height(), devicePixelRatioF());
    // The surface is drawn over the whole dialog, so it needs its own gray background. The lines,
    // labels and buttons are child widgets, painted after their parent, and stay on top of it.
    s.FillRect(0, 0, width(), height(), zanfaro::platform::kDialogGray);
    zanfaro::PintarHoja(s, *CV->Hoja[static_cast<std::size_t>(numhoja)], numhoja);
    QPainter p(this);
    p.drawImage(0, 0, s.image());
}

TCVFrame::TCVFrame(std::filesystem::path carpeta) : carpeta_(carpeta) {
    setWindowTitle("Cuaderno Virtual");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* menu = new QMenuBar(this);
    QMenu* partidas = menu->addMenu("&Partidas");
    partidas->addAction("&Repetir esta partida", QKeySequence("Ctrl+R"), this,
                        &TCVFrame::RepetirHoja);
    partidas->addAction("Partidas &registradas...", QKeySequence("Ctrl+O"), this,
                        &TCVFrame::ListaRegistros);
    partidas->addAction(QString::fromUtf8("&Estadísticas"), QKeySequence("Ctrl+E"), this,
                        &TCVFrame::Estadisticas);
    const int alto = menu->sizeHint().height();
    menu->setGeometry(0, 0, 10, alto);
    // The parameter is moved away here; later code must use carpeta_, copied from it beforehand.
    dialogo = new TCVDialog(std::move(carpeta), this);
    // A QDialog is a window of its own even with a parent; plain widget flags make it a child
    // placed below the menu bar.
    dialogo->setWindowFlags(Qt::Widget);
    dialogo->move(0, alto);
    menu->setFixedWidth(dialogo->width());
    setFixedSize(dialogo->width(), dialogo->height() + alto);
    // Escape closes the dialog part; the program ends with it, as closing the window does.
    connect(dialogo, &QDialog::finished, this, &QWidget::close);
    zanfaro::platform::CenterOnScreen(this);
}

void TCVFrame::RepetirHoja() {
    // With no sheet there is no index to look up, so an empty path stands for it and leads to the
    // same message as a sheet without a record.
    const std::filesystem::path f = dialogo->numhoja >= 0
                                        ? RegistroDeHoja(carpeta_, dialogo->numhoja)
                                        : std::filesystem::path{};
    if (f.empty()) {
        QMessageBox::information(this, QString::fromUtf8("Repetición"),
                                 QString::fromUtf8("Esta partida no tiene registro de sus manos "
                                                   "(se guardó antes de que se registraran)."));
        return;
    }
    AbrirRepeticion(f, carpeta_, this);
}

void TCVFrame::ListaRegistros() {
    TListaRegistros(carpeta_, this).exec();
}

void TCVFrame::Estadisticas() {
    TPaginaEstadisticas(carpeta_, this).exec();
}
