/*
 * Replays a recorded game in a window with the client's table, a strip with the other hands, and
 * buttons, keys and clicks to move about. A move changes recorrido_, and Mostrar then rebuilds
 * juego_ for that step with MontarPaso, writes the events in the chat box, draws the table through
 * vista_ and the strip through PintarTira, and writes the trace. Nothing is carried from one
 * step's drawing to the next, so steps can be taken in any order. JugarDesdeAqui leaves the replay
 * as it is and starts a separate game from the step on show.
 */
#include "viewer/ventana_repeticion.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "engine/niveles/nivel.h"
#include "historial/reproduccion.h"
#include "platform/game_folder.h"
#include "platform/process.h"
#include "viewer/desde_aqui.h"

using zanfaro::platform::FontSpec;
using zanfaro::platform::Rgb;
using zanfaro::platform::TextStyle;
namespace visor = zanfaro::visor;

namespace {

constexpr int kAnchoTira = 640;
// Tall enough for two rows of hands: the second starts at y 94 and its cards end at 135.
constexpr int kAltoTira = 150;
// The other hands beside the table: small copies of the same card pictures.
constexpr int kCartaW = 26, kCartaH = 41, kPasoCarta = 28;
const FontSpec kLetra{"Arial", 13, 0, zanfaro::platform::kWeightNormal};
const FontSpec kNegrita{"Arial", 13, 0, zanfaro::platform::kWeightBold};
constexpr Rgb kFondoTira{0, 128, 0};
constexpr Rgb kTextoTira{255, 255, 255};

TEntornoCliente EntornoVisor(const std::filesystem::path& carpetaJuego) {
    TEntornoCliente e;
    // An empty folder argument means the installed game folder.
    e.carpeta = (carpetaJuego.empty() ? zanfaro::platform::GameFolder() : carpetaJuego).string();
    return e;  // no sound: a replay is looked at, not heard
}

QPushButton* Boton(QWidget* padre, QHBoxLayout* fila, const char* texto, const char* ayuda) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setToolTip(QString::fromUtf8(ayuda));
    b->setFocusPolicy(Qt::NoFocus);  // the keys stay with the window
    fila->addWidget(b);
    return b;
}

}  // namespace

// The record is moved into partida_, which the window then keeps for its whole life. vista_ draws
// from juego_ and gets the window itself as its target, which is what the Copiar, Actualizar and
// Repintar members at the end serve.
TVentanaRepeticion::TVentanaRepeticion(zanfaro::historial::PartidaRegistrada partida,
                                       std::filesystem::path fichero,
                                       std::filesystem::path carpetaDatos, const std::string& aviso,
                                       QWidget* parent, const std::filesystem::path& carpetaJuego)
    : QWidget(parent, Qt::Window),
      partida_(std::move(partida)),
      fichero_(std::move(fichero)),
      carpetaDatos_(std::move(carpetaDatos)),
      juego_(GeneradorFijo(0)),
      entorno_(EntornoVisor(carpetaJuego)),
      vista_(juego_, entorno_, opciones_, sesion_, *this),
      tiraDC_(kAnchoTira, kAltoTira) {
    setWindowTitle(QString::fromUtf8("Repetición de la partida"));
    // The window frees itself on closing, so it must be created with new and not deleted by
    // whoever opened it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 4);
    caja->setSpacing(2);
    CrearMesa(caja);
    CrearTira(caja);
    aviso_ = new QLabel(QString::fromUtf8(aviso), this);
    // The notice takes up no room when there is nothing to tell about the file.
    aviso_->setVisible(!aviso.empty());
    aviso_->setWordWrap(true);
    caja->addWidget(aviso_);
    auto* fila = new QHBoxLayout;
    caja->addLayout(fila);
    CrearBotones(fila);
    fila->addStretch();
    CrearJugar(fila);
    setFocusPolicy(Qt::StrongFocus);
    // Comes last because showing a step needs the table and the strip already built.
    Mostrar();
}

void TVentanaRepeticion::CrearMesa(QVBoxLayout* caja) {
    mesa_ = new zanfaro::platform::WindowSurface(this);
    mesa_->FollowScale(vista_.memDC);
    mesa_->SetMarginColor(ColorPlataforma(zanfaro::kFieltro));
    mesa_->setMinimumSize(zanfaro::platform::Surface::kTableWidth,
                          zanfaro::platform::Surface::kTableHeight);
    // Repainting copies the finished picture from memory, so uncovering or resizing the window
    // does not rebuild the step.
    mesa_->SetPaintHandler([this] { mesa_->CopyFrom(vista_.memDC); });
    // A click on the table goes on; the right button goes back.
    mesa_->on_mouse_down = [this](int, int, Qt::MouseButton b) {
        // Buttons other than the right one go forward, the middle one included.
        Mover(b == Qt::RightButton ? &visor::Recorrido::Atras : &visor::Recorrido::Adelante);
    };
    // The stretch of 1 here against 0 for the strip gives the table the extra height when the
    // window grows.
    caja->addWidget(mesa_, 1);
}

void TVentanaRepeticion::CrearTira(QVBoxLayout* caja) {
    tira_ = new zanfaro::platform::WindowSurface(this, kAnchoTira, kAltoTira);
    tira_->FollowScale(tiraDC_);
    tira_->SetPaintHandler([this] { tira_->CopyFrom(tiraDC_); });
    tira_->SetMarginColor(kFondoTira);
    tira_->setMinimumSize(kAnchoTira, kAltoTira);
    caja->addWidget(tira_, 0);
}

void TVentanaRepeticion::CrearBotones(QHBoxLayout* fila) {
    using R = visor::Recorrido;
    // Inicio and Final return nothing and so cannot go through Mover. They always redraw, even if
    // the position was already there.
    connect(Boton(this, fila, "|◀", "Primera mano (Inicio)"), &QPushButton::clicked, this, [this] {
        recorrido_.Inicio();
        Mostrar();
    });
    connect(Boton(this, fila, "◀ Mano", "Mano anterior (Re Pág, ↑)"), &QPushButton::clicked, this,
            [this] { Mover(&R::ManoAnterior); });
    connect(Boton(this, fila, "◀ Baza", "Baza anterior (←)"), &QPushButton::clicked, this,
            [this] { Mover(&R::Atras); });
    connect(Boton(this, fila, "Baza ▶", "Baza siguiente (→, espacio)"), &QPushButton::clicked, this,
            [this] { Mover(&R::Adelante); });
    connect(Boton(this, fila, "Mano ▶", "Mano siguiente (Av Pág, ↓)"), &QPushButton::clicked, this,
            [this] { Mover(&R::ManoSiguiente); });
    connect(Boton(this, fila, "▶|", "Última baza (Fin)"), &QPushButton::clicked, this, [this] {
        recorrido_.Final();
        Mostrar();
    });
}

// The level of the new game and the button that starts it from the step on show.
void TVentanaRepeticion::CrearJugar(QHBoxLayout* fila) {
    nivel_ = new QComboBox(this);
    nivel_->addItems({QString::fromUtf8("Básico"), "Medio", "Fuerte"});
    // \"medio\", an empty level and any unknown name all choose the middle entry. JugarDesdeAqui
    // relies on the same order: 0 basic, 1 medium, 2 strong.
    nivel_->setCurrentIndex(partida_.nivel == "basico" ? 0 : partida_.nivel == "fuerte" ? 2 : 1);
    nivel_->setFocusPolicy(Qt::NoFocus);
    nivel_->setToolTip(QString::fromUtf8("Nivel del ordenador en la partida nueva"));
    fila->addWidget(nivel_);
    jugar_ = Boton(this, fila, "Jugar desde aquí", "Empieza una partida en esta baza (J)");
    // A networked game cannot be continued from here. The J key checks this same enabled state, so
    // the rule is set in one place.
    jugar_->setEnabled(!partida_.en_red);
    connect(jugar_, &QPushButton::clicked, this, &TVentanaRepeticion::JugarDesdeAqui);
}

void TVentanaRepeticion::Mover(bool (visor::Recorrido::*paso)()) {
    // At either end of the record the step returns false, and nothing is redrawn or traced.
    if ((recorrido_.*paso)()) Mostrar();
}

// The buttons and the level box refuse the focus, so the arrows and the space bar arrive here
// instead of working a button.
void TVentanaRepeticion::keyPressEvent(QKeyEvent* e) {
    using R = visor::Recorrido;
    switch (e->key()) {
        case Qt::Key_Right:
        case Qt::Key_Space:
            return Mover(&R::Adelante);
        case Qt::Key_Left:
        case Qt::Key_Backspace:
            return Mover(&R::Atras);
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            return Mover(&R::ManoSiguiente);
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            return Mover(&R::ManoAnterior);
        case Qt::Key_Home:
            recorrido_.Inicio();
            return Mostrar();
        case Qt::Key_End:
            recorrido_.Final();
            return Mostrar();
        case Qt::Key_J:
            if (jugar_->isEnabled()) JugarDesdeAqui();
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            // Unhandled keys go to the base class, which lets them pass on to the parent.
            QWidget::keyPressEvent(e);
    }
}

void TVentanaRepeticion::Mostrar() {
    // A new chat box for each step, or the lines of earlier steps would pile up when moving back
    // and forth.
    juego_.CuadroStatus = std::make_unique<CuadroChat>(8);
    // With no deals there is no position to lay out, so just the backdrop and the strip's message
    // are drawn.
    if (recorrido_.Vacio()) {
        vista_.Dibujar("bmp4\\pantalla.bmp", 0, 0, 640, 480);
        vista_.CopiarAVentana();
        PintarTira({});
        return;
    }
    // Must come before everything below: the flags, the events, the drawing and the strip all read
    // the state it leaves in juego_.
    const visor::VistaPaso v = visor::MontarPaso(partida_, recorrido_.Posicion(), juego_);
    vista_.sellosVisibles = v.bien && v.ultima;
    // A negative suit means that no trump card is set.
    vista_.dibujo.yapinta = juego_.CartaPinta.palo >= 0;
    vista_.dibujo.yatipopartida = 1;
    // The lines are added before the screen is drawn so that they appear in the same picture. A
    // step that breaks the rules gets none; the strip gives the reason instead.
    if (v.bien) Sucesos(v);
    vista_.DibujarTodaPantalla();
    // Drawn over the finished table, so it has to follow the full drawing and precede the copy to
    // the window. The last trick has the seals instead of this mark.
    if (v.bien && v.ganador >= 0 && !v.ultima) vista_.MarcarGanador(v.ganador);
    vista_.CopiarAVentana();
    PintarTira(v);
    const auto& pos = recorrido_.Posicion();
    const auto& m = partida_.manos[pos.mano];
    char titulo[160];
    // The first number is the deal's own number from the record, not its index. The second is the
    // length of the planned format, so an unfinished game can read as deal 5 of 20.
    std::snprintf(
        titulo, sizeof titulo, "Repetición: mano %d de %zu, %s", m.numero, partida_.formato.size(),
        pos.baza == 0
            ? "reparto y pujas"
            : ("baza " + std::to_string(pos.baza) + " de " + std::to_string(recorrido_.Bazas()))
                  .c_str());
    setWindowTitle(QString::fromUtf8(titulo));
    Trazar();
}

// The game events of the step in the chat box, as the client writes them.
void TVentanaRepeticion::Sucesos(const visor::VistaPaso& v) {
    const auto& m = partida_.manos[recorrido_.Posicion().mano];
    auto linea = [&](int s, const std::string& t) {
        vista_.Linea(t, zanfaro::ayudas::ColorTextoAsiento(s));
    };
    // Before play the events are the bids, in the order in which they were recorded.
    if (recorrido_.Posicion().baza == 0) {
        for (const auto& b : m.pujas)
            linea(b.asiento,
                  zanfaro::ayudas::LineaPuja(juego_.PJugador[b.asiento]->nombre, b.pedidas));
        return;
    }
    if (v.ganador >= 0)
        linea(v.ganador, zanfaro::ayudas::LineaBaza(juego_.PJugador[v.ganador]->nombre));
    // Points are told only after the deal's last trick, following the line for its winner.
    if (!v.ultima) return;
    // The record stores totals, so the deal's points are the difference: 40 before and 55 after
    // gives 15. Both the gain and the new total go into the line.
    const auto antes = zanfaro::historial::PuntosAntes(partida_, recorrido_.Posicion().mano);
    for (int s = 0; s < NumAsientos; ++s)
        linea(s, zanfaro::ayudas::LineaPuntos(juego_.PJugador[s]->nombre, m.puntos[s] - antes[s],
                                              m.puntos[s]));
}

// Below the table: the bids and tricks, the totals and the other seats' hands.
void TVentanaRepeticion::PintarTira(const visor::VistaPaso& v) {
    tiraDC_.FillRect(0, 0, kAnchoTira, kAltoTira, kFondoTira);
    const TextStyle blanco{kTextoTira, std::nullopt};
    // Mostrar calls this for an empty record too. Returning here keeps the code below from
    // indexing a deal that does not exist.
    if (recorrido_.Vacio()) {
        tiraDC_.DrawText(8, 6, "Este registro no tiene ninguna mano entera.", kNegrita, blanco);
        tira_->CopyFrom(tiraDC_);
        return;
    }
    if (!v.bien)
        tiraDC_.DrawText(8, 4, "La mano no sigue las reglas: " + v.motivo, kNegrita, blanco);
    std::string totales = "Totales:";
    for (int s = 0; s < NumAsientos; ++s) {
        const TJugador& t = *juego_.PJugador[s];
        // score is indexed by deal number. The current deal's entry is filled when its last trick
        // is scored, so until then the totals are those of the deal before.
        const int total = v.ultima ? t.score[juego_.num_partida] : t.score[juego_.num_partida - 1];
        totales += std::string("  ") + t.nombre + " " + std::to_string(total);
    }
    // Moves down 16 pixels when the message about the rules takes the first line.
    tiraDC_.DrawText(8, 4 + (v.bien ? 0 : 16), totales, kLetra, blanco);
    const auto& m = partida_.manos[recorrido_.Posicion().mano];
    int fila = 0;
    for (int s = 0; s < NumAsientos; ++s) {
        // The player's own seat is left out, which leaves four hands for the two columns and two
        // rows.
        if (s == partida_.yo) continue;
        // fila counts the seats drawn, not the seat numbers, so skipping one leaves no hole. The
        // four places are (8, 40), (328, 40), (8, 94) and (328, 94).
        const int x = (fila % 2) * 320 + 8, y = 40 + (fila / 2) * 54;
        ++fila;
        const TJugador& t = *juego_.PJugador[s];
        tiraDC_.DrawText(x, y, t.nombre, kNegrita, blanco);
        char cuenta[48];
        // Negative counts are shown as 0.
        std::snprintf(cuenta, sizeof cuenta, "pide %d, lleva %d", std::max(t.pedidas, 0),
                      std::max(t.hechas, 0));
        tiraDC_.DrawText(x, y + 18, cuenta, kLetra, blanco);
        // In some records not all hands were seen. The bid and the tricks are still shown, but no
        // cards.
        if (!m.conocida[s]) {
            tiraDC_.DrawText(x + 100, y + 12, "(mano no vista)", kLetra, blanco);
            continue;
        }
        int k = 0;
        for (const TCarta& carta : t.carta) {
            // Empty slots are passed over without advancing k, so the cards left close up: the
            // third one drawn is 56 pixels right of the first.
            if (!carta.hay()) continue;
            tiraDC_.DrawPictureStretch(vista_.Ruta(carta.FicheroCarta), x + 100 + k * kPasoCarta, y,
                                       kCartaW, kCartaH);
            ++k;
        }
    }
    tira_->CopyFrom(tiraDC_);
}

// ZANFARO_TRAZA_VISOR names a file that gets one line per step shown (the window tests read
// it: what a step shows is otherwise only pixels).
void TVentanaRepeticion::Trazar() const {
    const QByteArray f = qgetenv("ZANFARO_TRAZA_VISOR");
    if (f.isEmpty() || recorrido_.Vacio()) return;
    // Appending and closing at each step lets a reader find the line as soon as the step is shown.
    // If the file cannot be opened the replay goes on without a trace.
    FILE* t = std::fopen(f.constData(), "a");
    if (!t) return;
    const auto& pos = recorrido_.Posicion();
    std::fprintf(t, "mano %d baza %d totales", partida_.manos[pos.mano].numero, pos.baza);
    // Chooses between this deal's totals and those of the deal before, judging the last trick from
    // the position.
    const bool acabada = pos.baza == recorrido_.Bazas();
    for (int s = 0; s < NumAsientos; ++s)
        std::fprintf(
            t, " %d",
            juego_.PJugador[s]->score[acabada ? juego_.num_partida : juego_.num_partida - 1]);
    std::fprintf(t, "\n");
    std::fclose(t);
}

void TVentanaRepeticion::JugarDesdeAqui() {
    const auto pos = recorrido_.Posicion();
    const NivelOrdenador nivel = nivel_->currentIndex() == 0   ? NivelOrdenador::Basico
                                 : nivel_->currentIndex() == 2 ? NivelOrdenador::Fuerte
                                                               : NivelOrdenador::Medio;
    std::string motivo;
    const auto posicion = visor::PosicionDesde(partida_, pos.mano, pos.baza, nivel, &motivo);
    // The position is written only if one could be built. An empty motivo therefore means that the
    // writing failed, and the message says so.
    if (!posicion || !visor::EscribirPosicion(carpetaDatos_, *posicion)) {
        QMessageBox::warning(this, "Jugar desde aquí",
                             QString::fromUtf8(("No se puede empezar aquí: " +
                                                (motivo.empty() ? "no se pudo escribir" : motivo))
                                                   .c_str()));
        return;
    }
    // The new game is an offline game of its own, started as the launcher starts one: a
    // private table on a port of its own, which says where it listens, then a table window
    // on that port that goes straight to the game and keeps its own record.
    qputenv("ZANFARO_NIVEL", NombreNivel(nivel));
    qputenv("ZANFARO_ORIGEN",
            visor::TextoOrigen(fichero_, partida_.manos[pos.mano].numero, std::max(pos.baza, 1))
                .c_str());
    const std::string desde = (carpetaDatos_ / visor::kFicheroPosicion).string();
    // The table program is started first, because the line it prints is the port the table window
    // needs. If no line comes within 15 seconds the start counts as failed.
    const auto r = zanfaro::platform::StartProgramAndReadLine(
        "zfr4sv.exe", {"0", "--privada", "--desde", desde, "--puerto", "0", "--anunciar"},
        std::chrono::seconds(15));
    // The conditions run left to right: without a port the table window is not started, and either
    // failure ends in the one message below.
    const bool arrancada =
        r.line && !r.line->empty() &&
        zanfaro::platform::StartProgram("zfr4cl.exe", {"0", "--puerto", *r.line, "--empezar"});
    if (!arrancada)
        QMessageBox::warning(this, QString::fromUtf8("Jugar desde aquí"),
                             QString::fromUtf8("No se pudo arrancar la partida."));
}

// With a zone just that part of the table is copied; without one, the whole surface.
void TVentanaRepeticion::Copiar(const zanfaro::platform::Surface& s) {
    mesa_->CopyFrom(s);
}
void TVentanaRepeticion::Copiar(const zanfaro::platform::Surface& s, const QRect& zona) {
    mesa_->CopyFrom(s, zona);
}
// update leaves the painting to the event loop and may merge several requests, while repaint below
// paints before it returns.
void TVentanaRepeticion::Actualizar() {
    mesa_->update();
}
void TVentanaRepeticion::Repintar() {
    mesa_->repaint();
}
