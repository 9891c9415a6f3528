#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimerEvent>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "client/disposicion.h"
#include "client/zanfaro4.h"

namespace {
const QColor kAzulEspera(0, 0, 128);
constexpr const char* kTextoSalirEspera = "Para dejarlo: Archivo > Salir.";
}  // namespace
#include "base/wsa_errors.h"
#include "settings/zfr4data.h"

namespace {

constexpr int kPrimerTimer = zanfaro::kTimerPresentacion;
constexpr int kNumTimers = 4;

}  // namespace

TZanfaroWindow::TZanfaroWindow(QWidget* parent, int modo, const char* direccion, TPreguntas* p,
                               TEntornoCliente e)
    : zanfaro::platform::WindowSurface(parent),
      PJuego(std::make_unique<TJuego>()),
      cj(modo),
      preguntas(p),
      entorno(std::move(e)) {
    if (direccion) std::snprintf(ldip, sizeof ldip, "%s", direccion);
    if (!entorno.terminar) entorno.terminar = [](int code) { std::exit(code); };
    PJuego->esfin = 0;
    lienzo = std::make_unique<Lienzo>(*this);
    memDC.FillRect(0, 0, memDC.width(), memDC.height(), ColorPlataforma(zanfaro::kFieltro));
    // The table is drawn at the window's resolution; a resized window shows felt
    // around it.
    FollowScale(memDC);
    SetMarginColor(ColorPlataforma(zanfaro::kFieltro));
    SetPaintHandler([this] {
        const bool ok = Paint();
        CopyFrom(memDC);
        if (!ok) FaltaFichero();
    });
    on_mouse_down = [this](int x, int y, Qt::MouseButton b) {
        if (b == Qt::LeftButton) EvLButtonDown(x, y);
        // The right button held over the table shows the last trick.
        if (b == Qt::RightButton) MostrarUltimaBaza(true);
    };
    on_mouse_up = [this](int, int, Qt::MouseButton b) {
        if (b == Qt::RightButton) MostrarUltimaBaza(false);
    };
    on_mouse_move = [this](int x, int y) { EvMouseMove(x, y); };
}

TZanfaroWindow::~TZanfaroWindow() = default;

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
    BrivoVoice = l.datos.flags[kFlagPlugIn] ? 1 : 0;
}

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
    timers[k] = 0;
}

bool TZanfaroWindow::TimerActivo(int id) const {
    const int k = id - kPrimerTimer;
    return k >= 0 && k < kNumTimers && timers[k] != 0;
}

void TZanfaroWindow::timerEvent(QTimerEvent* e) {
    if (esperaConexion && e->timerId() == esperaConexion) {
        enlace->Cerrar();  // stops the attempt: its own answer never comes
        ConexionResuelta(zanfaro::platform::WSAETIMEDOUT);
        return;
    }
    if (esperaBienvenida && e->timerId() == esperaBienvenida) {
        killTimer(esperaBienvenida);
        esperaBienvenida = 0;
        // A slow server that keeps the connection open is waited for, with the clock
        // turning; a closed one has been told already.
        if (!enlace || enlace->Cerrado() || !enlace->Abierto()) return ServidorOut();
        Linea("El servidor tarda en contestar: esperando.", kAzulEspera);
        Linea(kTextoSalirEspera, kAzulEspera);
        RefrescarStatus();
        ArmarTimer(zanfaro::kTimerReloj, zanfaro::kMsReloj);
        return;
    }
    for (int k = 0; k < kNumTimers; ++k)
        if (timers[k] == e->timerId()) EvTimer(kPrimerTimer + k);
}

void TZanfaroWindow::EvTimer(int id) {
    switch (id) {
        case zanfaro::kTimerPresentacion: {
            const int nuevo = presentacion.CambiarPantalla(*lienzo);
            if (lienzo->Falto()) FaltaFichero();
            if (nuevo > 0 && TimerActivo(zanfaro::kTimerPresentacion))
                ArmarTimer(zanfaro::kTimerPresentacion, nuevo);
            break;
        }
        case zanfaro::kTimerConectando:
            if (dibujo.una < 0 || dibujo.una > 12) dibujo.una = 0;
            // Light letters on the felt, as on the title screen.
            EscribirResaltada(234, 230, "CONECTANDO", 10, QColor(255, 255, 255),
                              QColor(255, 255, 0), dibujo.una);
            CopiarAVentana();
            dibujo.una = (dibujo.una + 1) % 10;
            break;
        case zanfaro::kTimerContinuar:
            PararTimer(zanfaro::kTimerContinuar);
            Continuar();
            break;
        case zanfaro::kTimerReloj:
            MostrarReloj();
            CopiarReloj();
            break;
    }
}

void TZanfaroWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    // Closing the window while it connects cancels the attempt, and says so.
    if (TimerActivo(zanfaro::kTimerConectando) && !PJuego->finjuego) {
        ShutError("Cancelado por el usuario.");
        return;
    }
    PJuego->finjuego = 1;
    if (enlace) enlace->Cerrar();
    entorno.terminar(0);
}
