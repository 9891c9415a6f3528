#pragma once
// The table window's menu bar: texts, command numbers, check marks, and the
// handlers of the commands that need nothing from the window but the game state.

#include <QObject>
#include <filesystem>
#include <map>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class TJuego;
struct OpcionesMesa;

// The commands only the window can carry out (server link, quitting).
class AccionesVentana {
  public:
    virtual ~AccionesVentana() = default;
    virtual void Salir() = 0;                   // 102
    virtual void AskingServer() = 0;            // 115 "&Preguntar a Servidor"
    virtual void RecibirUltimoMsg() = 0;        // 116 "&Ver mensajes pendientes"
    virtual void Desconectar(int asiento) = 0;  // 113,114,117,118,119: seats 0..4
    virtual void UltimaBaza() {}                // 121 "Última baza"
    // The table's comfort options (122..124), and what follows a change (kept, redrawn);
    // a window without them has no such items checked.
    virtual OpcionesMesa* Opciones() { return nullptr; }
    virtual void OpcionesCambiadas() {}
    // The coach: "Análisis" (140) and "Pista" (141).
    virtual void Analisis() {}
    virtual void Pista() {}
    // "Pantalla completa" (151, F11): the table fills the screen, or goes back.
    virtual void PantallaCompleta() {}
};

// Fills a menu bar and answers its commands. The option commands change the
// flags of TJuego and their check marks here; the score dialogs, the trump
// dialog and About are opened here too, modally and without an owner.
class TMenuZanfaro : public QObject {
  public:
    // Builds the whole menu into `barra` (emptied first). The check marks start
    // from the flags of `juego`; "&Menu" starts disabled. The notebook of the
    // graph dialog lies in `carpeta`.
    TMenuZanfaro(QMenuBar* barra, TJuego& juego, AccionesVentana& ventana,
                 std::filesystem::path carpeta = ".");

    // Runs command `comando` as if its menu item had been chosen (what every
    // item does). Unknown numbers do nothing.
    void Comando(int comando);

    // Enables or disables the top item "&Menu" (enabled when the game begins).
    void HabilitarMenu(bool si);
    // Sets the check mark of item `objeto` (101, 107..110) to its flag.
    void Invertir(int objeto);
    // Sets every check mark from the flags, e.g. after the settings were read.
    void SincronizarOpciones();

    // Option handlers: flip one flag and its check mark.
    void InvertirCarta();
    void InvertirPedir();
    void InvertirBaza();
    void InvertirResto();
    void InvertirClick();
    // All four sound flags on / off, with their check marks.
    void ActivarTodos();
    void DesactivarTodos();

    // Dialog commands.
    void MostrarPinta();  // 106
    void HojaPartida();   // 105
    void Grafica();       // 104
    void CmAbout();       // 103
    void Reglas();        // 120 "Reglas del juego"
    // Flips one of the table's comfort options (122..124, 142).
    void InvertirOpcionMesa(int comando);

    // The item of a command number, nullptr when there is none.
    QAction* Accion(int comando) const;
    // The top item "&Menu".
    QMenu* MenuJuego() const { return menuJuego_; }

  private:
    // The flag of a comfort option command.
    static bool& OpcionDe(OpcionesMesa& o, int comando);
    void Anadir(QMenu* menu, const char* texto, int comando, bool marcable = false);
    void PonerTodos(int valor);
    void SobreLaMesa(QDialog& dlg) const;
    // The bar's menus, left to right; sound is a submenu of the options.
    void CrearArchivo(QMenuBar* barra);
    void CrearJuego(QMenuBar* barra);
    void CrearOpciones(QMenuBar* barra);
    void CrearSonido(QMenu* opciones);
    void CrearComunicacion(QMenuBar* barra);
    void CrearAyuda(QMenuBar* barra);

    TJuego& juego_;
    AccionesVentana& ventana_;
    std::filesystem::path carpeta_;
    QMenu* menuJuego_ = nullptr;
    std::map<int, QAction*> acciones_;
};
