#include "client/ui/findialog.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "client/ui/pintura.h"
#include "engine/cjuego.h"

namespace {

const QColor kFondoLetras(193, 192, 192);
// Dark letters on the light grey: the winner in dark blue, the others black (white there
// read at 1.8:1).
const QColor kColorGanador(0, 0, 170);
const QColor kColorOtros(0, 0, 0);

void PlantillaFin(QDialog& d) {
    PrepararPlantilla(d, "FIN DEL JUEGO", 228, 148);
    for (int x : {41, 78, 115, 152, 189}) LineaPlantilla(d, x, 3, 2, 100);
    for (int y : {23, 49, 76, 102}) LineaPlantilla(d, 0, y, 228, 1);
    EtiquetaPlantilla(d, 5, 33, "PUNTOS");
    EtiquetaPlantilla(d, 5, 59, "FALLOS");
    EtiquetaPlantilla(d, 5, 86, "PUESTO");
    BotonPlantilla(d, 178, 113, 37, 25, "OK", 1);
}

// The score rows hold deals 0..27; a deal number past them reads the last row.
int FilaValida(int d) {
    return std::clamp(d, 0, PartidasMax - 1);
}

}  // namespace

void PosicionesFinales(TJuego& juego, int posi[5]) {
    // The places count the deals before num_partida; the final row is at
    // num_partida itself, so raise it around the call (never past the rows).
    const int antes = juego.num_partida;
    juego.num_partida = std::min(antes + 1, PartidasMax);
    juego.ObtenerPosiciones(posi);
    juego.num_partida = antes;
}

int FallosTotales(const TJuego& juego, int asiento) {
    int suma = 0;
    const int hasta = std::min(juego.num_partida - 1, PartidasMax - 1);
    for (int d = 1; d <= hasta; ++d) suma += juego.PJugador[asiento]->fallos[d];
    return suma;
}

void PintarFin(QPainter& p, TJuego& juego) {
    int posi[NumAsientos];
    PosicionesFinales(juego, posi);
    p.setFont(FuenteLetras());
    const int fila = FilaValida(juego.num_partida);
    for (int i = 0; i < NumAsientos; ++i) {
        const TJugador& s = *juego.PJugador[i];
        const int x = 80 + 65 * i;
        const QColor c = posi[i] == 1 ? kColorGanador : kColorOtros;
        EscribirTexto(p, x, 15, NombreAsiento(s), c, kFondoLetras);
        EscribirTexto(p, x + 15, 54, QString::number(s.score[fila]), c, kFondoLetras);
        EscribirTexto(p, x + 15, 96, QString::number(FallosTotales(juego, i)), c, kFondoLetras);
        EscribirTexto(p, x + 15, 140, QString::number(posi[i]), c, kFondoLetras);
    }
}

TFinDialog::TFinDialog(TJuego& juego, bool otraPartida, QWidget* parent, int)
    : QDialog(parent), punt_juego(juego) {
    PlantillaFin(*this);
    const auto elegir = [this](FinElegido e) {
        elegido_ = e;
        accept();
    };
    if (otraPartida) {
        QPushButton* otra = BotonPlantilla(*this, 48, 113, 60, 25, "&Otra partida", 103);
        otra->setObjectName("otra_partida");
        connect(otra, &QPushButton::clicked, this, [elegir] { elegir(FinElegido::OtraPartida); });
    }
    QPushButton* salir = BotonPlantilla(*this, 113, 113, 60, 25, "&Salir", 104);
    salir->setObjectName("salir");
    connect(salir, &QPushButton::clicked, this, [elegir] { elegir(FinElegido::Salir); });
}

void TFinDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    PintarFin(p, punt_juego);
}
