#include "client/entrenador.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "analisis/desde_historial.h"
#include "client/diario_historial.h"
#include "client/ui/analisisdialog.h"
#include "client/ui/opciones_mesa.h"

TEntrenador::TEntrenador(QWidget* v, bool red) : ventana(v), enRed(red) {
    QObject::connect(&trabajo, &QFutureWatcher<analisis::AnalisisMano>::finished, &trabajo,
                     [this] { Terminada(); });
}

TEntrenador::~TEntrenador() {
    cola.clear();
    trabajo.waitForFinished();
}

void TEntrenador::ManoAcabada(const zanfaro::historial::ManoRegistrada& mano, int yo,
                              bool mostrar) {
    cola.emplace_back(analisis::VistaDeMano(mano), yo);
    mostrarAlAcabar = mostrar && !enRed;
    Siguiente();
    Refrescar();
}

void TEntrenador::PartidaAcabada(bool mostrar) {
    acabada = true;
    mostrarAlAcabar = mostrar;
    if (mostrar && Pendientes() == 0) Mostrar();
    Refrescar();
}

int TEntrenador::Pendientes() const {
    return static_cast<int>(cola.size()) + (ocupado ? 1 : 0);
}

// One deal at a time: the work of a deal is a fraction of a second, and the player's deals
// come one after another.
void TEntrenador::Siguiente() {
    if (ocupado || cola.empty()) return;
    ocupado = true;
    auto [mano, yo] = std::move(cola.front());
    cola.pop_front();
    trabajo.setFuture(QtConcurrent::run(
        [mano = std::move(mano), yo = yo] { return analisis::AnalizarMano(mano, yo); }));
}

void TEntrenador::Terminada() {
    ocupado = false;
    juzgadas.push_back(trabajo.result());
    Siguiente();
    if (mostrarAlAcabar && Disponible() && Pendientes() == 0) Mostrar();
    Refrescar();
}

void TEntrenador::Esperar() {
    while (Pendientes() > 0) {
        trabajo.waitForFinished();
        QCoreApplication::processEvents();
    }
}

bool TEntrenador::Mostrar() {
    if (!Disponible()) return false;
    if (!dialogo) {
        dialogo = new TAnalisisDialog(ventana);
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        // The table keeps the keyboard: the player plays on while it is open.
        dialogo->setAttribute(Qt::WA_ShowWithoutActivating);
        Colocar(*dialogo);
    }
    Refrescar();
    dialogo->show();
    return true;
}

// Beside the table, where it hides no card: in the largest of the screen's strips right of,
// left of, below or above the table, made smaller to fit it when it must (down to a size that
// still reads); with no such strip, where the toolkit puts it.
void TEntrenador::Colocar(QWidget& d) const {
    constexpr int kSeparacion = 8;
    constexpr int kMarco = 32;  // the window manager's title bar and borders, about
    const QSize minimo(320, 200);
    if (!ventana || !ventana->screen()) return;
    const QRect mesa = ventana->window()->frameGeometry();
    const QRect p = ventana->screen()->availableGeometry();
    const QRect franjas[] = {
        QRect(QPoint(mesa.right() + kSeparacion, p.top()), p.bottomRight()),
        QRect(p.topLeft(), QPoint(mesa.left() - kSeparacion, p.bottom())),
        QRect(QPoint(p.left(), mesa.bottom() + kSeparacion), p.bottomRight()),
        QRect(p.topLeft(), QPoint(p.right(), mesa.top() - kSeparacion)),
    };
    const QSize quiere = d.size();
    int mejor = -1;
    QSize cabe;
    for (int i = 0; i < 4; ++i) {
        const QSize t = quiere.boundedTo(franjas[i].size() - QSize(kMarco, kMarco));
        if (t.width() < minimo.width() || t.height() < minimo.height()) continue;
        if (mejor < 0 || t.width() * t.height() > cabe.width() * cabe.height()) {
            mejor = i;
            cabe = t;
        }
    }
    if (mejor < 0) return;
    const QRect& f = franjas[mejor];
    d.resize(cabe);
    // Next to the table: level with its top beside it, level with its left above or below it.
    const int x = mejor == 0   ? f.left()
                  : mejor == 1 ? f.right() - cabe.width() - kMarco
                               : std::clamp(mesa.left(), f.left(), f.right() - cabe.width());
    const int y = mejor == 2   ? f.top()
                  : mejor == 3 ? f.bottom() - cabe.height() - kMarco
                               : std::clamp(mesa.top(), f.top(), f.bottom() - cabe.height());
    d.move(x, y);
}

void TEntrenador::Refrescar() {
    if (dialogo) dialogo->Poner(juzgadas, Pendientes());
}

std::optional<analisis::Momento> TEntrenador::Pista(
    const zanfaro::historial::ManoRegistrada& enCurso, int yo) const {
    if (enRed) return std::nullopt;
    return analisis::Pista(analisis::VistaDeMano(enCurso), yo);
}

TEntrenadorMesa::TEntrenadorMesa(QWidget* ventana, bool enRed, TDiarioHistorial& d,
                                 const OpcionesMesa& o)
    : entrenador(ventana, enRed), diario(d), opciones(o) {}

void TEntrenadorMesa::Copiar() {
    const auto* e = diario.Escritor();
    const zanfaro::historial::ManoRegistrada* m = e ? e->ManoEnCurso() : nullptr;
    if (m) ultima = *m;
}

void TEntrenadorMesa::Carta(const TJuego&, int, const TCarta&) {
    Copiar();
}

void TEntrenadorMesa::Baza(const TJuego&, int) {
    Copiar();
}

void TEntrenadorMesa::ManoAcabada(const TJuego& j) {
    if (ultima && ultima->numero == j.num_partida && j.quenumerosoy >= 0)
        entrenador.ManoAcabada(*ultima, j.quenumerosoy, opciones.analisisTrasMano);
    ultima.reset();
}

void TEntrenadorMesa::PartidaAcabada(const TJuego&) {
    entrenador.PartidaAcabada(opciones.analisisTrasMano);
}

std::optional<analisis::Momento> TEntrenadorMesa::Pista(const TJuego& j) const {
    const auto* e = diario.Escritor();
    const zanfaro::historial::ManoRegistrada* m = e ? e->ManoEnCurso() : nullptr;
    if (!m || m->numero != j.num_partida || j.quenumerosoy < 0) return std::nullopt;
    return entrenador.Pista(*m, j.quenumerosoy);
}
