/*
 * Builds the menu bar and turns a chosen entry into an action. Anadir registers an entry under its
 * command number and routes its trigger to Comando, which calls the window through
 * AccionesVentana, changes the table options the window lends, or runs a handler from
 * kComandosPropios. Check marks mirror stored flags: the flag changes first, then Invertir or
 * SincronizarOpciones copies it to the entry. The constructor creates all menus before it
 * synchronises, because SincronizarOpciones expects the option entries to exist.
 */
#include "client/ui/menuzanfaro.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "client/ui/aboutdialog.h"
#include "client/ui/estatsdialog.h"
#include "client/ui/hojadialog.h"
#include "client/ui/opciones.h"
#include "client/ui/opciones_mesa.h"
#include "client/ui/pintadialog.h"
#include "engine/cjuego.h"
#include "help/reglas.h"

// The bar becomes the QObject parent: it deletes this object along with itself, and SobreLaMesa
// finds the table's window through it.
TMenuZanfaro::TMenuZanfaro(QMenuBar* barra, TJuego& juego, AccionesVentana& ventana,
                           std::filesystem::path carpeta)
    : QObject(barra), juego_(juego), ventana_(ventana), carpeta_(std::move(carpeta)) {
    // Entries already on the bar would otherwise stay beside the new ones.
    barra->clear();
    // Inside the window, where the frame's fixed size counts it, on every desktop.
    barra->setNativeMenuBar(false);
    CrearArchivo(barra);
    CrearJuego(barra);
    CrearOpciones(barra);
    CrearComunicacion(barra);
    CrearAyuda(barra);
    SincronizarOpciones();
}

void TMenuZanfaro::CrearArchivo(QMenuBar* barra) {
    QMenu* archivo = barra->addMenu(QString::fromUtf8("&Archivo"));
    Anadir(archivo, "&Pantalla completa", IdPantallaCompleta);
    Accion(IdPantallaCompleta)->setShortcut(QKeySequence(Qt::Key_F11));
    archivo->addSeparator();
    Anadir(archivo, "&Salir", IdSalir);
    Accion(IdSalir)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TMenuZanfaro::CrearJuego(QMenuBar* barra) {
    menuJuego_ = barra->addMenu(QString::fromUtf8("&Menú"));
    Anadir(menuJuego_, "¿&Qué pinta?", IdMostrarPinta);
    Anadir(menuJuego_, "Ú&ltima baza", IdUltimaBaza);
    Anadir(menuJuego_, "&Pista", IdPista);
    Accion(IdPista)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Anadir(menuJuego_, "&Análisis", IdAnalisis);
    menuJuego_->addSeparator();
    Anadir(menuJuego_, "&Hoja de partida", IdHojaPartida);
    Anadir(menuJuego_, "&Gráfica", IdGrafica);
    // The game menu starts greyed out until HabilitarMenu(true) is called; this needs menuJuego_,
    // set above.
    HabilitarMenu(false);
}

void TMenuZanfaro::CrearOpciones(QMenuBar* barra) {
    QMenu* opciones = barra->addMenu(QString::fromUtf8("&Opciones"));
    CrearSonido(opciones);
    Anadir(opciones, "&Hacer click para seguir", IdHacerClick, true);
    opciones->addSeparator();
    Anadir(opciones, "Avisar cuando me &toca", IdAvisoTurno, true);
    Anadir(opciones, "&Marcar las cartas que puedo tirar", IdMarcarJugables, true);
    Anadir(opciones, "Jugadas en la &charla", IdSucesosChat, true);
    Anadir(opciones, "&Análisis tras cada mano", IdAnalisisTrasMano, true);
    Anadir(opciones, "&Guardar las partidas al acabar", IdGuardarAlAcabar, true);
    QMenu* movimiento = opciones->addMenu(QString::fromUtf8("Mo&vimiento de las cartas"));
    const char* const modos[3] = {"&No", "N&ormal", "&Rápido"};
    // The position in modos is the stored value: the third entry has command IdMovimiento0 + 2 and
    // sets movimiento to 2. Reordering the labels would change what a stored setting means.
    for (int i = 0; i < 3; ++i) Anadir(movimiento, modos[i], IdMovimiento0 + i, true);
}

void TMenuZanfaro::CrearSonido(QMenu* opciones) {
    QMenu* sonido = opciones->addMenu(QString::fromUtf8("&Sonido"));
    Anadir(sonido, "&Cartas", IdSonidoCartas, true);
    Anadir(sonido, "&Petición", IdSonidoPeticion, true);
    Anadir(sonido, "&Baza", IdSonidoBaza, true);
    Anadir(sonido, "&Resto", IdSonidoResto, true);
    sonido->addSeparator();
    Anadir(sonido, "&Desactivar Todos", IdDesactivarTodos);
    Anadir(sonido, "A&ctivar Todos", IdActivarTodos);
    sonido->addSeparator();
    QMenu* volumen = sonido->addMenu(QString::fromUtf8("&Volumen"));
    const char* const pasos[4] = {"25 %", "50 %", "75 %", "100 %"};
    // The labels must keep the order of kVolumenes, since both are reached by the same offset from
    // IdVolumen25.
    for (int i = 0; i < 4; ++i) Anadir(volumen, pasos[i], IdVolumen25 + i, true);
}

void TMenuZanfaro::CrearComunicacion(QMenuBar* barra) {
    QMenu* comunicacion = barra->addMenu(QString::fromUtf8("&Comunicación"));
    Anadir(comunicacion, "&Ver mensajes pendientes", IdVerMensajes);
    Anadir(comunicacion, "&Preguntar a Servidor", IdPreguntarServidor);
    QMenu* desconectar = comunicacion->addMenu(QString::fromUtf8("&Desconectar a"));
    Anadir(desconectar, "Jugador &1", IdDesconectar1);
    Anadir(desconectar, "Jugador &2", IdDesconectar2);
    Anadir(desconectar, "Jugador &3", IdDesconectar3);
    Anadir(desconectar, "Jugador &4", IdDesconectar4);
    Anadir(desconectar, "Jugador &5", IdDesconectar5);
}

void TMenuZanfaro::CrearAyuda(QMenuBar* barra) {
    QMenu* ayuda = barra->addMenu(QString::fromUtf8("A&yuda"));
    Anadir(ayuda, "&Reglas del juego", IdReglas);
    Accion(IdReglas)->setShortcut(QKeySequence(Qt::Key_F1));
    Anadir(ayuda, "&Acerca de Zanfaro", IdAbout);
}

void TMenuZanfaro::Anadir(QMenu* menu, const char* texto, int comando, bool marcable) {
    QAction* a = menu->addAction(QString::fromUtf8(texto));
    a->setData(comando);
    a->setCheckable(marcable);
    // The check mark follows the flag, not Qt's own toggling: the handler sets it.
    connect(a, &QAction::triggered, this, [this, comando] { Comando(comando); });
    // Accion finds entries through this map. A command number added twice would keep both entries
    // in the menus, but only the later one could be checked or enabled by number.
    acciones_[comando] = a;
}

namespace {

// The commands the menu answers itself, without the window.
const std::pair<int, void (TMenuZanfaro::*)()> kComandosPropios[] = {
    {IdAbout, &TMenuZanfaro::CmAbout},
    {IdReglas, &TMenuZanfaro::Reglas},
    {IdHojaPartida, &TMenuZanfaro::HojaPartida},
    {IdGrafica, &TMenuZanfaro::Grafica},
    {IdMostrarPinta, &TMenuZanfaro::MostrarPinta},
    {IdSonidoCartas, &TMenuZanfaro::InvertirCarta},
    {IdSonidoPeticion, &TMenuZanfaro::InvertirPedir},
    {IdSonidoBaza, &TMenuZanfaro::InvertirBaza},
    {IdSonidoResto, &TMenuZanfaro::InvertirResto},
    {IdHacerClick, &TMenuZanfaro::InvertirClick},
    {IdActivarTodos, &TMenuZanfaro::ActivarTodos},
    {IdDesactivarTodos, &TMenuZanfaro::DesactivarTodos},
};

}  // namespace

// Tries three stages in turn: the disconnect commands, the switch for the window and the table
// options, and last the table of the menu's own handlers.
void TMenuZanfaro::Comando(int comando) {
    const int asiento = AsientoDeDesconectar(comando);
    // A result of 0 or more is the seat to disconnect; a negative one means some other command,
    // which goes on to the switch.
    if (asiento >= 0) return ventana_.Desconectar(asiento);
    switch (comando) {
        case IdSalir:
            return ventana_.Salir();
        case IdPreguntarServidor:
            return ventana_.AskingServer();
        case IdVerMensajes:
            return ventana_.RecibirUltimoMsg();
        case IdUltimaBaza:
            return ventana_.UltimaBaza();
        case IdAnalisis:
            return ventana_.Analisis();
        case IdPista:
            return ventana_.Pista();
        case IdPantallaCompleta:
            return ventana_.PantallaCompleta();
        case IdVolumen25:
        case IdVolumen25 + 1:
        case IdVolumen25 + 2:
        case IdVolumen25 + 3:
            if (OpcionesMesa* o = ventana_.Opciones()) {
                // The command's offset picks the step: IdVolumen25 + 2, the "75 %" entry, reads
                // kVolumenes[2].
                o->volumen = kVolumenes[comando - IdVolumen25];
                // Qt has already toggled the chosen entry, and these entries form no exclusive
                // group. The resync clears the other steps, and checks the current one again when
                // it is picked twice.
                SincronizarOpciones();
                ventana_.OpcionesCambiadas();
            }
            return;
        case IdMovimiento0:
        case IdMovimiento0 + 1:
        case IdMovimiento0 + 2:
            // With no table options to change, the command has no effect and the window is not
            // notified.
            if (OpcionesMesa* o = ventana_.Opciones()) {
                o->movimiento = comando - IdMovimiento0;
                SincronizarOpciones();
                ventana_.OpcionesCambiadas();
            }
            return;
        case IdGuardarAlAcabar:
        case IdAvisoTurno:
        case IdMarcarJugables:
        case IdSucesosChat:
        case IdAnalisisTrasMano:
            return InvertirOpcionMesa(comando);
        default:
            break;
    }
    // Reached by commands the switch does not handle; a number missing here too is ignored.
    for (const auto& [id, manejador] : kComandosPropios)
        if (id == comando) return (this->*manejador)();
}

void TMenuZanfaro::HabilitarMenu(bool si) {
    menuJuego_->menuAction()->setEnabled(si);
}

// Flips nothing itself: it copies the flag to the check mark, so callers change the flag
// beforehand. Only the value 1 shows as checked, and a command with no flag or no entry is left
// alone.
void TMenuZanfaro::Invertir(int objeto) {
    const int* flag = FlagDeOpcion(juego_, objeto);
    QAction* a = Accion(objeto);
    if (flag && a) a->setChecked(*flag == 1);
}

// The first loop reads flags of the game, which exist without table options. The rest depends on
// Opciones(): when it gives null, those entries are disabled.
void TMenuZanfaro::SincronizarOpciones() {
    for (int c : {IdHacerClick, IdSonidoCartas, IdSonidoPeticion, IdSonidoBaza, IdSonidoResto})
        Invertir(c);
    OpcionesMesa* o = ventana_.Opciones();
    for (int i = 0; i < 4; ++i) {
        QAction* a = Accion(IdVolumen25 + i);
        a->setEnabled(o != nullptr);
        // Comparing each step with the stored volume checks the matching one and clears the
        // others; a stored value outside kVolumenes leaves them all unchecked.
        a->setChecked(o && o->volumen == kVolumenes[i]);
    }
    for (int i = 0; i < 3; ++i) {
        QAction* a = Accion(IdMovimiento0 + i);
        a->setEnabled(o != nullptr);
        a->setChecked(o && o->movimiento == i);
    }
    for (int c :
         {IdAvisoTurno, IdMarcarJugables, IdSucesosChat, IdAnalisisTrasMano, IdGuardarAlAcabar}) {
        QAction* a = Accion(c);
        a->setEnabled(o != nullptr);
        if (o) a->setChecked(OpcionDe(*o, c));
    }
}

// Returns a reference into o, so the same lookup serves reading the flag for a check mark and
// flipping it. Commands without a case end at sucesosChat; a new option therefore needs its own
// case, or it would switch the chat setting.
bool& TMenuZanfaro::OpcionDe(OpcionesMesa& o, int comando) {
    switch (comando) {
        case IdAvisoTurno:
            return o.avisoTurno;
        case IdMarcarJugables:
            return o.marcarJugables;
        case IdAnalisisTrasMano:
            return o.analisisTrasMano;
        case IdGuardarAlAcabar:
            return o.guardarAlAcabar;
    }
    return o.sucesosChat;
}

void TMenuZanfaro::InvertirOpcionMesa(int comando) {
    OpcionesMesa* o = ventana_.Opciones();
    if (!o) return;
    bool& flag = OpcionDe(*o, comando);
    flag = !flag;
    // Comes after the flip, so the mark shows the new value, and before the window is told, so the
    // menu already agrees with the options by then.
    SincronizarOpciones();
    ventana_.OpcionesCambiadas();
}

namespace {
// Leaves just 0 or 1, which the == 1 test in Invertir relies on: 0 becomes 1, and any other value
// becomes 0.
void Voltear(int& flag) {
    flag = flag ? 0 : 1;
}
}  // namespace

void TMenuZanfaro::InvertirCarta() {
    // The comma operator guarantees that the flip happens before Invertir reads the flag; the
    // reverse order would show the old state. The four methods below work the same way.
    Voltear(juego_.SonidoCartas), Invertir(IdSonidoCartas);
}
void TMenuZanfaro::InvertirPedir() {
    Voltear(juego_.SonidoPeticion), Invertir(IdSonidoPeticion);
}
void TMenuZanfaro::InvertirBaza() {
    Voltear(juego_.SonidoBaza), Invertir(IdSonidoBaza);
}
void TMenuZanfaro::InvertirResto() {
    Voltear(juego_.SonidoResto), Invertir(IdSonidoResto);
}
void TMenuZanfaro::InvertirClick() {
    Voltear(juego_.HacerClick), Invertir(IdHacerClick);
}

// Assigns one value instead of flipping, so a mixed set of sound flags ends up uniform. HacerClick
// is not part of the list and keeps its setting. FlagDeOpcion has to know each command listed
// here, as its result is written through directly.
void TMenuZanfaro::PonerTodos(int valor) {
    for (int c : {IdSonidoCartas, IdSonidoPeticion, IdSonidoBaza, IdSonidoResto}) {
        *FlagDeOpcion(juego_, c) = valor;
        Invertir(c);
    }
}

void TMenuZanfaro::ActivarTodos() {
    PonerTodos(1);
}
void TMenuZanfaro::DesactivarTodos() {
    PonerTodos(0);
}

void TMenuZanfaro::MostrarPinta() {
    TPintaDialog dlg(juego_.CartaPinta.FicheroCarta, nullptr, 4);
    dlg.exec();
}

// Over the middle of the table, inside its window (the dialogs have no owner, so the
// desktop would put them anywhere).
void TMenuZanfaro::SobreLaMesa(QDialog& dlg) const {
    auto* barra = qobject_cast<QWidget*>(parent());
    if (!barra) return;
    // The size must be settled before centring, because the offset comes from it. For a window
    // centred at (500, 400), a 300 x 200 dialog has its own centre at (149, 99) and moves to (351,
    // 301).
    dlg.adjustSize();
    dlg.move(barra->window()->geometry().center() - dlg.rect().center());
}

void TMenuZanfaro::HojaPartida() {
    THojaDialog dlg(juego_, nullptr, 8);
    SobreLaMesa(dlg);
    dlg.exec();
}

void TMenuZanfaro::Grafica() {
    // Passes the notebook folder on, since the dialog would otherwise number and store games in
    // the current directory.
    TEstatsDialog dlg(juego_, nullptr, 6, carpeta_);
    SobreLaMesa(dlg);
    dlg.exec();
}

void TMenuZanfaro::Reglas() {
    zanfaro::ayuda::TReglasDialog dlg(nullptr);
    dlg.exec();
}

void TMenuZanfaro::CmAbout() {
    TAboutDialog dlg(nullptr);
    dlg.exec();
}

// Gives null for a command that was not added. Invertir tests for that; callers that use the
// result at once must add the entry first, as the Crear methods do before setting a shortcut.
QAction* TMenuZanfaro::Accion(int comando) const {
    auto it = acciones_.find(comando);
    return it == acciones_.end() ? nullptr : it->second;
}
