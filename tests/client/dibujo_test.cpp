// The table drawn into the off-screen picture: pixels at the places of the
// layout, no whole-picture references.

#include <gtest/gtest.h>

#include <atomic>

#include "client/entrada.h"
#include "client/ui/fases.h"
#include "tests/client/arnes.h"

using namespace prueba;

namespace {

const QColor kFieltro(0, 128, 0);
const QColor kCaja(190, 255, 190);

class TableDrawing : public ::testing::Test {
  protected:
    TableDrawing() : mesa(1) {
        TJuego& j = mesa.J();
        j.fase = zanfaro::kFaseBaza;
        j.num_partida = 1;
        j.quenumerosoy = 0;
        for (int s = 0; s < 5; ++s) j.PJugador[s]->ordohum = 2;
    }
    QColor Pixel(int x, int y) { return mesa.ventana->Vista().memDC.image().pixelColor(x, y); }
    // Whether any pixel of the rectangle has the colour.
    bool Hay(int x, int y, int w, int h, QColor c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (Pixel(i, j) == c) return true;
        return false;
    }
    QImage Trozo(int x, int y, int w, int h) {
        return mesa.ventana->Vista().memDC.image().copy(x, y, w, h);
    }
    Mesa mesa;
};

}  // namespace

TEST_F(TableDrawing, CajasDeAsientoYSuBorrado) {
    mesa.ventana->Vista().DibujarTodaPantalla();
    // Inside each box, clear of its lettering and marks.
    const int punto[5][2] = {{285, 364}, {420, 299}, {466, 14}, {50, 14}, {102, 299}};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(Pixel(punto[s][0], punto[s][1]), kCaja) << "seat " << s;
    // The dealer's star and the computer mark of seat 1.
    mesa.J().repartidor = 1;
    mesa.ventana->Vista().DibujaCuadro(1, kCaja);
    EXPECT_EQ(Pixel(418 + 97 + 10, 297 + 8), QColor(255, 255, 0));
    EXPECT_EQ(Pixel(418 + 96 + 10, 297 + 32 + 8), QColor(255, 0, 255));
    // Erased with the felt: an empty rectangle, no marks, no lettering.
    mesa.ventana->Vista().DibujaCuadro(1, kFieltro);
    for (int y = 297; y < 348; y += 5)
        for (int x = 418; x < 538; x += 7) ASSERT_EQ(Pixel(x, y), kFieltro) << x << "," << y;
}

// The table shows the cards actually played, in play order from the leader,
// whatever the trick number says.
TEST_F(TableDrawing, CartasEnLaMesaDesdeElPrimerTirador) {
    TJuego& j = mesa.J();
    j.PrimerTirador = 1;
    j.indice = 2;
    j.Baza = 1;  // a repaint early in a deal used to show only one card
    j.CartasMesa[0] = HacerCarta(3, 0);
    j.CartasMesa[1] = HacerCarta(7, 2);
    mesa.ventana->Vista().DibujarTodaPantalla();
    EXPECT_EQ(Pixel(540, 200), ColorCarta(3, 0));  // seat 1's place only
    EXPECT_EQ(Pixel(330, 15), ColorCarta(7, 2));   // seat 2's place only
    EXPECT_EQ(Pixel(190, 20), kColorPantalla);     // seat 3 has not played

    // Late in a deal with an empty table nothing is drawn and nothing is read
    // past the table.
    j.indice = 0;
    j.Baza = 7;
    mesa.ventana->Vista().DibujarTodaPantalla();
    EXPECT_EQ(Pixel(540, 200), kColorPantalla);

    // A leader of 5 counts as seat 0.
    j.PrimerTirador = 5;
    j.indice = 1;
    mesa.ventana->Vista().DibujarTodaPantalla();
    EXPECT_EQ(Pixel(260, 340), ColorCarta(3, 0));
}

TEST_F(TableDrawing, ManoPropiaYCartaDeIndios) {
    TJuego& j = mesa.J();
    j.fase = zanfaro::kFasePujas;
    j.num_cartas[1] = 2;
    j.PJugador[0]->carta[0] = HacerCarta(5, 1);
    j.PJugador[0]->carta[1] = HacerCarta(2, 3);
    mesa.ventana->Vista().DibujarTodaPantalla();
    EXPECT_EQ(Pixel(372 + 27, 363 + 27), ColorCarta(5, 1));
    EXPECT_EQ(Pixel(430 + 27, 363 + 27), ColorCarta(2, 3));

    // Indios: every other seat's card at its table place, the own one hidden
    // until the trick is decided.
    j.tipopartida[1] = 'I';
    j.num_cartas[1] = 1;
    j.PJugador[4]->carta[0] = HacerCarta(9, 0);
    mesa.ventana->Vista().DibujarTodaPantalla();
    EXPECT_EQ(Pixel(100, 200), ColorCarta(9, 0));
    EXPECT_EQ(Pixel(300, 340), kColorPantalla);
    j.fase = zanfaro::kFaseGanadorBaza;
    mesa.ventana->Vista().DibujarTodaPantalla();
    EXPECT_EQ(Pixel(300, 340), ColorCarta(5, 1));
}

TEST_F(TableDrawing, InsigniaDelTipoDeMano) {
    struct Caso {
        char letra;
        QColor color;
    };
    const Caso casos[] = {{'3', QColor(0, 0, 130)},   {'I', QColor(200, 0, 0)},
                          {'O', QColor(200, 100, 0)}, {'S', QColor(200, 0, 200)},
                          {'T', QColor(200, 0, 200)}, {'X', QColor(0, 0, 180)}};
    for (const Caso& c : casos) {
        mesa.J().tipopartida[1] = c.letra;
        mesa.ventana->Vista().MostrarTipoPartida();
        EXPECT_EQ(Pixel(40, 100), c.color) << c.letra;
    }
    // The 100 x 68 picture is scaled into 93 x 63 at (0, 70).
    mesa.ventana->Vista().DibujarTodaPantalla();
    EXPECT_EQ(Pixel(92, 132), QColor(0, 0, 180));
    EXPECT_EQ(Pixel(94, 132), kColorPantalla);
}

// The bid total: the same lettering for every total of 20 or more.
TEST_F(TableDrawing, TotalDePujas) {
    TJuego& j = mesa.J();
    j.num_cartas[1] = 8;
    auto total = [&](std::vector<int> pujas) {
        for (int s = 0; s < 5; ++s) j.PJugador[s]->pedidas = s < int(pujas.size()) ? pujas[s] : -1;
        mesa.ventana->Vista().RellenarRect(14, 330, 70, 28,
                                           kFieltro);  // text paints only its own width
        mesa.ventana->Vista().MostrarTotal();
        return Trozo(14, 330, 70, 28);
    };
    const QImage seis = total({2, 3, 1});
    EXPECT_TRUE(Hay(14, 330, 70, 28, QColor(255, 255, 255)));
    EXPECT_EQ(total({8, 8, 4}), total({8, 8, 5}));  // "X/8"
    EXPECT_NE(total({8, 8, 4}), seis);
    EXPECT_EQ(total({2, 3, 1, -1}), seis);  // seats without a bid add nothing
}

TEST_F(TableDrawing, CajaDelChatYSuSeparador) {
    mesa.ventana->Vista().DibujarChat();
    EXPECT_EQ(Pixel(20, 365), QColor(255, 255, 255));
    EXPECT_EQ(Pixel(100, 454), QColor(0, 0, 0));  // the separator at y 453
    EXPECT_EQ(Pixel(100, 470), QColor(255, 255, 255));
    // A line longer than the box stops at its edge.
    mesa.ventana->Vista().Linea(std::string(74, 'W'), QColor(0, 0, 0));
    mesa.ventana->Vista().DibujarChat();
    EXPECT_FALSE(Hay(280, 362, 40, 12, QColor(0, 0, 0)));
}

TEST(Input, HuecoBajoElPuntero) {
    Mesa mesa(1);
    TJuego& j = mesa.J();
    j.quenumerosoy = 4;
    for (int k = 0; k < 8; ++k) j.PJugador[4]->carta[k] = HacerCarta(k, 0);
    struct Caso {
        int x, y, hueco;
    };
    const Caso casos[] = {{371, 400, 0}, {372, 364, 1}, {545, 417, 3}, {546, 418, 8},
                          {639, 479, 8}, {400, 363, 0}, {429, 418, 5}};
    for (const Caso& c : casos)
        EXPECT_EQ(SobreQueCarta(*mesa.ventana->PJuego, c.x, c.y), c.hueco) << c.x << "," << c.y;
    j.PJugador[4]->carta[2] = CartaVacia();  // a played card's slot hits nothing
    EXPECT_EQ(SobreQueCarta(*mesa.ventana->PJuego, 500, 380), 0);
}

TEST(Input, TeclasDelChat) {
    using namespace zanfaro;
    struct Caso {
        int tecla;
        bool numerico;
        quint32 nativo;
        char caracter;
    };
    const Caso casos[] = {
        {Qt::Key_A, false, 38, 'A'},       {Qt::Key_5, false, 14, '5'},
        {Qt::Key_Exclam, false, 10, '1'},  // Shift+1 still types the digit
        {Qt::Key_5, true, 84, 0},          // keypad digits are not taken
        {Qt::Key_F2, false, 68, '\xbf'},   {Qt::Key_F6, false, 72, '"'},
        {Qt::Key_Return, false, 36, '\r'}, {Qt::Key_Semicolon, false, 47, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CaracterDeTecla(TeclaVirtual(c.tecla, c.numerico, c.nativo)), c.caracter)
            << c.tecla;
}

// Typing and Enter send the line with its prompt; nothing before phase 13.
TEST(Input, LineaDeChatEscrita) {
    ServidorGuion srv;
    Mesa mesa(srv.Puerto());
    std::atomic<bool> nombreRecibido{false};
    srv.Ejecutar([&nombreRecibido](ServidorGuion& s) {
        if (!s.Aceptar()) return;
        s.Enviar(std::string("hola"));
        if (!s.Esperar("ANA")) return;
        nombreRecibido = true;
        s.Esperar("C0>HI ");
    });
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    // Phase 12 comes with the connection, the name only after the server's
    // first frame: the chat line must not overtake it.
    ASSERT_TRUE(support::WaitProcessingEvents(
        [&] { return mesa.J().fase == zanfaro::kFaseConectado && nombreRecibido.load(); }));
    mesa.ventana->Entrada().EvKeyDown('Z');  // before the table is set: ignored
    mesa.J().fase = zanfaro::kFaseMesaLista;
    mesa.J().quenumerosoy = 0;
    mesa.ventana->Entrada().EvKeyDown('X');
    mesa.ventana->Entrada().EvKeyDown(zanfaro::kVkBack);
    for (int k : {int('H'), int('I'), zanfaro::kVkSpace}) mesa.ventana->Entrada().EvKeyDown(k);
    mesa.ventana->Entrada().EvKeyDown(zanfaro::kVkReturn);
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return srv.Terminado(); }));
    for (const std::string& e : srv.Errores()) ADD_FAILURE() << e;
}

// The card under the pointer is shown magnified; moving to the next slot
// puts back what the first one hid and magnifies the second.
TEST_F(TableDrawing, Lupa) {
    TJuego& j = mesa.J();
    j.num_cartas[1] = 3;
    for (int k = 0; k < 3; ++k) j.PJugador[0]->carta[k] = HacerCarta(k + 4, 2);
    mesa.ventana->Vista().DibujarTodaPantalla();
    const QColor antes = Pixel(460, 340);
    mesa.ventana->Entrada().EvMouseMove(457, 390);  // slot 2
    EXPECT_EQ(Pixel(460, 340), ColorCarta(5, 2));
    mesa.ventana->Entrada().EvMouseMove(515, 390);  // slot 3
    EXPECT_EQ(Pixel(460, 340), antes);
    EXPECT_EQ(Pixel(520, 340), ColorCarta(6, 2));
    mesa.ventana->Entrada().EvMouseMove(100, 100);  // off the hand
    EXPECT_EQ(mesa.ventana->Vista().puntero.estaono, 0);
    j.tipopartida[1] = 'I';  // no magnifier in an Indios deal
    mesa.ventana->Entrada().EvMouseMove(457, 390);
    EXPECT_EQ(mesa.ventana->Vista().puntero.estaono, 0);
}
