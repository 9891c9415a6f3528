#include "client/ui/pintura.h"

#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

#include "notebook/grafica.h"

namespace {
// The gray of the old custom dialog class, also the lettering background of
// the painted numbers.
const QColor kGrisDialogo(192, 192, 192);
const char *kCaraDialogo = "MS Sans Serif";
} // namespace

QFont FuenteDialogo(const char *cara, int alto, int ancho, int peso) {
  QString familia = QString::fromUtf8(cara);
  if (familia == "MS Sans Serif" || familia == "Arial" || familia == "Arial Black")
    familia = "Liberation Sans";
  else if (familia == "Times New Roman")
    familia = "Liberation Serif";
  QFont f(familia);
  f.setPixelSize(alto > 0 ? alto : 1);
  f.setWeight(peso >= 700 ? QFont::Bold : QFont::Normal);
  f.setHintingPreference(QFont::PreferFullHinting);
  // Plain lettering in exactly the colour asked for, as the old text output drew it.
  f.setStyleStrategy(QFont::NoAntialias);
  if (ancho > 0) {
    // A requested average width becomes a horizontal stretch of the face.
    QFontMetrics m(f);
    const int natural = m.averageCharWidth();
    if (natural > 0)
      f.setStretch(qBound(1, 100 * ancho / natural, 4000));
  }
  return f;
}

void EscribirTexto(QPainter &p, int x, int y, const QString &texto, QColor color, QColor fondo) {
  const QFontMetrics m(p.font());
  const QRect caja(x, y, m.horizontalAdvance(texto), m.height());
  p.fillRect(caja, fondo);
  p.setPen(color);
  p.drawText(QPoint(x, y + m.ascent()), texto);
}

QColor ColorAsiento(int asiento) {
  if (asiento < 0 || asiento >= static_cast<int>(kColorAsiento.size()))
    return Qt::black;
  const auto &c = kColorAsiento[asiento];
  return QColor(c.r, c.g, c.b);
}

int DuX(int x) { return x * 7 / 4; }
int DuY(int y) { return y * 13 / 8; }

void PrepararPlantilla(QDialog &dlg, const char *titulo, int ancho, int alto) {
  dlg.setWindowTitle(QString::fromUtf8(titulo));
  dlg.setFixedSize(DuX(ancho), DuY(alto));
  QPalette pal = dlg.palette();
  pal.setColor(QPalette::Window, kGrisDialogo);
  pal.setColor(QPalette::Button, kGrisDialogo);
  dlg.setPalette(pal);
  dlg.setAutoFillBackground(true);
  dlg.setFont(FuenteDialogo(kCaraDialogo, 13));
}

QWidget *LineaPlantilla(QDialog &dlg, int x, int y, int w, int h, bool realzada) {
  auto *l = new QFrame(&dlg);
  l->setFrameShape(w >= h ? QFrame::HLine : QFrame::VLine);
  l->setFrameShadow(realzada ? QFrame::Raised : QFrame::Sunken);
  l->setLineWidth(1);
  // Keep at least 2 pixels across, so that the groove shows both its edges.
  l->setGeometry(DuX(x), DuY(y), std::max(DuX(w), 2), std::max(DuY(h), 2));
  return l;
}

QWidget *EtiquetaPlantilla(QDialog &dlg, int x, int y, const char *texto) {
  auto *l = new QLabel(QString::fromUtf8(texto), &dlg);
  l->move(DuX(x), DuY(y));
  l->adjustSize();
  return l;
}

QPushButton *BotonPlantilla(QDialog &dlg, int x, int y, int w, int h, const char *texto, int id) {
  auto *b = new QPushButton(QString::fromUtf8(texto), &dlg);
  b->setGeometry(DuX(x), DuY(y), DuX(w), DuY(h));
  if (id == 1) {
    b->setDefault(true);
    QObject::connect(b, &QPushButton::clicked, &dlg, &QDialog::accept);
  }
  return b;
}

namespace {
// Finds each component of a relative path in its folder without regard to case.
QString ResolverSinMayusculas(const QString &ruta) {
  QDir dir(".");
  const QStringList partes = ruta.split('/', Qt::SkipEmptyParts);
  QString hallada;
  for (qsizetype i = 0; i < partes.size(); ++i) {
    QString nombre = partes[i];
    if (!dir.exists(nombre)) {
      const QStringList hay = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
      auto it = std::find_if(hay.begin(), hay.end(), [&](const QString &h) {
        return h.compare(nombre, Qt::CaseInsensitive) == 0;
      });
      if (it == hay.end())
        return QString();
      nombre = *it;
    }
    hallada = dir.filePath(nombre);
    if (i + 1 < partes.size() && !dir.cd(nombre))
      return QString();
  }
  return hallada;
}
} // namespace

QImage CargarDibujo(const char *fichero) {
  QString ruta = QString::fromLatin1(fichero);
  ruta.replace('\\', '/');
  const QString hallada = ResolverSinMayusculas(ruta);
  return hallada.isEmpty() ? QImage() : QImage(hallada);
}
