#include "client/ui/hojadialog.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "client/ui/pintura.h"
#include "engine/cjuego.h"
#include "notebook/grafica.h"

namespace {

const QColor kFondoLetras(193, 192, 192);

// The template's column lines, in dialog units: the letters left of the first, one
// seat between each two.
constexpr int kColumnas[NumAsientos + 1] = {14, 55, 94, 133, 172, 211};

void PlantillaHoja(QDialog& d) {
    PrepararPlantilla(d, "HOJA DE PARTIDA", 253, 281);
    for (int x : kColumnas) LineaPlantilla(d, x, 11, 4, 268);
    for (int y = 23; y <= 257; y += 9) LineaPlantilla(d, -2, y, 214, 1);
    // Below the last deal's row with room for its 9-pixel capitals.
    LineaPlantilla(d, -2, 266, 214, 1);
    BotonPlantilla(d, 215, 254, 37, 25, "OK", 1);
}

// Deal letters as the sheet shows them: an auction in two phases reads as one.
char LetraVisible(char c) {
    return c == 'T' ? 'S' : c;
}

void PintarLetras(QPainter& p, const TJuego& j) {
    for (int d = 1; d < PartidasMax && j.tipopartida[d] != 'X'; ++d)
        EscribirTexto(p, 5, YFilaHoja(d), QString(QChar(LetraVisible(j.tipopartida[d]))), Qt::black,
                      kFondoLetras);
}

// Writes t centred in seat i's column by the font's own advances; a text wider than
// the column starts at its left and is cut at its right line.
void EnColumna(QPainter& p, int i, int y, const QString& t, QColor color) {
    const int izq = DuX(kColumnas[i]) + 4, der = DuX(kColumnas[i + 1]);
    const int ancho = QFontMetrics(p.font()).horizontalAdvance(t);
    p.save();
    p.setClipRect(QRect(izq, 0, der - izq, p.device()->height()));
    EscribirTexto(p, std::max(izq, (izq + der - ancho) / 2), y, t, color, kFondoLetras);
    p.restore();
}

void PintarPuntos(QPainter& p, const TJuego& j) {
    const int jugadas = std::min(j.ultimaPuntuada, PartidasMax - 1);
    for (int i = 0; i < NumAsientos; ++i) {
        const TJugador& s = *j.PJugador[i];
        EnColumna(p, i, 20, NombreAsiento(s), ColorAsiento(i));
        for (int d = 1; d <= jugadas; ++d)
            EnColumna(p, i, YFilaHoja(d), TextoPuntosHoja(s.score[d], s.score[d - 1]),
                      ColorAsiento(i));
    }
}

void PintarPuestos(QPainter& p, const TJuego& j) {
    int posi[NumAsientos];
    j.ObtenerPosiciones(posi);
    for (int i = 0; i < NumAsientos; ++i) EnColumna(p, i, 435, QString::number(posi[i]), Qt::black);
}

}  // namespace

// 35 after 40 gives "· 35"; an unchanged total stays plain. Deal 1 is compared with score[0].
QString TextoPuntosHoja(int actual, int anterior) {
    const QString n = QString::number(actual);
    return actual < anterior ? QString(QChar(0x00B7)) + ' ' + n : n;
}

void PintarHoja(QPainter& p, TJuego& juego) {
    p.setFont(FuenteLetras());
    PintarLetras(p, juego);
    PintarPuntos(p, juego);
    PintarPuestos(p, juego);
}

THojaDialog::THojaDialog(TJuego& juego, QWidget* parent, int) : QDialog(parent), punt_juego(juego) {
    PlantillaHoja(*this);
}

void THojaDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    PintarHoja(p, punt_juego);
}
