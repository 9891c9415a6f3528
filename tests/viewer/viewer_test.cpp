#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <cstring>

#include "notebook/cuaderno.h"
#include "notebook/grafica.h"
#include "platform/gray_style.h"
#include "platform/surface.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "viewer/cv_dialog.h"
#include "viewer/pintar_hoja.h"

namespace {

using zanfaro::platform::Rgb;
using zanfaro::platform::Surface;

// A sheet with the format "12345678888" (its 'X' at 12) and scores between -20 and 60.
HojaVirtual Hoja(int marca) {
    HojaVirtual h;
    std::memcpy(h.tipo, "012345678888X", 13);
    for (int d = 1; d <= 11; ++d) {
        h.score[0][d] = d * 60 / 11;
        h.score[1][d] = -d * 20 / 11;
    }
    const char* nombres[5] = {"ANA", "LUIS", "PEPE", "MARTA", "JUAN"};
    h.CopiarNombre(nombres);
    for (int j = 0; j < 5; ++j) {
        h.posi[j] = j + 1;
        h.ordohum[j] = j == 0 ? 3 : 2;
    }
    h.yaesfin = 1;
    h.GenerarID(7, 3, 1998);
    h.quenumerosoy = marca;
    return h;
}

void GuardarCuaderno(const std::filesystem::path& dir, int hojas) {
    CuadernoVirtual cv(dir);
    for (int k = 0; k < hojas; ++k) ASSERT_EQ(cv.InsertarAlFinal(Hoja(k)), 1);
}

TEST(Viewer, PagesFromTheLastSheetWithinTheLimits) {
    support::TempFolder dir;
    GuardarCuaderno(dir.Path(), 3);
    TCVDialog d(dir.Path());
    EXPECT_EQ(d.numhoja, 2);
    d.BotonAnterior->click();
    d.BotonAnterior->click();
    EXPECT_EQ(d.numhoja, 0);
    EXPECT_EQ(int{d.CV->Hoja[0]->quenumerosoy}, 0);
    d.BotonAnterior->click();
    EXPECT_EQ(d.numhoja, 0);
    d.BotonPosterior->click();
    d.BotonPosterior->click();
    EXPECT_EQ(d.numhoja, 2);
    d.BotonPosterior->click();
    EXPECT_EQ(d.numhoja, 2);
}

TEST(Viewer, EmptyMissingOrDamagedNotebooks) {
    support::TempFolder dir;
    {
        TCVDialog d(dir.Path());
        EXPECT_EQ(d.numhoja, -1);
        d.Anterior();
        d.Posterior();
        EXPECT_EQ(d.numhoja, -1);
        d.grab();  // painting an empty notebook draws only the controls
    }
    support::WriteBytes(dir / "CUADVIR.ZFR", {0, 0, 0, 0});
    EXPECT_EQ(TCVDialog(dir.Path()).numhoja, -1);

    GuardarCuaderno(dir.Path(), 2);
    auto b = support::ReadBytes(dir / "CUADVIR.ZFR");
    b[0] = 9;                 // claims nine sheets
    b.resize(b.size() - 10);  // and the second is cut short
    support::WriteBytes(dir / "CUADVIR.ZFR", b);
    TCVDialog d(dir.Path());
    EXPECT_EQ(d.numhoja, 0);
    d.Posterior();
    EXPECT_EQ(d.numhoja, 0);
    d.grab();
}

// The painted deal points must fall on the template's vertical lines, and the axis on xmin.
TEST(Viewer, GraphMeetsTheTemplateLines) {
    support::TempFolder dir;
    TCVDialog d(dir.Path());
    std::vector<QRect> verticales;
    for (auto* f : d.findChildren<zanfaro::platform::ShadeFrame*>())
        if (f->kind() == zanfaro::platform::ShadeKind::VerticalDip ||
            f->kind() == zanfaro::platform::ShadeKind::VerticalBump)
            verticales.push_back(f->geometry());
    ASSERT_EQ(verticales.size(), 28u);
    auto sobreLinea = [&](int x) {
        for (const QRect& r : verticales)
            if (x >= r.left() - 1 && x <= r.right() + 1) return true;
        return false;
    };
    EXPECT_TRUE(sobreLinea(kGraficaXMin));
    for (int deal = 1; deal <= 26; ++deal) EXPECT_TRUE(sobreLinea(XJugada(deal))) << deal;
}

TEST(Viewer, DateIsWrittenWithLeadingBlanks) {
    EXPECT_EQ(zanfaro::TextoFecha(7u * 10000000 + 3 * 100000 + 1998 * 10 + 1), " 7- 3-1998");
    EXPECT_EQ(zanfaro::TextoFecha(CodificarID(25, 12, 2026, false)), "25-12-2026");
}

// The painted sheet: the zero line and grid end at xmax, the lines use the seat colours.
TEST(Viewer, PaintsZeroLineGridAndLinesInTheirColours) {
    HojaVirtual h = Hoja(0);
    auto g = CalcularGrafica(h);
    ASSERT_EQ(g.ycero, 236);
    ASSERT_EQ(g.xmax, 266);
    ASSERT_EQ(g.pasoPuntos, 10);
    Surface s(480, 406);
    const Rgb gris = zanfaro::platform::kDialogGray;
    s.FillRect(0, 0, 480, 406, gris);
    zanfaro::PintarHoja(s, h, 0);
    const Rgb cero{100, 100, 100};
    EXPECT_EQ(s.PixelAt(45, 236), cero);
    EXPECT_EQ(s.PixelAt(265, 237), cero);
    EXPECT_EQ(s.PixelAt(272, 236), gris);
    EXPECT_EQ(s.PixelAt(200, 10), (Rgb{128, 128, 128}));  // the top grid line
    EXPECT_EQ(s.PixelAt(63, 10), gris);
    // Seat 0 climbs to 60 at deal 11; its last point is the top of the graph.
    const auto& fin = g.curvas[0].back();
    EXPECT_EQ(fin.x, 266);
    EXPECT_EQ(s.PixelAt(fin.x - 1, fin.y + 1), (Rgb{128, 0, 0}));
    const auto& abajo = g.curvas[1].back();
    EXPECT_EQ(s.PixelAt(abajo.x - 1, abajo.y), (Rgb{0, 0, 128}));
    // The legend is written in the seat colours on the text background.
    bool leyenda = false;
    for (int x = 95 + 96 * 3; x < 95 + 96 * 3 + 40 && !leyenda; ++x)
        for (int y = 340; y < 356 && !leyenda; ++y) leyenda = s.PixelAt(x, y) == Rgb{223, 130, 2};
    EXPECT_TRUE(leyenda);
}

}  // namespace
