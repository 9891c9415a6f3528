// The window: it owns the pieces, passes them the toolkit's events and runs
// the timers' steps.

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimerEvent>
#include <cstdlib>

#include "analisis/texto_analisis.h"
#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "client/zanfaro4.h"
#include "engine/niveles/cartas_bits.h"
#include "settings/carpeta_datos.h"
#include "settings/zfr4data.h"

namespace {

// Timer numbers are consecutive from this one, so number minus kPrimerTimer is the index into
// `timers`; kNumTimers has to cover every case of EvTimer.
constexpr int kPrimerTimer = zanfaro::kTimerPresentacion;
constexpr int kNumTimers = 5;

// Fills in the way to end the program when the caller gave none, so `terminar` can be called
// without a test.
TEntornoCliente ConFinal(TEntornoCliente e) {
    if (!e.terminar) e.terminar = [](int code) { std::exit(code); };
    return e;
}

}  // namespace

// `p` is dereferenced at once and must not be null. `sesion` and `flujo` each receive a reference
// to the other, so whichever is built first gets one to an object not yet constructed: its
// constructor may keep that reference but not use it.
TZanfaroWindow::TZanfaroWindow(QWidget* parent, int modo, const char* direccion, TPreguntas* p,
                               TEntornoCliente e)
    : zanfaro::platform::WindowSurface(parent),
      PJuego(std::make_unique<TJuego>()),
      preguntas(*p),
      entorno(ConFinal(std::move(e))),
      modo(modo),
      vista(*PJuego, entorno, opcionesMesa, estadoSesion, *this),
      sesion(*PJuego, modo, direccion, estadoSesion, vista, flujo, *this, *p, entorno, *this),
      flujo(*PJuego, vista, sesion, *this, *p),
      entrada(*PJuego, vista, flujo, sesion, *this, estadoSesion, entorno) {
    PJuego->esfin = 0;
    flujo.alAcabarPartida = [this] { GuardarPartidaAcabada(); };
    flujo.ofrecerOtraPartida = modo == 0;
    flujo.trasFinDelJuego = [this](FinElegido e) { TrasFinDelJuego(e); };
    // Every game is recorded beside the notebook; offline with every hand and the level.
    if (!entorno.carpetaDatos.empty()) {
        const bool local = modo == 0;
        const char* origen = std::getenv("ZANFARO_ORIGEN");
        // A network game is recorded with an empty level and origin. getenv gives null for an
        // unset variable, hence the test before it is used as text.
        diario = std::make_unique<TDiarioHistorial>(
            entorno.carpetaDatos, !local, local ? NivelPartidaLocal(entorno.carpetaDatos) : "",
            local && origen ? origen : "");
        flujo.Observar(diario.get());
        // The coach reads each deal from the record, so it is told after it.
        entrenador = std::make_unique<TEntrenadorMesa>(this, !local, *diario, opcionesMesa);
        flujo.Observar(entrenador.get());
    }
    // The table is drawn at the window's resolution; a resized window shows felt
    // around it.
    FollowScale(vista.memDC);
    SetMarginColor(ColorPlataforma(zanfaro::kFieltro));
    SetPaintHandler([this] {
        // The picture is copied even when painting failed, so the window shows what was drawn
        // before the missing file is reported.
        const bool ok = vista.Paint();
        CopyFrom(vista.memDC);
        if (!ok) sesion.FaltaFichero();
    });
    on_mouse_down = [this](int x, int y, Qt::MouseButton b) {
        if (b == Qt::LeftButton) entrada.EvLButtonDown(x, y);
        // The right button held over the table shows the last trick.
        if (b == Qt::RightButton) vista.MostrarUltimaBaza(true);
    };
    on_mouse_up = [this](int, int, Qt::MouseButton b) {
        if (b == Qt::RightButton) vista.MostrarUltimaBaza(false);
    };
    on_mouse_move = [this](int x, int y) { entrada.EvMouseMove(x, y); };
}

TZanfaroWindow::~TZanfaroWindow() = default;

// The settings and options are read before the title timer is armed. Without a data folder the
// options keep their defaults.
void TZanfaroWindow::SetupWindow() {
    LeerAjustes();
    if (!entorno.carpetaDatos.empty()) opcionesMesa = OpcionesMesa::Leer(entorno.carpetaDatos);
    ArmarTimer(zanfaro::kTimerPresentacion, TPresentacion::kIntervaloInicial);
}

// Only the sound flags and the plug-in flag are taken from the settings file;
// a missing or short file leaves the defaults.
void TZanfaroWindow::LeerAjustes() {
    LecturaDatos l = LeerDatos(entorno.Datos(), CampoDatos::Flags);
    if (l.estado != EstadoDatos::Correcto) return;
    PJuego->SonidoCartas = l.datos.flags[kFlagCartas] ? 1 : 0;
    PJuego->SonidoPeticion = l.datos.flags[kFlagPeticion] ? 1 : 0;
    PJuego->SonidoBaza = l.datos.flags[kFlagBaza] ? 1 : 0;
    PJuego->SonidoResto = l.datos.flags[kFlagResto] ? 1 : 0;
    sesion.BrivoVoice = l.datos.flags[kFlagPlugIn] ? 1 : 0;
}

// Options that cannot be kept still hold until the window closes; the player is told, or the
// next game would start with them back as they were without a word.
void TZanfaroWindow::OpcionesMesaCambiadas() {
    // With an empty folder name nothing is written and no warning appears. Otherwise the folder is
    // prepared first, and Guardar runs only if that succeeded.
    const std::string& carpeta = entorno.carpetaDatos;
    if (!carpeta.empty() && !(PrepararCarpetaDatos(carpeta) && opcionesMesa.Guardar(carpeta)))
        preguntas.Mensaje("No se han podido guardar las opciones en " + carpeta +
                              " (¿carpeta sin permiso de escritura o disco lleno?): valen hasta "
                              "que cierres la mesa.",
                          "AVISO", false);
    if (PJuego->fase == zanfaro::kFaseTiroPropio) vista.RepintarMano();
    if (PJuego->fase >= zanfaro::kFaseRepartidor) {
        vista.DibujarTodaPantalla();
        vista.CopiarAVentana();
    }
}

// Starts a timer or restarts it with a new interval. The running one is killed first, or it would
// go on firing under an id that `timers` no longer holds. Numbers outside the table are ignored.
void TZanfaroWindow::ArmarTimer(int id, int ms) {
    const int k = id - kPrimerTimer;
    if (k < 0 || k >= kNumTimers) return;
    if (timers[k]) killTimer(timers[k]);
    timers[k] = startTimer(ms);
}

void TZanfaroWindow::PararTimer(int id) {
    const int k = id - kPrimerTimer;
    if (k < 0 || k >= kNumTimers || !timers[k]) return;
    killTimer(timers[k]);
    // 0 marks an idle slot, which is what TimerActivo and the guard above test for.
    timers[k] = 0;
}

bool TZanfaroWindow::TimerActivo(int id) const {
    const int k = id - kPrimerTimer;
    return k >= 0 && k < kNumTimers && timers[k] != 0;
}

// Translates the toolkit's timer id back to the program's own number by finding the slot that
// holds it.
void TZanfaroWindow::timerEvent(QTimerEvent* e) {
    for (int k = 0; k < kNumTimers; ++k)
        if (timers[k] == e->timerId()) EvTimer(kPrimerTimer + k);
}

void TZanfaroWindow::EvTimer(int id) {
    switch (id) {
        case zanfaro::kTimerPresentacion: {
            bool falta = false;
            const int nuevo = vista.CambiarPresentacion(falta);
            if (falta) sesion.FaltaFichero();
            // A result of 0 keeps the present interval. The timer is armed again only if it is
            // still running, because the step or the missing-file path may have stopped it and
            // this would revive it.
            if (nuevo > 0 && TimerActivo(zanfaro::kTimerPresentacion))
                ArmarTimer(zanfaro::kTimerPresentacion, nuevo);
            break;
        }
        case zanfaro::kTimerConectando:
            vista.AnimarConectando();
            break;
        case zanfaro::kTimerContinuar:
            // This timer fires once. It is stopped before the call, not after, so that a timer
            // armed again inside Continuar is not killed on return; kTimerSeguir keeps the same
            // order.
            PararTimer(zanfaro::kTimerContinuar);
            flujo.Continuar();
            break;
        case zanfaro::kTimerReloj:
            vista.GirarReloj();
            break;
        case zanfaro::kTimerSeguir:
            PararTimer(zanfaro::kTimerSeguir);
            flujo.ClickSeguir();
            break;
    }
}

void TZanfaroWindow::keyPressEvent(QKeyEvent* e) {
    entrada.TeclaPulsada(*e);
}

void TZanfaroWindow::keyReleaseEvent(QKeyEvent* e) {
    entrada.TeclaSoltada(*e);
}

// The session is closed only once DejarPartida has agreed; a refusal leaves the window open and
// the session untouched.
void TZanfaroWindow::closeEvent(QCloseEvent* e) {
    if (!DejarPartida()) {
        e->ignore();
        return;
    }
    e->accept();
    sesion.Cerrar();
}

void TZanfaroWindow::Copiar(const zanfaro::platform::Surface& s) {
    CopyFrom(s);
}

void TZanfaroWindow::Copiar(const zanfaro::platform::Surface& s, const QRect& zona) {
    CopyFrom(s, zona);
}

void TZanfaroWindow::Actualizar() {
    update();
}

// Unlike Actualizar, which only queues a paint that may be merged with others, this paints before
// it returns.
void TZanfaroWindow::Repintar() {
    repaint();
}

void TZanfaroWindow::Superponer(std::vector<zanfaro::platform::OverlayPiece> piezas) {
    SetOverlay(std::move(piezas));
}

// The taskbar or dock hint is asked for only while the player is in another window.
void TZanfaroWindow::Alertar() {
    if (!window()->isActiveWindow()) QApplication::alert(window());
}

// Without a data folder there is no coach and the command does nothing. When Mostrar returns
// false, a line tells the player that the analysis comes at the end of the game.
void TZanfaroWindow::Analisis() {
    const TJuego& j = *PJuego;
    if (!entrenador) return;
    if (!entrenador->Entrenador().Mostrar()) {
        vista.Linea("El analisis se vera al acabar la partida.",
                    zanfaro::ayudas::ColorTextoAsiento(j.quenumerosoy));
        vista.RefrescarStatus();
    }
}

// Answers only during the player's own throw, and only with a card hint. The suggested card is
// turned into its slot in the hand; a negative slot ends the command with nothing marked or
// written.
void TZanfaroWindow::Pista() {
    TJuego& j = *PJuego;
    const int yo = j.quenumerosoy;
    if (!entrenador || j.fase != zanfaro::kFaseTiroPropio || yo < 0) return;
    const auto pista = entrenador->Pista(j);
    if (!pista || pista->tipo != analisis::TipoDecision::Carta) return;
    const int hueco = niveles::HuecoDe(*j.PJugador[yo], pista->respuesta);
    if (hueco < 0) return;
    // The slot is set before the hand is repainted, so that this repaint can already show it.
    vista.resalte = hueco;
    vista.RepintarMano();
    vista.Linea("Pista: " + analisis::NombreCarta(pista->respuesta),
                zanfaro::ayudas::ColorTextoAsiento(yo));
    vista.RefrescarStatus();
}

// The counterpart of Pista for decisions other than a card: returns the coach's answer as a
// number, or -1 when there is no coach, no hint, or the hint is a card.
int TZanfaroWindow::PistaEleccion() const {
    if (!entrenador) return -1;
    const auto pista = entrenador->Pista(*PJuego);
    if (!pista || pista->tipo == analisis::TipoDecision::Carta) return -1;
    return pista->respuesta;
}
