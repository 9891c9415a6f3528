/*
 * Builds a fixed dialog of heading, framed notice and one button, all as child widgets, and paints
 * the picture straight onto the dialog's own surface. The heading and window title take the same
 * version constant, so they cannot disagree.
 */
#include "client/ui/aboutdialog.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "client/ui/pintura.h"
#include "version.h"

namespace {
const char* kAviso =
    "Juego de cartas Zanfa para cinco jugadores,\n"
    "solo contra el ordenador o en red.\n\n"
    "Las opciones de sonido y el clic tras cada baza\n"
    "se cambian en el men\u00fa Opciones.";
}  // namespace

TAboutDialog::TAboutDialog(QWidget* parent) : QDialog(parent) {
    PrepararPlantilla(*this, "", 200, 130);
    setWindowTitle(QString("ZANFARO %1 - II").arg(kVersionZanfaro));
    // The one version of every program, as --version and the window titles give it.
    auto* titulo = new QLabel(QString("ZANFARO v%1 - II").arg(kVersionZanfaro), this);
    titulo->setFont(FuenteDialogo("MS Sans Serif", 16, 0, 700));
    titulo->move(DuX(8), DuY(8));
    titulo->adjustSize();
    auto* marco = new QFrame(this);
    marco->setFrameStyle(QFrame::Box | QFrame::Sunken);
    marco->setGeometry(DuX(6), DuY(50), DuX(188), DuY(52));
    auto* aviso = new QLabel(QString::fromUtf8(kAviso), marco);
    // Relative to marco and in pixels: the 12 taken off the width leaves 6 on each side.
    aviso->setGeometry(6, 4, marco->width() - 12, marco->height() - 8);
    aviso->setWordWrap(true);
    BotonPlantilla(*this, 70, 106, 60, 18, "Pues vale", 1);
}

void TAboutDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    const QImage dibujo = CargarDibujo(kFicheroAbout);
    // With no readable picture the dialog still works, just without it.
    if (dibujo.isNull()) return;
    QPainter p(this);
    p.drawImage(QRect(262, 1, 50, 70), dibujo);
}
