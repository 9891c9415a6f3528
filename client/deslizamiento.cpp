#include "client/deslizamiento.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "client/ui/opciones_mesa.h"

namespace {

// One frame per refresh of the screen; 60 Hz where it cannot be told.
int IntervaloDePantalla() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double hz = s && s->refreshRate() > 1 ? s->refreshRate() : 60.0;
    return std::clamp(int(std::lround(1000.0 / hz)), 4, 50);
}

// Fast at first, settling into place.
double Suavizar(double u) {
    const double r = 1 - u;
    return 1 - r * r * r;
}

}  // namespace

int MsDeslizamiento(int movimiento) {
    switch (movimiento) {
        case kMovimientoNormal:
            return kMsDeslizNormal;
        case kMovimientoRapido:
            return kMsDeslizRapido;
        default:
            return 0;
    }
}

TDeslizamiento::TDeslizamiento(Mostrador mostrar) : mostrar_(std::move(mostrar)) {
    desdeInicio_.start();
    reloj = [this] { return desdeInicio_.elapsed(); };
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Paso(); });
}

void TDeslizamiento::Empezar(int ms, std::vector<zanfaro::platform::OverlayPiece> fijas,
                             std::vector<PiezaMovil> moviles) {
    Cortar();
    if (ms <= 0 || moviles.empty()) return;
    ms_ = ms;
    fijas_ = std::move(fijas);
    moviles_ = std::move(moviles);
    // The clock starts at the first frame the event loop shows: a sound the step plays
    // before it returns would otherwise eat the whole way.
    inicio_ = -1;
    timer_.start(IntervaloDePantalla());
    Mostrar(0);
}

void TDeslizamiento::Cortar() {
    if (!Activo()) return;
    timer_.stop();
    ms_ = 0;
    fijas_.clear();
    moviles_.clear();
    mostrar_({});
}

void TDeslizamiento::Paso() {
    if (!Activo()) return;
    if (inicio_ < 0) inicio_ = reloj();
    const double t = double(reloj() - inicio_) / ms_;
    if (t >= 1) return Cortar();
    Mostrar(t);
}

void TDeslizamiento::Mostrar(double t) {
    std::vector<zanfaro::platform::OverlayPiece> cuadro = fijas_;
    for (const PiezaMovil& p : moviles_) {
        const double largo = std::max(1e-6, p.acaba - p.empieza);
        const double u = Suavizar(std::clamp((t - p.empieza) / largo, 0.0, 1.0));
        cuadro.push_back({p.imagen, p.desde + (p.hasta - p.desde) * u});
    }
    mostrar_(std::move(cuadro));
}
