// The drawing operations of the table on its off-screen picture: pictures
// read from disk at each draw (plain, scaled, transparent), filled
// rectangles and text, all done by the platform's drawing surface.

#include <QFontMetricsF>
#include <algorithm>
#include <cstring>

#include "client/disposicion.h"
#include "client/entorno_cliente.h"
#include "client/vista_mesa.h"
#include "platform/fonts.h"

namespace plataforma = zanfaro::platform;

plataforma::Rgb ColorPlataforma(QColor c) {
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

bool TVistaMesa::Dibujar(const char* fichero, int x, int y, int w, int h) {
    return memDC.DrawPicture(Ruta(fichero), x, y, w, h);
}

void TVistaMesa::DibujarStretch(const char* fichero, int x, int y, int w, int h) {
    memDC.DrawPictureStretch(Ruta(fichero), x, y, w, h);
}

// A destination size (wd x hd) scales both pictures first.
void TVistaMesa::DibujarFichsTpte(const char* fnormal, const char* fmono, int x, int y, int w,
                                  int h, int wd, int hd) {
    if (wd > 0 && hd > 0)
        memDC.DrawTransparentStretch(Ruta(fnormal), Ruta(fmono), x, y, wd, hd);
    else
        memDC.DrawTransparent(Ruta(fnormal), Ruta(fmono), x, y, w, h);
}

// The pictures built into the program: the logo frames 1 and 3 and their mask 2,
// in the set that fits the window's scale like the pictures of the files.
void TVistaMesa::DibujarTpte(int resid, int residmono, int x, int y, int w, int h) {
    auto recurso = [](int id) { return ":/logo/logo" + std::to_string(id) + ".bmp"; };
    memDC.DrawTransparent(recurso(resid), recurso(residmono), x, y, w, h);
}

void TVistaMesa::RellenarRect(int x, int y, int w, int h, QColor color) {
    memDC.FillRect(x, y, w, h, ColorPlataforma(color));
}

void TVistaMesa::DibujarMarco(int x, int y, int w, int h, int grosor, QColor color) {
    for (int g = 0; g < grosor; ++g)
        memDC.DrawFrame(x + g, y + g, x + w - g, y + h - g, ColorPlataforma(color));
}

// An invalid background colour writes on a transparent background.
void TVistaMesa::EscribirTexto(int x, int y, const char* texto, QColor color, QColor fondo,
                               int alto, int ancho, int peso, const char* familia) {
    plataforma::TextStyle estilo{ColorPlataforma(color), std::nullopt};
    if (fondo.isValid()) estilo.background = ColorPlataforma(fondo);
    memDC.DrawText(x, y, texto, plataforma::FontSpec{familia, alto, ancho, peso}, estilo);
}

void TVistaMesa::EscribirResaltada(int x, int y, const char* texto, int longd, QColor colortexto,
                                   QColor colorletra, int cual) {
    constexpr int kPaso = 17;  // the box keeps its width of 17 pixels a letter
    RellenarRect(x - 3, y - 3, kPaso * longd + 8, 38, zanfaro::kNegro);
    RellenarRect(x, y, kPaso * longd + 1, 32, zanfaro::kFieltro);
    // The letters follow one another at the face's own advances, the whole word centred in
    // the box: at a fixed pitch the narrow letters stood apart ("par a j ugar").
    const QFontMetricsF m(plataforma::MakeFont({"Arial Black", 32, 0, 900}));
    const QString palabra = QString::fromLatin1(
        texto, int(std::min<std::size_t>(std::strlen(texto), std::size_t(longd))));
    double pluma = x + std::max(0.0, (kPaso * longd + 1 - m.horizontalAdvance(palabra)) / 2);
    for (int i = 0; i < palabra.size(); ++i) {
        const char letra[2] = {texto[i], '\0'};
        EscribirTexto(int(pluma + 0.5), y, letra, i == cual ? colorletra : colortexto, QColor(), 32,
                      0, 900, "Arial Black");
        pluma += m.horizontalAdvance(palabra.left(i + 1)) - m.horizontalAdvance(palabra.left(i));
    }
}

std::string TVistaMesa::Ruta(const char* relativo) const {
    return entorno.carpeta + "/" + relativo;
}

void TVistaMesa::CopiarAVentana() {
    pantalla.Copiar(memDC);
}

void TVistaMesa::CopiarReloj() {
    const zanfaro::Rect& r = zanfaro::kCopiaReloj;
    pantalla.Copiar(memDC, QRect(r.x, r.y, r.w, r.h));
}
