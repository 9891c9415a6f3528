#include "client/entrenador.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include "analisis/desde_historial.h"
#include "client/ui/analisisdialog.h"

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
    }
    Refrescar();
    dialogo->show();
    return true;
}

void TEntrenador::Refrescar() {
    if (dialogo) dialogo->Poner(juzgadas, Pendientes());
}

std::optional<analisis::Momento> TEntrenador::Pista(
    const zanfaro::historial::ManoRegistrada& enCurso, int yo) const {
    if (enRed) return std::nullopt;
    return analisis::Pista(analisis::VistaDeMano(enCurso), yo);
}
