/*
 * Drives the main window's menu bar through its QAction objects, as clicks would, and checks what
 * reaches the game and the window. The fixture builds the menu over a bare QMenuBar, a real TJuego
 * and a fake window that records the calls it gets. Option commands show up twice, as check marks
 * and as flags in the game, and both are compared with one expected string. Window commands are
 * compared with the recorded list of calls. The last test shows a real parent window and closes
 * the modal dialogs from a timer.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "client/ui/menuzanfaro.h"
#include "client/ui/opciones.h"
#include "engine/cjuego.h"

namespace {

struct VentanaFalsa : AccionesVentana {
    std::vector<std::string> hechas;
    void Salir() override { hechas.push_back("Salir"); }
    void AskingServer() override { hechas.push_back("AskingServer"); }
    void RecibirUltimoMsg() override { hechas.push_back("RecibirUltimoMsg"); }
    void Desconectar(int a) override { hechas.push_back("Desconectar" + std::to_string(a)); }
};

// Members are built top to bottom and destroyed in reverse, so menu, which is handed the other
// three, comes last and goes first.
class Menu : public ::testing::Test {
  protected:
    QMenuBar barra;
    TJuego juego;
    VentanaFalsa ventana;
    TMenuZanfaro menu{&barra, juego, ventana};

    // Check marks of 101, 107..110 as a string, e.g. "1 1011".
    std::string Marcas() {
        std::string s;
        // The 0 is no command: it only places the blank after the click mark, and Accion is not
        // asked for it.
        for (int c : {101, 0, 107, 108, 109, 110})
            s += c == 0 ? ' ' : (menu.Accion(c)->isChecked() ? '1' : '0');
        return s;
    }
    // Writes the game's own flags in the layout of Marcas(), so that one expected string serves
    // for both.
    std::string Flags() {
        return std::to_string(juego.HacerClick) + " " + std::to_string(juego.SonidoCartas) +
               std::to_string(juego.SonidoPeticion) + std::to_string(juego.SonidoBaza) +
               std::to_string(juego.SonidoResto);
    }
};

// Walks a menu into "title>entry" paths with their command numbers.
void Recorrer(QMenu* m, const std::string& prefijo, std::map<std::string, int>& salida) {
    for (QAction* a : m->actions()) {
        if (a->isSeparator()) continue;
        const std::string ruta = prefijo + ">" + a->text().toStdString();
        // A submenu gets no entry of its own: its title only lengthens the paths below it. An item
        // without data would be stored as 0 and so differ from the table.
        if (a->menu())
            Recorrer(a->menu(), ruta, salida);
        else
            salida[ruta] = a->data().toInt();
    }
}

TEST_F(Menu, TextosYNumerosDeComando) {
    std::map<std::string, int> items;
    // The bar's titles go into a vector because their order is checked; the entries go into a map,
    // which ignores order.
    std::vector<std::string> arriba;
    for (QAction* a : barra.actions()) {
        arriba.push_back(a->text().toStdString());
        Recorrer(a->menu(), a->text().toStdString(), items);
    }
    EXPECT_EQ(arriba, (std::vector<std::string>{"&Archivo", "&Menú", "&Opciones", "&Comunicación",
                                                "A&yuda"}));
    const std::map<std::string, int> esperado = {
        {"&Archivo>&Pantalla completa", 151},
        {"&Archivo>&Salir", 102},
        {"&Menú>¿&Qué pinta?", 106},
        {"&Menú>Ú&ltima baza", 121},
        {"&Menú>&Pista", 141},
        {"&Menú>&Análisis", 140},
        {"&Menú>&Hoja de partida", 105},
        {"&Menú>&Gráfica", 104},
        {"&Opciones>&Sonido>&Cartas", 107},
        {"&Opciones>&Sonido>&Petición", 108},
        {"&Opciones>&Sonido>&Baza", 109},
        {"&Opciones>&Sonido>&Resto", 110},
        {"&Opciones>&Sonido>&Desactivar Todos", 111},
        {"&Opciones>&Sonido>A&ctivar Todos", 112},
        {"&Opciones>&Sonido>&Volumen>25 %", 152},
        {"&Opciones>&Sonido>&Volumen>50 %", 153},
        {"&Opciones>&Sonido>&Volumen>75 %", 154},
        {"&Opciones>&Sonido>&Volumen>100 %", 155},
        {"&Opciones>&Hacer click para seguir", 101},
        {"&Opciones>Avisar cuando me &toca", 122},
        {"&Opciones>&Marcar las cartas que puedo tirar", 123},
        {"&Opciones>Jugadas en la &charla", 124},
        {"&Opciones>&Análisis tras cada mano", 142},
        {"&Opciones>&Guardar las partidas al acabar", 150},
        {"&Opciones>Mo&vimiento de las cartas>&No", 170},
        {"&Opciones>Mo&vimiento de las cartas>N&ormal", 171},
        {"&Opciones>Mo&vimiento de las cartas>&Rápido", 172},
        {"&Comunicación>&Ver mensajes pendientes", 116},
        {"&Comunicación>&Preguntar a Servidor", 115},
        {"&Comunicación>&Desconectar a>Jugador &1", 113},
        {"&Comunicación>&Desconectar a>Jugador &2", 114},
        {"&Comunicación>&Desconectar a>Jugador &3", 117},
        {"&Comunicación>&Desconectar a>Jugador &4", 118},
        {"&Comunicación>&Desconectar a>Jugador &5", 119},
        {"A&yuda>&Reglas del juego", 120},
        {"A&yuda>&Acerca de Zanfaro", 103},
    };
    EXPECT_EQ(items, esperado);
}

TEST_F(Menu, MenuDeJuegoGrisHastaQueEmpiezaLaPartida) {
    EXPECT_FALSE(menu.MenuJuego()->menuAction()->isEnabled());
    menu.HabilitarMenu(true);
    EXPECT_TRUE(menu.MenuJuego()->menuAction()->isEnabled());
}

TEST_F(Menu, MarcasTrasCadaComando) {
    struct Caso {
        int comando;
        std::string marcas;  // after the command: click, then Cartas Peticion Baza Resto
    };
    // Each row starts from the state the row before left. From 1 1111, the commands 107, 108 and
    // 109 clear one sound each down to 1 0001, and the second 109 sets that sound again, giving 1
    // 0011. Repeating 111 leaves all four off, so it sets a state where 107 to 110 toggle one.
    const std::vector<Caso> casos = {
        {0, "1 1111"},   {107, "1 0111"}, {108, "1 0011"}, {109, "1 0001"}, {109, "1 0011"},
        {110, "1 0010"}, {101, "0 0010"}, {112, "0 1111"}, {111, "0 0000"}, {111, "0 0000"},
        {101, "1 0000"}, {107, "1 1000"}, {112, "1 1111"},
    };
    for (const Caso& c : casos) {
        // The row with command 0 triggers nothing and so checks the state right after
        // construction.
        if (c.comando) menu.Accion(c.comando)->trigger();  // as a click on the item does
        SCOPED_TRACE(c.comando);
        EXPECT_EQ(Marcas(), c.marcas);
        EXPECT_EQ(Flags(), c.marcas);
        // The two "all" items never show a check mark.
        EXPECT_FALSE(menu.Accion(111)->isChecked());
        EXPECT_FALSE(menu.Accion(112)->isChecked());
    }
}

TEST_F(Menu, OpcionesDelFicheroDeAjustes) {
    // The four characters set the sound flags alone, so the click flag keeps its 1.
    // SincronizarOpciones then brings the marks in line with the game.
    OpcionesDeAjustes(juego, "1010", 4);
    menu.SincronizarOpciones();
    EXPECT_EQ(Marcas(), "1 1010");
    EXPECT_EQ(Flags(), "1 1010");
    const bool flags[4] = {false, true, false, true};
    OpcionesDeAjustes(juego, flags);
    menu.SincronizarOpciones();
    EXPECT_EQ(Marcas(), "1 0101");
}

TEST_F(Menu, ComandosDeLaVentana) {
    // The disconnect numbers are not consecutive: 113 and 114 pass 0 and 1, and 117 to 119 pass 2
    // to 4. The titles count the players from 1, the argument from 0.
    for (int c : {102, 115, 116, 113, 114, 117, 118, 119}) menu.Accion(c)->trigger();
    menu.Comando(999);  // unknown: nothing
    EXPECT_EQ(ventana.hechas, (std::vector<std::string>{
                                  "Salir", "AskingServer", "RecibirUltimoMsg", "Desconectar0",
                                  "Desconectar1", "Desconectar2", "Desconectar3", "Desconectar4"}));
    EXPECT_EQ(Flags(), "1 1111");
}

// The score sheet and the graph open over the middle of the table, inside its window.
TEST(MenuDialogs, HojaYGraficaDentroDeLaVentana) {
    QWidget mesa;
    mesa.setGeometry(300, 200, 640, 500);
    // The parent deletes the bar. As menu is declared after mesa, it is gone before that happens.
    auto* barra = new QMenuBar(&mesa);
    TJuego juego;
    VentanaFalsa ventana;
    TMenuZanfaro menu{barra, juego, ventana};
    mesa.show();
    for (int comando : {IdHojaPartida, IdGrafica}) {
        SCOPED_TRACE(comando);
        QRect visto;
        // The closing has to be queued before the trigger, which does not return while a modal
        // dialog runs. The timer fires inside the dialog's event loop, notes the geometry and
        // closes it; with no dialog, visto stays empty.
        QTimer::singleShot(0, [&visto] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                visto = d->geometry();
                d->close();
            }
        });
        menu.Accion(comando)->trigger();
        ASSERT_FALSE(visto.isEmpty()) << "no dialog";
        EXPECT_TRUE(mesa.geometry().contains(visto)) << visto.x() << "," << visto.y();
        // Within a title bar of the middle (the frame counts in where a dialog is moved to).
        EXPECT_LE((visto.center() - mesa.geometry().center()).manhattanLength(), 30);
    }
}

}  // namespace
