#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "client/ui/findialog.h"
#include "client/ui/hojadialog.h"
#include "client/ui/pintura.h"
#include "engine/cjuego.h"

namespace {

const QColor kFondo(0, 0, 255);
const QRgb kLetras = QColor(193, 192, 192).rgb();

QImage Lienzo(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kFondo);
    return img;
}

// The score sheet of j painted on the background, at the dialog's client size.
QImage HojaPintada(TJuego& j) {
    QImage img = Lienzo(379, 456);
    QPainter p(&img);
    PintarHoja(p, j);
    p.end();
    return img;
}

bool EsFondo(const QImage& img, int x, int y) {
    return img.pixel(x, y) == kFondo.rgb();
}

// Whether any pixel of colour c lies in the w x h box at (x,y).
bool HayColor(const QImage& img, int x, int y, int w, int h, QColor c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (img.valid(i, j) && img.pixel(i, j) == c.rgb()) return true;
    return false;
}

// The box around every pixel of colour c inside r (empty when there is none).
QRect Tinta(const QImage& img, QRect r, QColor c) {
    QRect caja;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.valid(x, y) && img.pixel(x, y) == c.rgb()) caja |= QRect(x, y, 1, 1);
    return caja;
}

// The widest run of columns without ink of colour c inside box b.
int HuecoMayor(const QImage& img, QRect b, QColor c) {
    int mayor = 0, hueco = 0;
    for (int x = b.left(); x <= b.right(); ++x) {
        hueco = Tinta(img, QRect(x, b.top(), 1, b.height()), c).isEmpty() ? hueco + 1 : 0;
        mayor = std::max(mayor, hueco);
    }
    return mayor;
}

void Nombrar(TJuego& j) {
    const char* n[5] = {"ANA", "BEA", "CARLOS", "DANI", "EVA"};
    for (int i = 0; i < 5; ++i) std::strcpy(j.PJugador[i]->nombre, n[i]);
}

TEST(ScoreSheet, TextoDeLaCeldaConPuntoMedioCuandoBaja) {
    EXPECT_EQ(TextoPuntosHoja(35, 40), QString::fromUtf8("· 35"));
    EXPECT_EQ(TextoPuntosHoja(35, 35), "35");
    EXPECT_EQ(TextoPuntosHoja(60, 35), "60");
    EXPECT_EQ(TextoPuntosHoja(-5, 0), QString::fromUtf8("· -5"));
}

TEST(ScoreSheet, FilasDeJugadaEnSusPosiciones) {
    TJuego j;
    Nombrar(j);
    j.tipopartida[3] = 'T';
    QImage img = HojaPintada(j);
    // Row y of deals 1, 11, 21 and 27 (14.7 as a single-precision number): the letter's
    // capitals start 3 pixels below it and stay clear of the grid lines above and below
    // the row (the last row's lower line is at 266 units, 432 pixels).
    for (auto [d, y] : {std::pair{1, 38}, {11, 184}, {21, 331}, {27, 420}}) {
        SCOPED_TRACE(d);
        const QRect tinta = Tinta(img, QRect(0, y, 20, 14), Qt::black);
        EXPECT_EQ(tinta.top(), y + 3);
        EXPECT_GE(tinta.top(), (23 + 9 * (d - 1)) * 13 / 8 + 2);
        EXPECT_LT(tinta.bottom(), d == 27 ? 432 : (23 + 9 * d) * 13 / 8);
        EXPECT_GE(tinta.left(), 5);
    }
    // No row past the 27 deals of the built-in format.
    EXPECT_TRUE(Tinta(img, QRect(0, 434, 20, 15), Qt::black).isEmpty());
    // Names at (45 + 70 i, 20) in the seat colours.
    EXPECT_TRUE(HayColor(img, 45, 20, 30, 8, QColor(128, 0, 0)));
    EXPECT_TRUE(HayColor(img, 325, 20, 30, 8, QColor(128, 128, 128)));
    EXPECT_TRUE(EsFondo(img, 325, 19));
    // Deal 3 is a two-phase auction: its row reads 'S', like an 'S' deal's.
    j.tipopartida[3] = 'S';
    QImage conS = HojaPintada(j);
    EXPECT_EQ(img.copy(0, 67, 20, 10), conS.copy(0, 67, 20, 10));
    j.tipopartida[3] = 'N';
    QImage conN = HojaPintada(j);
    EXPECT_NE(img.copy(0, 67, 20, 10), conN.copy(0, 67, 20, 10));
}

TEST(ScoreSheet, CeldasDePuntosCentradasYPuestos) {
    TJuego j;
    Nombrar(j);
    j.num_partida = 3;  // deals 1 and 2 scored
    j.ultimaPuntuada = 2;
    j.PJugador[0]->score[1] = 40, j.PJugador[0]->score[2] = 35;
    j.PJugador[1]->score[1] = 35, j.PJugador[1]->score[2] = 35;
    j.PJugador[4]->score[1] = 1234567, j.PJugador[4]->score[2] = 1234567;
    QImage img = HojaPintada(j);
    // Each cell's lettering box is centred in its seat's column (between its lines, at
    // 28 + 7 and 96 .. for the first) by the font's own advances, however long the text:
    // "· 35", "35", 7 digits.
    for (auto [centro, color] : {std::pair{62, QColor(128, 0, 0)},
                                 {132, QColor(0, 0, 128)},
                                 {337, QColor(128, 128, 128)}}) {
        SCOPED_TRACE(centro);
        const QRect fila(centro - 35, 54, 70, 10);  // below deal 1's box, which ends at 52
        const QRect caja = Tinta(img, fila, QColor(kLetras));
        EXPECT_LE(std::abs(caja.left() + caja.right() - 2 * centro), 2);
        EXPECT_TRUE(caja.contains(Tinta(img, fila, color)));
    }
    // The third deal is not scored yet: its row shows only the letter.
    EXPECT_FALSE(HayColor(img, 30, 67, 340, 8, QColor(193, 192, 192)));
    // Places in black, one digit in the middle of each column: seat 4 leads with its points.
    EXPECT_TRUE(HayColor(img, 333, 435, 8, 14, Qt::black));
    EXPECT_EQ(img.pixel(62, 436), kLetras);
    // A name wider than its column is cut at the column's right line (x 232).
    std::strcpy(j.PJugador[2]->nombre, "MAXIMILIANO");
    const QImage largo = HojaPintada(j);
    EXPECT_TRUE(HayColor(largo, 168, 20, 60, 15, QColor(0, 128, 0)));
    EXPECT_FALSE(HayColor(largo, 232, 20, 40, 15, QColor(0, 128, 0)));
}

class GameEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        Nombrar(j);
        // Four deals scored, the server's final totals in row 5.
        j.num_partida = 5;
        j.ultimaPuntuada = 4;
        const int finales[5] = {-15, 30, 0, 120, 5};
        for (int i = 0; i < 5; ++i) {
            for (int d = 1; d <= 4; ++d) j.PJugador[i]->score[d] = 10 * d;
            j.PJugador[i]->score[5] = finales[i];
        }
        j.PJugador[2]->fallos[1] = 2;
        j.PJugador[2]->fallos[4] = 3;
        j.PJugador[2]->fallos[5] = 9;  // the final row is not a played deal
    }
    TJuego j;
};

TEST_F(GameEnd, PuestosConLosTotalesFinalesYFallosHastaLaUltimaJugada) {
    int posi[5];
    PosicionesFinales(j, posi);
    EXPECT_EQ(j.num_partida, 5);
    EXPECT_EQ(posi[3], 1);
    EXPECT_EQ(posi[1], 2);
    EXPECT_EQ(posi[4], 3);
    EXPECT_EQ(posi[2], 4);
    EXPECT_EQ(posi[0], 5);
    EXPECT_EQ(FallosTotales(j, 2), 5);
    EXPECT_EQ(FallosTotales(j, 0), 0);
}

// The winner in dark blue, the others in black: no light letters on the light grey.
TEST_F(GameEnd, GanadorEnAzulOscuroYLosDemasEnNegro) {
    QImage img = Lienzo(400, 241);
    QPainter p(&img);
    PintarFin(p, j);
    p.end();
    for (int i = 0; i < 5; ++i) {
        const int x = 80 + 65 * i;
        const QColor c = i == 3 ? QColor(0, 0, 170) : QColor(Qt::black);
        const QColor otro = i == 3 ? QColor(Qt::black) : QColor(0, 0, 170);
        SCOPED_TRACE(i);
        for (int y : {15, 54, 96, 140}) {
            const int xt = y == 15 ? x : x + 15;
            EXPECT_TRUE(HayColor(img, xt, y, 30, 8, c)) << y;
            EXPECT_FALSE(HayColor(img, xt, y, 30, 8, otro)) << y;
            EXPECT_TRUE(EsFondo(img, xt, y - 1)) << y;
        }
    }
}

TEST_F(GameEnd, ElDialogoMuestraLaQuintaColumna) {
    TFinDialog dlg(j);
    EXPECT_EQ(dlg.windowTitle(), "FIN DEL JUEGO");
    // Seat 4's totals are written from x 355 on.
    EXPECT_GE(dlg.width(), 355 + 30);
}

// The dialog as the screen shows it, at a device pixel ratio.
QImage Mostrado(QWidget& w, qreal dpr) {
    QImage img(w.size() * dpr, QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    w.render(&img);
    return img;
}

// "JUAN" (seat 0) in the score sheet and in the result, at 1x and 2x: capitals of
// 9 device pixels or more at 1x, one word whose letters stand no further apart than
// the same word drawn by the font alone, and as wide.
TEST_F(GameEnd, LetrasDeNuevePixelesYPalabrasEnterasA1xY2x) {
    std::strcpy(j.PJugador[0]->nombre, "JUAN");
    for (qreal dpr : {1.0, 2.0}) {
        THojaDialog hoja(j);
        TFinDialog fin(j, true);
        // Where the name is written, in logical pixels, and in what colour.
        const struct {
            QWidget* dialogo;
            QRect zona;
            QColor color;
        } casos[] = {{&hoja, {40, 15, 60, 25}, QColor(128, 0, 0)},
                     {&fin, {75, 8, 60, 27}, Qt::black}};
        // The word by the font alone, on a plain image of the same ratio.
        QImage solo(QSize(80, 30) * dpr, QImage::Format_RGB32);
        solo.setDevicePixelRatio(dpr);
        solo.fill(Qt::white);
        {
            QPainter p(&solo);
            p.setFont(FuenteLetras());
            p.setPen(Qt::black);
            p.drawText(QPoint(5, 20), "JUAN");
        }
        const QRect ref = Tinta(solo, solo.rect(), Qt::black);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.dialogo->windowTitle().toStdString() + " x" + std::to_string(dpr));
            const QImage img = Mostrado(*c.dialogo, dpr);
            const QRect zona(c.zona.topLeft() * dpr, c.zona.size() * dpr);
            const QRect juan = Tinta(img, zona, c.color);
            ASSERT_FALSE(juan.isEmpty());
            EXPECT_GE(juan.height(), 9 * dpr);
            EXPECT_EQ(juan.height(), ref.height());
            EXPECT_EQ(juan.width(), ref.width());
            EXPECT_LE(HuecoMayor(img, juan, c.color), HuecoMayor(solo, ref, Qt::black));
            // Nothing of the word is cut by the dialog's own lines.
            EXPECT_GE(juan.top(), zona.top() + 1);
            EXPECT_LE(juan.bottom(), zona.bottom() - 1);
        }
        // The result's own labels ("PUNTOS" at 5, 33 units) in the same lettering.
        const QRect puntos =
            Tinta(Mostrado(fin, dpr), QRect(QPoint(4, 48) * dpr, QSize(70, 22) * dpr), Qt::black);
        EXPECT_GE(puntos.height(), 9 * dpr);
        const QString carpeta = qEnvironmentVariable("ZANFARO_CAPTURAS");
        if (dpr == 1.0 && !carpeta.isEmpty())
            Mostrado(hoja, 1).save(carpeta + "/hoja_de_partida.png");
    }
}

}  // namespace
