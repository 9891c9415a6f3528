#include "client/ui/hojadialog.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "client/ui/pintura.h"
#include "engine/cjuego.h"
#include "notebook/grafica.h"

namespace {

const QColor kFondoLetras(193, 192, 192);

void PlantillaHoja(QDialog& d) {
    PrepararPlantilla(d, "HOJA DE PARTIDA", 253, 281);
    for (int x : {14, 55, 94, 133, 172, 211}) LineaPlantilla(d, x, 11, 4, 268);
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

void PintarPuntos(QPainter& p, const TJuego& j) {
    const int jugadas = std::min(j.ultimaPuntuada, PartidasMax - 1);
    for (int i = 0; i < NumAsientos; ++i) {
        const TJugador& s = *j.PJugador[i];
        EscribirTexto(p, 45 + 70 * i, 20, NombreAsiento(s), ColorAsiento(i), kFondoLetras);
        for (int d = 1; d <= jugadas; ++d) {
            const QString t = TextoPuntosHoja(s.score[d], s.score[d - 1]);
            // Centred on x 51 + 70 i by the font's own advances.
            const int mitad = QFontMetrics(p.font()).horizontalAdvance(t) / 2;
            EscribirTexto(p, 51 + 70 * i - mitad, YFilaHoja(d), t, ColorAsiento(i), kFondoLetras);
        }
    }
}

void PintarPuestos(QPainter& p, const TJuego& j) {
    int posi[NumAsientos];
    j.ObtenerPosiciones(posi);
    for (int i = 0; i < NumAsientos; ++i)
        EscribirTexto(p, 49 + 70 * i, 435, QString::number(posi[i]), Qt::black, kFondoLetras);
}

}  // namespace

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
