/*
 * Shows the statistics as a rich-text table above a painted graph. The constructor reads the
 * records, works out the figures without luck and shows them at once, then starts a second
 * calculation with luck on a worker thread. When that ends, figuras_ is replaced, conSuerte_ is
 * set and Mostrar runs again, in the window's thread. Mostrar and paintEvent both read figuras_
 * and conSuerte_, so the table and the graph change together.
 */
#include "viewer/pagina_estadisticas.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <cstdio>

#include "analisis/desde_historial.h"
#include "historial/ficheros_historial.h"
#include "historial/formato_historial.h"
#include "notebook/grafica.h"
#include "platform/gray_style.h"
#include "platform/surface.h"
#include "viewer/pintar_hoja.h"

using namespace zanfaro;

namespace {

constexpr int kAncho = 640;
constexpr int kAltoTabla = 330;
constexpr int kAltoGrafica = 350;

// One row of the table; `partidas` false for a kind of deal, which has no games of its own.
std::string Fila(const std::string& nombre, const visor::Cifras& c, bool suerte,
                 bool partidas = true) {
    // The dashes stand for games, wins and place, so that a row without games still fills its
    // three cells and the later columns stay aligned.
    char juegos[160] = "<td align=right>-</td><td align=right>-</td><td align=right>-</td>";
    if (partidas)
        std::snprintf(juegos, sizeof juegos,
                      "<td align=right>%d</td><td align=right>%d</td><td align=right>%.2f</td>",
                      c.partidas, c.ganadas, c.PuestoMedio());
    // Three states: the ellipsis while the luck is still being worked out, a signed figure such as
    // +1.5 once there is one, and a dash when no deal of the group had an expected figure.
    char frente[32] = "…";
    if (suerte && c.manosSuerte) std::snprintf(frente, sizeof frente, "%+.1f", c.SuertePorMano());
    if (suerte && !c.manosSuerte) std::snprintf(frente, sizeof frente, "-");
    char b[600];
    std::snprintf(b, sizeof b,
                  "<tr><td>%s</td>%s<td align=right>%d</td><td align=right>%.1f</td>"
                  "<td align=right>%.0f%%</td><td align=right>%s</td></tr>",
                  nombre.c_str(), juegos, c.manos, c.PuntosPorMano(), 100 * c.ParteHechas(),
                  frente);
    return b;
}

std::string NombreTipoVisible(const std::string& n) {
    if (n == "normal") return "Manos normales";
    if (n == "indios") return "Manos de indios";
    if (n == "de ocho") return "Manos de ocho";
    if (n == "subastada") return "Manos subastadas";
    // The last name is also the fallback, so a new name in NombreTipo needs its own line here.
    return "Manos subastadas dobles";
}

const char* NombreNivelVisible(const std::string& n) {
    if (n == "basico") return "Ordenador básico";
    if (n == "medio") return "Ordenador medio";
    if (n == "fuerte") return "Ordenador fuerte";
    // Takes the \"?\" group and any other level name. Two such groups would show as two rows with
    // the same label.
    return "Nivel desconocido (en red)";
}

}  // namespace

TPaginaEstadisticas::TPaginaEstadisticas(const std::filesystem::path& carpeta, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Estadísticas"));
    platform::ApplyGrayDialogStyle(this);
    setFixedSize(kAncho, kAltoTabla + kAltoGrafica);
    auto* caja = new QVBoxLayout(this);
    tabla_ = new QLabel(this);
    tabla_->setTextFormat(Qt::RichText);
    tabla_->setWordWrap(true);
    tabla_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    tabla_->setFixedHeight(kAltoTabla - 10);
    caja->addWidget(tabla_);
    caja->addStretch();
    for (const auto& f : historial::ListarHistoriales(carpeta)) {
        historial::Lectura l = historial::LeerFicheroHistorial(f);
        // A file can count as damaged and still give a game: its deals enter the figures if the
        // header was read.
        if (l.estado != historial::EstadoLectura::Bien) ++danadas_;
        if (l.cabecera) partidas_.push_back(std::move(l.partida));
    }
    // An empty Esperados makes the expected points NaN, so this pass skips the luck and is quick
    // enough to run before the window opens.
    figuras_ = visor::CalcularEstadisticas(partidas_, {});
    Mostrar();
    // The luck figure replays each deal's first bid: a few milliseconds a deal, off the
    // window's thread.
    connect(&calculo_, &QFutureWatcher<visor::Estadisticas>::finished, this, [this] {
        figuras_ = calculo_.result();
        conSuerte_ = true;
        Mostrar();
    });
    // The watcher is connected before it gets the future, so the end of a fast calculation is not
    // missed. The task owns a copy of the records and does not touch the dialog, so no lock is
    // needed.
    calculo_.setFuture(QtConcurrent::run([partidas = partidas_] {
        return visor::CalcularEstadisticas(partidas, [](const auto& p, std::size_t i) {
            return analisis::PuntosEsperadosEnMano(p, i);
        });
    }));
}

TPaginaEstadisticas::~TPaginaEstadisticas() {
    // A task started by QtConcurrent::run cannot be cancelled, so closing the page early waits
    // here for the calculation to end.
    calculo_.waitForFinished();
}

void TPaginaEstadisticas::Mostrar() {
    std::string h =
        "<b>Todas las partidas registradas</b>"
        "<table cellspacing=0 cellpadding=2 width=100%><tr><th align=left></th><th>Partidas</th>"
        "<th>Ganadas</th><th>Puesto medio</th><th>Manos</th><th>Puntos/mano</th>"
        "<th>Pujas hechas</th><th>Frente a lo esperado</th></tr>";
    h += Fila("Total", figuras_.total, conSuerte_);
    // Rows follow the map's key order, not the strength of the level: \"?\", \"basico\",
    // \"fuerte\", \"medio\".
    for (const auto& [n, c] : figuras_.porNivel) h += Fila(NombreNivelVisible(n), c, conSuerte_);
    h += "<tr><td colspan=8><i>Por clase de mano</i></td></tr>";
    for (const auto& [n, c] : figuras_.porTipo)
        h += Fila(NombreTipoVisible(n), c, conSuerte_, false);
    h += "</table><p>";
    h += conSuerte_ ? "Frente a lo esperado: por mano, los puntos que hiciste menos los que el "
                      "nivel fuerte esperaba de tus cartas al pujar (lo que pusieron la suerte y "
                      "tu juego frente al suyo)."
                    : "Calculando la suerte de cada mano…";
    if (danadas_)
        h += "<br>" + std::to_string(danadas_) +
             " registro(s) cortados o dañados: se cuentan sus manos enteras.";
    h += "<br>Gráfica: tus puntos finales en las últimas partidas (rojo) y los que el nivel "
         "fuerte esperaba de tus cartas (azul).</p>";
    tabla_->setText(QString::fromUtf8(h.c_str()));
    // The table repaints itself when its text is set; the graph is painted by the dialog and has
    // to be asked for.
    update();
}

// The results over time in the notebook's graph: one column per finished game (the last 27).
void TPaginaEstadisticas::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    platform::Surface s(kAncho, kAltoGrafica, devicePixelRatioF());
    s.FillRect(0, 0, kAncho, kAltoGrafica, platform::kDialogGray);
    const auto& ev = figuras_.evolucion;
    // With 30 finished games and room for 27, desde is 3 and the three oldest are left out.
    const std::size_t desde = ev.size() > kGraficaMaxJugadas ? ev.size() - kGraficaMaxJugadas : 0;
    int filas[5][PartidasMax] = {};
    for (std::size_t k = desde; k < ev.size(); ++k) {
        // Column 0 keeps its zero, so the first game shown goes to column 1.
        filas[0][k - desde + 1] = ev[k].puntos;
        // Until the luck is known both rows are equal, and PintarCurvas draws curve 0 last, so it
        // covers curve 1. The cast drops the fraction: 104.8 is plotted as 104.
        filas[1][k - desde + 1] = conSuerte_ ? static_cast<int>(ev[k].ajustado) : ev[k].puntos;
    }
    const int n = static_cast<int>(ev.size() - desde);
    if (n > 0) {
        // The graph takes five rows. The three spare ones repeat row 0, so they bring in no values
        // of their own, and their curves are emptied below.
        const int* f[5] = {filas[0], filas[1], filas[0], filas[0], filas[0]};
        GeometriaGrafica g = CalcularGrafica(f, n);
        for (int j = 2; j < 5; ++j) g.curvas[j].clear();  // two curves only
        PintarEjes(s, g);
        PintarCurvas(s, g);
    } else {
        s.DrawText(74, 150, "Aún no hay ninguna partida acabada en los registros.",
                   {"MS Sans Serif", 13, 0, platform::kWeightNormal},
                   {platform::kBlack, std::nullopt});
    }
    QPainter p(this);
    // Placed at kAltoTabla, the graph fills the part of the fixed window below the table.
    p.drawImage(0, kAltoTabla, s.image());
}
