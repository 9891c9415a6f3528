#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/ui/estatsdialog.h"
#include "engine/cjuego.h"
#include "notebook/cuaderno.h"
#include "platform/message_box.h"

namespace {

const QColor kFondo(0, 0, 255);
const QColor kCero(100, 100, 100);
const QColor kRejilla(128, 128, 128);

QImage Pintar(const TJuego& j) {
    QImage img(577, 419, QImage::Format_RGB32);
    img.fill(kFondo);
    QPainter p(&img);
    PintarEstats(p, j, 7);
    return img;
}

QColor En(const QImage& img, int x, int y) {
    return img.pixelColor(x, y);
}

bool HayColor(const QImage& img, int x, int y, int w, int h, QColor c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (img.valid(i, j) && En(img, i, j) == c) return true;
    return false;
}

// Scores of deal d for the five seats.
void Jugada(TJuego& j, int d, std::vector<int> puntos) {
    for (int i = 0; i < 5; ++i) j.PJugador[i]->score[d] = puntos[i];
}

TEST(Graph, EntreMenos30Y90) {
    TJuego j;
    j.num_partida = 3;
    j.ultimaPuntuada = 3 - 1;
    Jugada(j, 1, {90, -30, 0, 20, 10});
    Jugada(j, 2, {60, -10, 5, 40, 10});
    const QImage img = Pintar(j);
    // rango 120: zero line at 90*302/120 + 10 = 236, 3 wide, from x 44.
    for (int y : {235, 236, 237}) EXPECT_EQ(En(img, 46, y), kCero) << y;
    EXPECT_EQ(En(img, 46, 234), kFondo);
    EXPECT_EQ(En(img, 43, 236), kFondo);
    // Step 25, 2.511 pixels a point: a grid line every 62 pixels from the top.
    for (int y : {10, 72, 134, 196, 258}) {
        EXPECT_EQ(En(img, 66, y), kRejilla) << y;
        EXPECT_EQ(En(img, 66, y + 1), kFondo) << y;
        // Its value (90, 65, 40, 15, -10) at (49, y - 6), in the zero line's grey.
        EXPECT_TRUE(HayColor(img, 49, y - 6, 14, 13, kCero)) << y;
    }
    EXPECT_TRUE(HayColor(img, 29, 230, 8, 13, kCero));  // the "0"
    EXPECT_EQ(En(img, 66, 320), kFondo);
    EXPECT_EQ(En(img, 63, 72), kFondo);
    // The grid and the zero line run to the last deal's x (74 + 17 + 18 = 109),
    // without their end point, as the old line drawing did.
    EXPECT_EQ(En(img, 108, 72), kRejilla);
    EXPECT_EQ(En(img, 110, 72), kFondo);
    EXPECT_EQ(En(img, 108, 236), kCero);
    EXPECT_EQ(En(img, 110, 236), kFondo);
    // Seat 0 reaches 90 at deal 1: (91, 236 - trunc(90 * p)) = (91, 10), drawn last.
    EXPECT_EQ(En(img, 91, 10), QColor(128, 0, 0));
    // Seat 1 at -30 in deal 1: y = 236 + trunc(30 * p) = 311.
    EXPECT_EQ(En(img, 91, 311), QColor(0, 0, 128));
}

TEST(Graph, TodosACeroTrasUnaJugada) {
    TJuego j;
    j.num_partida = 2;
    j.ultimaPuntuada = 2 - 1;
    const QImage img = Pintar(j);
    // maximo and m become 1: rango 2, zero line at 161; the curves run on it.
    EXPECT_EQ(En(img, 46, 161), kCero);
    EXPECT_EQ(En(img, 80, 161), QColor(128, 0, 0));
    EXPECT_EQ(En(img, 66, 10), kRejilla);
    EXPECT_EQ(En(img, 66, 11), kFondo);
}

TEST(Graph, SinPuntosPositivosLaRejillaTermina) {
    TJuego j;
    j.num_partida = 2;
    j.ultimaPuntuada = 2 - 1;
    Jugada(j, 1, {-20, 0, 0, 0, 0});
    const QImage img = Pintar(j);  // the grid spacing is 0 pixels: one line, then it stops
    // The zero line lies at the top (maximo 0), under the single grid line.
    for (int y : {9, 10, 11}) EXPECT_EQ(En(img, 46, y), kCero) << y;
    EXPECT_EQ(En(img, 66, 10), kRejilla);
    EXPECT_EQ(En(img, 66, 11), kCero);
    for (int y = 12; y <= 312; ++y) ASSERT_NE(En(img, 66, y), kRejilla) << y;
}

TEST(Graph, SinJugadasNiEscalaNiCurvas) {
    TJuego j;
    j.num_partida = 1;
    j.ultimaPuntuada = 1 - 1;
    std::strcpy(j.PJugador[2]->nombre, "CARLOS");
    const QImage img = Pintar(j);
    for (int y = 0; y < 320; ++y) ASSERT_EQ(En(img, 46, y), kFondo) << y;
    // Letters, number and names are still there.
    bool nombre = false;
    for (int y = 355; y < 372 && !nombre; ++y)
        for (int x = 297; x < 340 && !nombre; ++x) nombre = En(img, x, y) == QColor(0, 128, 0);
    EXPECT_TRUE(nombre);
    EXPECT_NE(En(img, 88, 323), kFondo);  // first deal letter
    EXPECT_EQ(En(img, 87, 323), kFondo);
    EXPECT_NE(En(img, 180, 396), kFondo);  // game number
}

class Storing : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const char* n[5] = {"ANA", "BEA", "CARLOS", "DANI", "EVA"};
        for (int i = 0; i < 5; ++i) {
            std::strcpy(j.PJugador[i]->nombre, n[i]);
            j.PJugador[i]->ordohum = i == 0 ? 3 : 2;
            j.PJugador[i]->score[1] = 10 * i;
            j.PJugador[i]->score[2] = 20 * i - 5;
        }
        j.quenumerosoy = 0;
        j.num_partida = 3;
        j.ultimaPuntuada = 3 - 1;
        j.esfin = 1;
    }
    // Every message box as "title|text"; how many carried the stop icon.
    std::vector<std::string> Avisos() const {
        std::vector<std::string> v;
        for (const auto& c : cajas.calls()) v.push_back(c.title + "|" + c.text);
        return v;
    }
    int Errores() const {
        int n = 0;
        for (const auto& c : cajas.calls()) n += c.icon == zanfaro::platform::MbIcon::Stop;
        return n;
    }

    std::filesystem::path Carpeta() const { return dir.path().toStdString(); }
    std::vector<char> Bytes() const {
        std::ifstream f(Carpeta() / "CUADVIR.ZFR", std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    QTemporaryDir dir;
    TJuego j;
    zanfaro::platform::MessageBoxRecorder cajas;
};

TEST_F(Storing, BotonSoloConLaPartidaTerminadaYSinGuardar) {
    for (auto [esfin, segrabo, activo] : {std::tuple{0, 0, false}, {1, 0, true}, {1, 1, false}}) {
        j.esfin = esfin;
        j.segrabo = segrabo;
        TEstatsDialog dlg(j, nullptr, 6, Carpeta());
        EXPECT_EQ(dlg.BAcv->isEnabled(), activo) << esfin << segrabo;
        EXPECT_EQ(dlg.BAcv->text(), "Almacenar en Cuaderno Virtual");
    }
}

TEST_F(Storing, UnaVezYLaSegundaSeRechaza) {
    CuadernoVirtual previo(Carpeta());
    ASSERT_EQ(previo.InsertarAlFinal(HojaVirtual{}), 1);
    TEstatsDialog dlg(j, nullptr, 6, Carpeta());
    dlg.grab();
    EXPECT_EQ(dlg.nump, 2);

    dlg.BAcv->click();  // as the player does
    const std::vector<std::string> avisos = Avisos();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0],
              "CUADERNO VIRTUAL|SE GUARDO LA PARTIDA,\nDE FORMA CORRECTA\n\nPuedes verla "
              "en el \nCuaderno Virtual  ");
    EXPECT_EQ(j.segrabo, 1);
    EXPECT_FALSE(dlg.BAcv->isEnabled());
    dlg.grab();
    EXPECT_EQ(dlg.nump, 2);  // the number the game now has

    // The stored sheet reads back byte for byte.
    const std::vector<char> bytes = Bytes();
    ASSERT_EQ(bytes.size(), 4u + 2 * 685u);
    const HojaVirtual esperada = HojaDePartida(j);
    EXPECT_EQ(std::memcmp(bytes.data() + 4 + 685, &esperada, 685), 0);
    CuadernoVirtual leido(Carpeta());
    leido.Cargarlo();
    ASSERT_EQ(leido.numhojas, 2);
    const HojaVirtual& h = *leido.Hoja[1];
    // The sheet is packed: read its fields by value, never bind references to them.
    EXPECT_EQ(int{h.score[3][2]}, 55);
    EXPECT_STREQ(h.nombre[2], "CARLOS");
    EXPECT_EQ(int{h.ordohum[0]}, 3);
    EXPECT_EQ(int{h.yaesfin}, 1);
    EXPECT_EQ(h.ID % 10, 1u);
    EXPECT_EQ(int{h.posi[4]}, 1);
    EXPECT_EQ(std::memcmp(h.tipo, j.tipopartida, 28), 0);

    EXPECT_EQ(dlg.ACV(), 0);
    EXPECT_EQ(Bytes(), bytes);
    EXPECT_EQ(Avisos().size(), 1u);
}

TEST_F(Storing, CuadernoQueNoSePuedeEscribir) {
    // A folder below a regular file cannot be created or written, even by root.
    { std::ofstream(Carpeta() / "fichero") << "x"; }
    TEstatsDialog dlg(j, nullptr, 6, Carpeta() / "fichero" / "cuaderno");
    EXPECT_EQ(dlg.ACV(), 0);
    const std::vector<std::string> avisos = Avisos();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(Errores(), 1);
    EXPECT_EQ(avisos[0].rfind("CUADERNO VIRTUAL|", 0), 0u);
    EXPECT_EQ(avisos[0].find("SE GUARDO"), std::string::npos);
    EXPECT_EQ(j.segrabo, 0);
    EXPECT_TRUE(dlg.BAcv->isEnabled());
}

}  // namespace
