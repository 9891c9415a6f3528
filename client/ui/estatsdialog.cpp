/*
 * Draws the score graph of a game and stores a finished game as a sheet in the notebook. Each
 * repaint looks up the game's number in the notebook folder, then paints heading, scale and curves
 * from the live game state. The store button leads to ACV, which builds a HojaVirtual from the
 * game and appends it to the notebook. The flag segrabo ties both paths together: it decides
 * whether the button is enabled, refuses a second store and tells NumeroEnCuaderno whether the
 * game is already counted.
 */
#include "client/ui/estatsdialog.h"

#include <QDate>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cstring>

#include "client/ui/avisos.h"
#include "client/ui/pintura.h"
#include "engine/cjuego.h"
#include "notebook/cuaderno.h"
#include "notebook/grafica.h"

namespace {

const QColor kFondoLetras(196, 192, 192);

QColor QColorDe(const ColorRGB& c) {
    return QColor(c.r, c.g, c.b);
}
constexpr int kIdAlmacenar = 101;

const char* kTituloCuaderno = "CUADERNO VIRTUAL";
const char* kGuardada =
    "SE GUARDO LA PARTIDA,\nDE FORMA CORRECTA\n\nPuedes verla en el \nCuaderno Virtual  ";
const char* kNoGuardada =
    "NO SE PUDO GUARDAR LA PARTIDA\nen el Cuaderno Virtual.\n\nVuelve a intentarlo.";

void PlantillaEstats(TEstatsDialog& d) {
    PrepararPlantilla(d, "GRÁFICAS DE LOS JUGADORES", 330, 258);
    BotonPlantilla(d, 2, 230, 37, 25, "OK", 1);
    // Steps of 10 from 52 to 312 give 27 vertical lines; those at 122, 172, 222 and 272 are the
    // 8th, 13th, 18th and 23rd, so the emphasis falls on every fifth line from the 8th on.
    for (int x = 52; x <= 312; x += 10) {
        const bool realzada = x == 122 || x == 172 || x == 222 || x == 272;
        LineaPlantilla(d, x, 7, 1, 183, realzada);
    }
    LineaPlantilla(d, 42, 0, 1, 194, true);
    LineaPlantilla(d, 42, 193, 279, 1, true);
    EtiquetaPlantilla(d, 47, 244, "Partida Número:");
    EtiquetaPlantilla(d, 137, 244, "Fecha:");
}

void PintarCabecera(QPainter& p, const TJuego& j, int nump) {
    p.setFont(FuenteDialogo("MS Sans Serif", 6, 4));
    EscribirTexto(p, 180, 396, QString::number(nump), Qt::black, kFondoLetras);
    const QDate hoy = QDate::currentDate();
    EscribirTexto(p, 288, 396, QString::asprintf("%2d-%2d-%4d", hoy.day(), hoy.month(), hoy.year()),
                  Qt::black, kFondoLetras);
    for (const LetraJugada& l : LetrasJugadas(j.tipopartida, PartidasMax))
        EscribirTexto(p, l.x, kGraficaYLetras, QString(QChar(l.letra)), Qt::black, kFondoLetras);
    p.setFont(FuenteDialogo("MS Sans Serif", 16, 6, 700));
    // Columns are 96 pixels apart: seat 0 starts at 105, seat 1 at 201, seat 2 at 297.
    for (int i = NumAsientos - 1; i >= 0; --i)
        EscribirTexto(p, 105 + 96 * i, 355, NombreAsiento(*j.PJugador[i]), ColorAsiento(i),
                      kFondoLetras);
}

// The flat cap ends the stroke exactly at x0 and x1; a square or round one would add half the
// pen's width at both ends.
void Linea(QPainter& p, QColor c, int ancho, int x0, int y, int x1) {
    p.setPen(QPen(c, ancho, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(x0, y, x1, y);
}

void PintarEscala(QPainter& p, const GeometriaGrafica& g) {
    const QColor cero = QColorDe(kColorLineaCero);
    Linea(p, cero, kAnchoLineaCero, kGraficaXInicioCero, g.ycero, g.xmax);
    p.setFont(FuenteDialogo("MS Sans Serif", 6, 4));
    EscribirTexto(p, kGraficaXEtiquetaCero, g.ycero - 6, "0", cero, kFondoLetras);
    for (const LineaRejilla& r : g.rejilla) {
        Linea(p, QColorDe(kColorRejilla), kAnchoRejilla, kGraficaXRejilla, r.y, g.xmax);
        if (r.etiqueta)
            // The grid values keep the lettering colour the "0" was written in.
            EscribirTexto(p, kGraficaXEtiqueta, r.y - 6, QString::number(r.valor), cero,
                          kFondoLetras);
    }
}

void PintarCurvas(QPainter& p, const GeometriaGrafica& g) {
    // Runs from the last seat down to 0, so seat 0's curve lies on top where curves cross or
    // coincide.
    for (int s = NumAsientos - 1; s >= 0; --s) {
        const auto& c = g.curvas[s];
        p.setPen(QPen(ColorAsiento(s), kAnchoCurva, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Each segment joins a point to the one before it, so a curve with fewer than two points
        // draws nothing.
        for (size_t k = 1; k < c.size(); ++k) p.drawLine(c[k - 1].x, c[k - 1].y, c[k].x, c[k].y);
    }
}

}  // namespace

HojaVirtual HojaDePartida(const TJuego& juego) {
    HojaVirtual h;
    const int* filas[NumAsientos];
    const char* nombres[NumAsientos];
    for (int i = 0; i < NumAsientos; ++i) {
        filas[i] = juego.PJugador[i]->score;
        nombres[i] = juego.PJugador[i]->nombre;
        h.ordohum[i] = juego.PJugador[i]->ordohum;
    }
    h.CopiarScore(filas);
    h.CopiarNombre(nombres);
    h.quenumerosoy = juego.quenumerosoy;
    h.yaesfin = juego.esfin;
    int posi[NumAsientos];
    juego.ObtenerPosiciones(posi);
    // Field by field: the sheet is packed, so no pointer into it may be formed.
    for (int i = 0; i < NumAsientos; ++i) h.posi[i] = posi[i];
    // The length is that of the sheet's field, so tipopartida must hold at least as many bytes.
    std::memcpy(h.tipo, juego.tipopartida, sizeof h.tipo);
    h.GenerarID();
    return h;
}

void PintarEstats(QPainter& p, const TJuego& juego, int nump) {
    PintarCabecera(p, juego, nump);
    // Caps the count at the last score row. Before the first scored deal there is nothing to
    // scale, and the heading stands alone.
    const int n = std::min(juego.ultimaPuntuada, PartidasMax - 1);
    if (n <= 0) return;
    const int* filas[NumAsientos];
    for (int i = 0; i < NumAsientos; ++i) filas[i] = juego.PJugador[i]->score;
    const GeometriaGrafica g = CalcularGrafica(filas, n);
    PintarEscala(p, g);
    PintarCurvas(p, g);
}

int NumeroEnCuaderno(const TJuego& juego, const std::filesystem::path& carpeta) {
    // Sheets are appended, so with 4 in the notebook an unstored game will be number 5, while a
    // game just stored as the fourth is number 4.
    const int hojas = CuadernoVirtual(carpeta).VerNumHojas();
    return juego.segrabo == 1 ? hojas : hojas + 1;
}

TEstatsDialog::TEstatsDialog(TJuego& juego, QWidget* parent, int, std::filesystem::path carpeta)
    : QDialog(parent), punt_juego(juego), carpeta_(std::move(carpeta)) {
    PlantillaEstats(*this);
    BAcv = BotonPlantilla(*this, 207, 241, 120, 13, "Almacenar en Cuaderno Virtual", kIdAlmacenar);
    BAcv->setEnabled(false);
    BAcv->setAutoDefault(false);
    connect(BAcv, &QPushButton::clicked, this, [this] { ACV(); });
    // Decides the button's real state, so it has to follow the creation of BAcv.
    SetupWindow();
}

void TEstatsDialog::SetupWindow() {
    BAcv->setEnabled(punt_juego.esfin == 1 && punt_juego.segrabo == 0);
}

int TEstatsDialog::ACV() {
    // The button is disabled outside this window, but a second store must never
    // add the game twice whatever calls this.
    if (punt_juego.esfin != 1 || punt_juego.segrabo != 0) return 0;
    const HojaVirtual hoja = HojaDePartida(punt_juego);
    if (CuadernoVirtual(carpeta_).InsertarAlFinal(hoja) != 1) {
        Aviso(kTituloCuaderno, kNoGuardada, TipoAviso::Error);
        return 0;
    }
    Aviso(kTituloCuaderno, kGuardada, TipoAviso::Informacion);
    // Set only after a successful insert; setting it earlier would make a failed store impossible
    // to repeat.
    punt_juego.segrabo = 1;
    BAcv->setEnabled(false);
    // The repaint reads the number again, now with the flag set: 4 sheets plus 1 gave 5 before the
    // store, and 5 sheets give 5 after it.
    update();
    return 1;
}

void TEstatsDialog::paintEvent(QPaintEvent* e) {
    // The base class paints first, so that the graph lands on top of what it draws.
    QDialog::paintEvent(e);
    nump = NumeroEnCuaderno(punt_juego, carpeta_);
    QPainter p(this);
    PintarEstats(p, punt_juego, nump);
}
