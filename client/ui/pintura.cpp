#include "client/ui/pintura.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/clases4.h"
#include "notebook/grafica.h"
#include "platform/fonts.h"
#include "platform/gray_style.h"
#include "platform/picture_files.h"
#include "platform/text.h"

namespace {
// "MS Sans Serif" was a bitmap face: the smallest size it had was the 13-pixel
// dialog font, and it could not be narrowed, so the dialogs' requests for 6 x 4
// lettering came out at 13 pixels and the face's own width. The layout counts on
// that (labels at y - 6 are centred on their grid lines, rows are 14.7 apart).
constexpr int kAltoMinimoSansSerif = 13;
}  // namespace

QFont FuenteDialogo(const char* cara, int alto, int ancho, int peso) {
    if (std::string_view(cara) == "MS Sans Serif") {
        alto = std::max(alto, kAltoMinimoSansSerif);
        ancho = 0;
    }
    QFont f = zanfaro::platform::MakeFont({cara, alto, ancho, peso});
    // Plain lettering in exactly the colour asked for, as the old text output drew it.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QFont FuenteLetras() {
    // The 13-pixel cell of the old dialog font has capitals of only 8 pixels. The
    // face's own cap height decides, not the hinted outline at 1x, so that the
    // capitals are 9 pixels at 1x and 18 at 2x.
    constexpr int kAltoMayusculas = 9;
    static const QFont fuente = [] {
        QFont f = FuenteDialogo("MS Sans Serif", 0);
        for (int px = 10; px <= 20; ++px) {
            f.setPixelSize(px);
            if (QFontMetrics(f).capHeight() >= kAltoMayusculas) break;
        }
        return f;
    }();
    return fuente;
}

void EscribirTexto(QPainter& p, int x, int y, const QString& texto, QColor color, QColor fondo) {
    const QFontMetrics m(p.font());
    const QRect caja(x, y, m.horizontalAdvance(texto), m.height());
    p.fillRect(caja, fondo);
    p.setPen(color);
    p.drawText(QPoint(x, y + m.ascent()), texto);
}

QString NombreAsiento(const TJugador& jugador) {
    const char* n = jugador.nombre;
    return zanfaro::platform::ToQString(std::string_view(n, strnlen(n, sizeof jugador.nombre)));
}

QColor ColorAsiento(int asiento) {
    if (asiento < 0 || asiento >= static_cast<int>(kColorAsiento.size())) return Qt::black;
    const auto& c = kColorAsiento[asiento];
    return QColor(c.r, c.g, c.b);
}

int DuX(int x) {
    return x * 7 / 4;
}
int DuY(int y) {
    return y * 13 / 8;
}

void PrepararPlantilla(QDialog& dlg, const char* titulo, int ancho, int alto) {
    dlg.setWindowTitle(QString::fromUtf8(titulo));
    dlg.setFixedSize(DuX(ancho), DuY(alto));
    zanfaro::platform::ApplyGrayDialogStyle(&dlg);
}

QWidget* LineaPlantilla(QDialog& dlg, int x, int y, int w, int h, bool realzada) {
    using zanfaro::platform::ShadeKind;
    const bool horizontal = w >= h;
    const ShadeKind tipo = horizontal
                               ? (realzada ? ShadeKind::HorizontalBump : ShadeKind::HorizontalDip)
                               : (realzada ? ShadeKind::VerticalBump : ShadeKind::VerticalDip);
    auto* l = new zanfaro::platform::ShadeFrame(&dlg, tipo);
    // The shade is drawn along the middle of its rectangle: keep 2 pixels across
    // so that a line of 1 unit still shows both its edges.
    l->setGeometry(DuX(x), DuY(y), std::max(DuX(w), 2), std::max(DuY(h), 2));
    return l;
}

QWidget* EtiquetaPlantilla(QDialog& dlg, int x, int y, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), &dlg);
    l->setFont(FuenteLetras());
    l->move(DuX(x), DuY(y));
    l->adjustSize();
    return l;
}

QPushButton* BotonPlantilla(QDialog& dlg, int x, int y, int w, int h, const char* texto, int id) {
    using zanfaro::platform::StandardButtonPicture;
    QPushButton* b = new zanfaro::platform::BitmapButton(
        &dlg, QString::fromUtf8(texto),
        id == 1 ? StandardButtonPicture::Ok : StandardButtonPicture::None);
    b->setGeometry(DuX(x), DuY(y), DuX(w), DuY(h));
    if (id == 1) {
        b->setDefault(true);
        QObject::connect(b, &QPushButton::clicked, &dlg, &QDialog::accept);
    }
    return b;
}

QImage CargarDibujo(const char* fichero) {
    // The set that fits the screen: a painter shows it at its logical size.
    return zanfaro::platform::LoadPictureForScale(fichero, qApp->devicePixelRatio());
}
