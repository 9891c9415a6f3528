// The drawing operations on the off-screen picture: pictures read from disk at
// each draw (plain, scaled, transparent), filled rectangles and text.

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <map>
#include <tuple>

#include "client/zanfaro4.h"
#include "platform/picture_files.h"

namespace {

QImage CargarDibujo(const std::string& carpeta, const char* nombre) {
  return zanfaro::platform::LoadPicture(nombre, carpeta);
}

// The colour picture is black where the table shows through and the mask white
// there: AND with the mask, then OR with the picture.
void Combinar(QImage& destino, const QImage& color, const QImage& mascara, int x, int y, int w,
              int h) {
  for (int j = 0; j < h; ++j) {
    const int yy = y + j;
    if (yy < 0 || yy >= destino.height() || j >= color.height() || j >= mascara.height()) continue;
    QRgb* fila = reinterpret_cast<QRgb*>(destino.scanLine(yy));
    const QRgb* c = reinterpret_cast<const QRgb*>(color.constScanLine(j));
    const QRgb* mk = reinterpret_cast<const QRgb*>(mascara.constScanLine(j));
    for (int i = 0; i < w; ++i) {
      const int xx = x + i;
      if (xx < 0 || xx >= destino.width() || i >= color.width() || i >= mascara.width()) continue;
      fila[xx] = ((fila[xx] & mk[i]) | c[i]) | 0xff000000u;
    }
  }
}

// The installed faces closest to the ones the table names.
QString Familia(const char* familia) {
  const QString f = QString::fromLatin1(familia);
  if (f == "Times New Roman") return "Liberation Serif";
  if (f == "Arial" || f == "Arial Black") return "Liberation Sans";
  if (f == "MS Sans Serif") return "Liberation Sans";
  return f;
}

// A font by cell height, average character width and weight, as the table
// asks for them; stretched so that the average width comes out as asked.
const QFont& Fuente(const char* familia, int alto, int ancho, int peso) {
  static std::map<std::tuple<std::string, int, int, int>, QFont> fuentes;
  const auto clave = std::make_tuple(std::string(familia), alto, ancho, peso);
  auto it = fuentes.find(clave);
  if (it != fuentes.end()) return it->second;
  QFont f(Familia(familia));
  f.setPixelSize(alto);
  f.setWeight(peso >= 900 ? QFont::Black : peso >= 700 ? QFont::Bold : QFont::Normal);
  if (ancho > 0) {
    const int medio = QFontMetrics(f).averageCharWidth();
    if (medio > 0) f.setStretch(std::clamp(ancho * 100 / medio, 50, 200));
  }
  return fuentes.emplace(clave, f).first->second;
}

}  // namespace

void TZanfaroWindow::Dibujar(const char* fichero, int x, int y, int w, int h) {
  const QImage img = CargarDibujo(entorno.carpeta, fichero);
  if (img.isNull()) {
    ShutError("No se encuentra fichero.");
    return;
  }
  QPainter p(&memDC);
  p.drawImage(QPoint(x, y), img, QRect(0, 0, w, h));
}

void TZanfaroWindow::DibujarStretch(const char* fichero, int x, int y, int w, int h) {
  const QImage img = CargarDibujo(entorno.carpeta, fichero);
  if (img.isNull()) return;
  QPainter p(&memDC);
  p.drawImage(QRect(x, y, w, h), img);
}

// A destination size (wd x hd) scales both pictures first.
void TZanfaroWindow::DibujarFichsTpte(const char* fnormal, const char* fmono, int x, int y, int w,
                                      int h, int wd, int hd) {
  QImage color = CargarDibujo(entorno.carpeta, fnormal);
  QImage mascara = CargarDibujo(entorno.carpeta, fmono);
  if (color.isNull() || mascara.isNull()) return;
  if (wd > 0 && hd > 0) {
    color = color.scaled(wd, hd);
    mascara = mascara.scaled(wd, hd);
    w = wd;
    h = hd;
  }
  Combinar(memDC, color, mascara, x, y, w, h);
}

// The pictures built into the program: the logo frames 1 and 3 and their mask 2.
void TZanfaroWindow::DibujarTpte(int resid, int residmono, int x, int y, int w, int h) {
  auto recurso = [](int id) {
    QImage img(QString(":/logo/logo%1.bmp").arg(id));
    return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
  };
  const QImage color = recurso(resid), mascara = recurso(residmono);
  if (color.isNull() || mascara.isNull()) return;
  Combinar(memDC, color, mascara, x, y, w, h);
}

void TZanfaroWindow::RellenarRect(int x, int y, int w, int h, QColor color) {
  QPainter p(&memDC);
  p.fillRect(x, y, w, h, color);
}

void TZanfaroWindow::DibujarMarco(int x, int y, int w, int h, int grosor, QColor color) {
  QPainter p(&memDC);
  for (int g = 0; g < grosor; ++g) {
    p.setPen(color);
    p.drawRect(x + g, y + g, w - 1 - 2 * g, h - 1 - 2 * g);
  }
}

void TZanfaroWindow::EscribirTexto(int x, int y, const char* texto, QColor color, QColor fondo,
                                   int alto, int ancho, int peso, const char* familia) {
  QPainter p(&memDC);
  const QFont& f = Fuente(familia, alto, ancho, peso);
  p.setFont(f);
  const QString t = QString::fromLatin1(texto);
  const QFontMetrics fm(f);
  // Text is placed by the top of its cell, as on the old platform.
  if (fondo.isValid()) p.fillRect(QRect(x, y, fm.horizontalAdvance(t), fm.height()), fondo);
  p.setPen(color);
  p.drawText(x, y + fm.ascent(), t);
}

void TZanfaroWindow::EscribirResaltada(int x, int y, const char* texto, int longd,
                                       QColor colortexto, QColor colorletra, int cual) {
  RellenarRect(x - 3, y - 3, 17 * longd + 8, 38, QColor(0, 0, 0));
  RellenarRect(x, y, 17 * longd + 1, 32, QColor(0, 128, 0));
  for (int i = 0; i < longd && texto[i]; ++i) {
    const char letra[2] = {texto[i], '\0'};
    EscribirTexto(x + 17 * i, y, letra, i == cual ? colorletra : colortexto, QColor(), 32,
                  0, 900, "Arial Black");
  }
}
