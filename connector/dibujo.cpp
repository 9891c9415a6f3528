/*
 * Gives the connector's windows their layout rectangles, fonts, text drawing and pictures.
 * Positions that come from Unidades are converted from dialog units, while Escribe takes plain
 * pixels, so the two kinds of coordinates must not be mixed.
 */
#include "connector/dibujo.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "platform/dialog_units.h"
#include "platform/fonts.h"
#include "platform/picture_files.h"

namespace zanfaro::irc {

QRect Unidades(int x, int y, int ancho, int alto) {
    using zanfaro::platform::DluX;
    using zanfaro::platform::DluY;
    // With base units of 6 x 13, a box 8 units wide and 8 high becomes 12 by 13 pixels.
    return QRect(DluX(x), DluY(y), DluX(ancho), DluY(alto));
}

QFont Fuente(const char* familia, int alto, int ancho, int peso) {
    zanfaro::platform::FontSpec spec;
    spec.face = familia;
    spec.height = alto;
    spec.width = ancho;
    spec.weight = peso;
    return zanfaro::platform::MakeFont(spec);
}

void Escribe(QPainter& p, int x, int y, const QString& texto, const QFont& fuente,
             const QColor& tinta, const QColor& fondo) {
    p.save();
    p.setFont(fuente);
    QFontMetrics m(fuente);
    // The box is measured with the same font that draws the text, so the opaque background covers
    // one line of it.
    QRect caja(x, y, m.horizontalAdvance(texto), m.height());
    p.fillRect(caja, fondo);
    p.setPen(tinta);
    p.drawText(caja, Qt::AlignLeft | Qt::AlignTop, texto);
    p.restore();
}

QImage Imagen(const std::filesystem::path& carpeta, const char* nombre) {
    // The set that fits the screen: a painter shows it at its logical size.
    return zanfaro::platform::LoadPictureForScale(std::string("bmp4//") + nombre,
                                                  qApp->devicePixelRatio(), carpeta.string());
}

}  // namespace zanfaro::irc
