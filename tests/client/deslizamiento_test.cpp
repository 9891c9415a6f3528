// Cards that glide: an overlay over the table that ends at the step's end state, is cut
// short by the next step, and is never drawn when switched off.

#include "client/deslizamiento.h"

#include <gtest/gtest.h>

#include "client/disposicion.h"
#include "client/ui/fases.h"
#include "tests/client/arnes.h"

using namespace prueba;
using zanfaro::platform::OverlayPiece;

namespace {

// A glide on a clock of the test's own, its frames recorded.
struct Grabado {
    qint64 ahora = 1000;
    std::vector<std::vector<OverlayPiece>> cuadros;
    TDeslizamiento d{[this](std::vector<OverlayPiece> p) { cuadros.push_back(std::move(p)); }};
    Grabado() {
        d.reloj = [this] { return ahora; };
    }
    void Empezar(int ms) {
        QImage img(10, 10, QImage::Format_RGB32);
        d.Empezar(ms, {{img, QPointF(5, 5)}}, {{img, QPointF(0, 0), QPointF(100, 40)}});
    }
    QPointF Movil() const { return cuadros.back().back().at; }
};

}  // namespace

TEST(Glide, RunsFromItsStartToTheEndStateOnItsOwnClock) {
    Grabado g;
    g.Empezar(kMsDeslizNormal);
    ASSERT_EQ(g.cuadros.size(), 1u);  // the first frame at once: the still piece and the card
    ASSERT_EQ(g.cuadros[0].size(), 2u);
    EXPECT_EQ(g.Movil(), QPointF(0, 0));
    // Time spent before the first step (a sound the step played) is not counted.
    g.ahora += 500;
    g.d.Paso();
    EXPECT_EQ(g.Movil(), QPointF(0, 0));
    g.ahora += kMsDeslizNormal / 2;
    g.d.Paso();
    const QPointF medio = g.Movil();
    EXPECT_GT(medio.x(), 0);
    EXPECT_LT(medio.x(), 100);
    EXPECT_NEAR(medio.y() / medio.x(), 0.4, 1e-9);  // on the straight way
    g.ahora += kMsDeslizNormal / 2;
    g.d.Paso();
    // The last frame takes the overlay away: the table's own picture is the end state.
    EXPECT_TRUE(g.cuadros.back().empty());
    EXPECT_FALSE(g.d.Activo());
    const size_t n = g.cuadros.size();
    g.d.Paso();
    EXPECT_EQ(g.cuadros.size(), n);
}

TEST(Glide, ANewGlideOrACutEndsTheOneRunningAtOnce) {
    Grabado g;
    g.Empezar(kMsDeslizRapido);
    g.d.Paso();
    g.ahora += 10;
    g.d.Paso();
    g.Empezar(kMsDeslizRapido);  // the next card
    ASSERT_GE(g.cuadros.size(), 2u);
    EXPECT_TRUE(g.cuadros[g.cuadros.size() - 2].empty());
    EXPECT_EQ(g.Movil(), QPointF(0, 0));
    g.d.Cortar();
    EXPECT_TRUE(g.cuadros.back().empty());
    EXPECT_FALSE(g.d.Activo());
    // Off: nothing drawn at all.
    Grabado no;
    no.Empezar(MsDeslizamiento(kMovimientoNo));
    no.d.Paso();
    no.d.Cortar();
    EXPECT_TRUE(no.cuadros.empty());
    EXPECT_FALSE(no.d.Activo());
}

namespace {

class TableGlide : public ::testing::Test {
  protected:
    TableGlide() : mesa(1) {
        TJuego& j = mesa.J();
        j.fase = zanfaro::kFaseBaza;
        j.num_partida = 1;
        j.quenumerosoy = 0;
        for (int s = 0; s < 5; ++s) j.PJugador[s]->ordohum = 2;
        Vista().DibujarTodaPantalla();
    }
    TVistaMesa& Vista() { return mesa.ventana->Vista(); }
    const std::vector<OverlayPiece>& Overlay() { return mesa.ventana->overlay(); }
    QColor Pixel(int x, int y) { return Vista().memDC.image().pixelColor(x, y); }
    Mesa mesa;
};

}  // namespace

// The card is on its place in the table's picture at once; the overlay shows the place as it
// was and the card on its way from the seat's box, until the next card cuts it short.
TEST_F(TableGlide, APlayedCardGlidesOverTheEndStateAndTheNextCardCutsIt) {
    const zanfaro::Rect& r = zanfaro::kCartaMesa[1];
    const QColor antes = Pixel(r.x + r.w / 2, r.y + r.h / 2);
    ASSERT_TRUE(Vista().TirarCarta(1, HacerCarta(9, 0)));
    EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h / 2), ColorCarta(9, 0));
    ASSERT_EQ(Overlay().size(), 2u);
    EXPECT_EQ(Overlay()[0].at, QPointF(r.x, r.y));
    EXPECT_EQ(Overlay()[0].image.pixelColor(r.w / 2, r.h / 2), antes);
    const zanfaro::Rect& caja = zanfaro::kCajaAsiento[1];
    EXPECT_EQ(Overlay()[1].at,
              QPointF(caja.x + (caja.w - r.w) / 2.0, caja.y + (caja.h - r.h) / 2.0));
    EXPECT_TRUE(Vista().Deslizamiento().Activo());

    const zanfaro::Rect& r2 = zanfaro::kCartaMesa[2];
    ASSERT_TRUE(Vista().TirarCarta(2, HacerCarta(3, 1)));
    ASSERT_EQ(Overlay().size(), 2u);
    EXPECT_EQ(Overlay()[0].at, QPointF(r2.x, r2.y));
    // The winner's step ends any glide: the table alone.
    Vista().MarcarGanador(2);
    EXPECT_TRUE(Overlay().empty());
    EXPECT_FALSE(Vista().Deslizamiento().Activo());
}

TEST_F(TableGlide, SwitchedOffNothingIsOverlaid) {
    mesa.ventana->opcionesMesa.movimiento = kMovimientoNo;
    ASSERT_TRUE(Vista().TirarCarta(1, HacerCarta(9, 0)));
    TJuego& j = mesa.J();
    j.fase = zanfaro::kFaseTrasBaza;
    j.QuienLeTocaTirar = 1;
    j.indice = 1;
    j.CartasMesa[0] = HacerCarta(9, 0);
    Vista().RecogerBaza(1);
    EXPECT_TRUE(Overlay().empty());
    EXPECT_FALSE(Vista().Deslizamiento().Activo());
}

// At twice the scale the moving card is the picture of the 2x set, pixel for pixel.
TEST_F(TableGlide, TheMovingCardIsDrawnAtDevicePixels) {
    Vista().memDC.SetScale(2);
    Vista().DibujarTodaPantalla();
    TJuego& j = mesa.J();
    j.fase = zanfaro::kFaseTrasBaza;
    j.QuienLeTocaTirar = 3;
    j.indice = 2;
    j.CartasMesa[0] = HacerCarta(9, 0);
    j.CartasMesa[1] = HacerCarta(2, 3);
    Vista().RecogerBaza(4);
    ASSERT_EQ(Overlay().size(), 2u);  // the two cards of the trick, no still piece
    const zanfaro::Rect& r = zanfaro::kCartaMesa[3];
    EXPECT_EQ(Overlay()[0].at, QPointF(r.x, r.y));
    for (const OverlayPiece& p : Overlay()) {
        EXPECT_DOUBLE_EQ(p.image.devicePixelRatio(), 2.0);
        EXPECT_EQ(p.image.size(), QSize(2 * r.w, 2 * r.h));
    }
}

// Where a card sets out from: the own card from its hand slot, the dealt hand from the
// dealer's box, each card to its own slot.
TEST_F(TableGlide, OwnCardsLeaveTheirSlotAndTheDealComesFromTheDealer) {
    TJuego& j = mesa.J();
    j.PJugador[0]->carta[5] = HacerCarta(4, 2);
    ASSERT_TRUE(Vista().TirarCarta(0, j.PJugador[0]->carta[5]));
    const zanfaro::Rect& r = zanfaro::kCartaMesa[0];
    const zanfaro::Rect h5 = zanfaro::RectHueco(5);
    ASSERT_EQ(Overlay().size(), 2u);
    EXPECT_EQ(Overlay()[1].at, QPointF(h5.x + (h5.w - r.w) / 2.0, h5.y + (h5.h - r.h) / 2.0));

    j.repartidor = 3;
    j.num_cartas[j.num_partida] = 3;
    for (int k = 0; k < 3; ++k) j.PJugador[0]->carta[k] = HacerCarta(k + 1, 0);
    Vista().ManoRepartida();
    ASSERT_EQ(Overlay().size(), 4u);  // the bare hand area, then the three cards
    EXPECT_EQ(Overlay()[0].at, QPointF(zanfaro::kHuecoX[0], zanfaro::kHuecoY[0]));
    const zanfaro::Rect& caja = zanfaro::kCajaAsiento[3];
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(Overlay()[k].at, QPointF(caja.x + (caja.w - zanfaro::kHuecoW) / 2.0,
                                           caja.y + (caja.h - zanfaro::kHuecoH) / 2.0));
    Vista().EmpiezaMiTurno();  // the own turn's marks end it
    EXPECT_TRUE(Overlay().empty());
}
