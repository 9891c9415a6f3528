// The table aids of the window: keyboard play, the cue of the own turn with the marks on the
// playable cards, the last trick on demand and the game events in the chat box.

#include "client/ayudas_mesa.h"

#include <QApplication>
#include <QKeyEvent>

#include "client/disposicion.h"
#include "client/zanfaro4.h"
#include "settings/carpeta_datos.h"

using namespace zanfaro::ayudas;

namespace {

using zanfaro::kBlanco;
using zanfaro::kFieltro;
using zanfaro::kNegro;
using zanfaro::RectHueco;
// Has to hold the caption's 14-high lettering, which is written one pixel below the top of the
// strip.
constexpr int kAltoTituloBaza = 18;

}  // namespace

// Puts the pixels kept in `anterior` back on the canvas, 20 left of and 30 above the stored
// pointer position, and clears the flags so that a second call does nothing. Code that repaints or
// copies memDC calls it first; otherwise old pixels could be put back later over newer ones.
void TZanfaroWindow::QuitarLupa() {
    if (puntero.estaono != 1) return;
    memDC.DrawImage(anterior, puntero.posx - 20, puntero.posy - 30, anterior.width(),
                    anterior.height());
    puntero.estaono = puntero.estaba = puntero.cualantes = 0;
}

// Draws the cards first and the marks after them, because both use the same slot rectangles and a
// card would cover its own frame.
void TZanfaroWindow::RepintarMano() {
    const TJuego& j = *PJuego;
    const int yo = j.quenumerosoy;
    if (yo < 0 || yo >= NumAsientos) return;
    QuitarLupa();
    for (int h = 0; h < HuecosMano; ++h) {
        const TCarta& c = j.PJugador[yo]->carta[h];
        // A numero of -1 means that the slot holds no card; its pixels are left as they are.
        if (c.numero == -1) continue;
        const zanfaro::Rect r = RectHueco(h);
        DibujarStretch(c.FicheroCarta, r.x, r.y, r.w, r.h);
    }
    MarcarJugables();
    CopiarAVentana();
}

// The highlight must be set before RepintarMano, since MarcarJugables reads it there. That
// function also draws nothing unless the phase is already kFaseTiroPropio. With no playable card
// the highlight becomes -1, which JugarResaltada refuses.
void TZanfaroWindow::EmpiezaMiTurno() {
    const std::vector<int> jugables = HuecosJugables();
    resalte = jugables.empty() ? -1 : jugables.front();
    AvisarTurno(kTeTocaJugar);
    RepintarMano();
}

void TZanfaroWindow::AvisarTurno(const char* texto) {
    if (!opcionesMesa.avisoTurno) return;
    const int yo = PJuego->quenumerosoy;
    Linea(texto, ColorTextoAsiento(yo));
    RefrescarStatus();
    // Asks the desktop for attention only when the player is looking at another window.
    if (!window()->isActiveWindow()) QApplication::alert(window());
    Sonar("wav4\\tocks.wav", 1, 110);
}

// Steps through the playable slots and wraps at both ends. With slots {1, 4, 6} and the highlight
// on 6, a step of 1 gives (2 + 1) % 3 = 0, so slot 1; from slot 1 a step of -1 gives index 2, so
// slot 6.
void TZanfaroWindow::MoverResalte(int paso) {
    const std::vector<int> jugables = HuecosJugables();
    if (jugables.empty()) return;
    int i = 0;
    while (i < int(jugables.size()) && jugables[i] != resalte) ++i;
    // The highlight is not among the playable slots, for example -1. These start values make a
    // step right land on the first slot and a step left on the last.
    if (i == int(jugables.size())) i = paso > 0 ? -1 : 0;
    const int n = int(jugables.size());
    // In C++ the remainder of a negative number is negative, hence the added n and the second
    // remainder.
    resalte = jugables[((i + paso) % n + n) % n];
    RepintarMano();
}

// Plays through YoTiroCarta by handing it the centre of the highlighted slot. If the phase is
// still kFaseTiroPropio afterwards, the highlight stays so that the player can choose again.
void TZanfaroWindow::JugarResaltada() {
    if (resalte < 0) return;
    const zanfaro::Rect r = RectHueco(resalte);
    YoTiroCarta(r.x + r.w / 2, r.y + r.h / 2);
    if (PJuego->fase != zanfaro::kFaseTiroPropio) resalte = -1;
}

// Returns true when the key was used up here. The arrow keys are handled before the chat test, so
// they work even while a line is being typed.
bool TZanfaroWindow::TeclaDeMesa(int tecla) {
    TJuego& j = *PJuego;
    switch (tecla) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (j.fase != zanfaro::kFaseTiroPropio) return false;
            MoverResalte(tecla == Qt::Key_Right ? 1 : -1);
            return true;
        case Qt::Key_Up:
            // A held key repeats this call; MostrarUltimaBaza ignores it while the trick is
            // already shown.
            MostrarUltimaBaza(true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            break;
        default:
            return false;
    }
    // Once a character is typed, Return and Space belong to the chat line.
    if (j.CuadroStatus->x > 1) return false;
    // Tested before the phase, so a finished game closes from whatever phase it is in.
    if (j.finjuego) {
        entorno.terminar(0);
        return true;
    }
    switch (j.fase) {
        case zanfaro::kFasePresentacion:
            EvLButtonDown(320, 240);
            return true;
        case zanfaro::kFaseConectado:
            // The key presses the start button by its centre; when the conditions fail it is still
            // used up, with no effect.
            if (sesion.yaexistepartida == 0 && j.botpres == 0)
                EvLButtonDown(zanfaro::kBoton.x + zanfaro::kBoton.w / 2,
                              zanfaro::kBoton.y + zanfaro::kBoton.h / 2);
            return true;
        case zanfaro::kFaseTiroPropio:
            JugarResaltada();
            return true;
        case zanfaro::kFaseGanadorBaza:
            ClickSeguir();
            return true;
        case zanfaro::kFaseCierre:
            entorno.terminar(0);
            return true;
    }
    // An empty chat line is never sent; a leading blank may start one.
    return tecla != Qt::Key_Space;
}

void TZanfaroWindow::keyReleaseEvent(QKeyEvent* e) {
    // A held key also sends release events marked as auto-repeat. Without this test the trick
    // would be hidden while the key is still down.
    if (e->key() == Qt::Key_Up && !e->isAutoRepeat()) MostrarUltimaBaza(false);
}

// The cards are stored in play order, so entry 0 belongs to the leader and the seats can be found
// again only with `ultimaBazaPrimero`. Call it while CartasMesa and PrimerTirador still describe
// the same trick.
void TZanfaroWindow::GuardarUltimaBaza(int ganador) {
    const TJuego& j = *PJuego;
    for (int i = 0; i < NumAsientos; ++i) ultimaBaza[i] = j.CartasMesa[i];
    ultimaBazaPrimero = j.PrimerTirador;
    ultimaBazaGanador = ganador;
}

void TZanfaroWindow::MostrarUltimaBaza(bool mostrar) {
    const TJuego& j = *PJuego;
    if (!mostrar) {
        // Releasing the key when nothing was shown must not paint the empty saved picture.
        if (!viendoUltimaBaza) return;
        viendoUltimaBaza = false;
        // The table as it is now: frames may have come while the trick was shown.
        memDC.DrawImage(sinUltimaBaza, 0, 0, sinUltimaBaza.width(), sinUltimaBaza.height());
        // A whole table of pixels: not kept while no trick is shown.
        sinUltimaBaza = QImage();
        if (j.fase >= zanfaro::kFaseRepartidor) DibujarTodaPantalla();
        CopiarAVentana();
        return;
    }
    // A second call while the trick is shown would save the trick itself as the table to restore.
    // The leader's range test also covers the case where no trick has been stored.
    if (viendoUltimaBaza || ultimaBazaPrimero < 0 || ultimaBazaPrimero >= NumAsientos ||
        j.fase < zanfaro::kFaseRepartidor)
        return;
    viendoUltimaBaza = true;
    // Must come before the copy, or the saved picture would contain what QuitarLupa removes.
    QuitarLupa();
    sinUltimaBaza = memDC.image().copy();
    // All the card places are cleared first, because a stored entry without a card draws nothing
    // over what lies there.
    for (int s = 0; s < NumAsientos; ++s) {
        const zanfaro::Rect& r = zanfaro::kCartaMesa[s];
        RellenarRect(r.x, r.y, r.w, r.h, kFieltro);
    }
    for (int i = 0; i < NumAsientos; ++i) {
        const TCarta& c = ultimaBaza[i];
        if (c.numero == -1) continue;
        // Turns play order into a seat: with leader 3 and five seats, the card at i = 4 belongs to
        // seat (3 + 4) % 5 = 2.
        const zanfaro::Rect& r = zanfaro::kCartaMesa[(ultimaBazaPrimero + i) % NumAsientos];
        Dibujar(c.FicheroCarta, r.x, r.y, r.w, r.h);
    }
    std::string titulo = "ÚLTIMA BAZA";
    if (ultimaBazaGanador >= 0 && ultimaBazaGanador <= 4)
        titulo += std::string(": gana ") + j.PJugador[ultimaBazaGanador]->nombre;
    // The caption goes over the chat box, the one place free of cards and seats.
    const zanfaro::Rect& chat = zanfaro::kChat;
    RellenarRect(chat.x, chat.y, chat.w, kAltoTituloBaza, kBlanco);
    EscribirTexto(chat.x + 2, chat.y + 1, titulo.c_str(), kNegro, kBlanco, 14, 0, 700, "Arial");
    CopiarAVentana();
}

// Adds the line without repainting the chat box, so a caller can add several and refresh once, as
// SucesosPuntos does.
void TZanfaroWindow::Suceso(int asiento, const std::string& texto) {
    if (!opcionesMesa.sucesosChat || asiento < 0 || asiento >= NumAsientos) return;
    Linea(texto, ColorTextoAsiento(asiento));
}

void TZanfaroWindow::SucesosPuntos() {
    const TJuego& j = *PJuego;
    const int n = j.num_partida;
    if (n < 1 || n >= PartidasMax) return;
    for (int s = 0; s < NumAsientos; ++s) {
        const TJugador& p = *j.PJugador[s];
        // `score` holds running totals, so the points of this deal are a difference: 15 before and
        // 25 now give +10 (total 25). This is why n must be at least 1.
        Suceso(s, LineaPuntos(p.nombre, p.score[n] - p.score[n - 1], p.score[n]));
    }
    RefrescarStatus();
}

void TZanfaroWindow::OpcionesMesaCambiadas() {
    // A folder that is missing or cannot be prepared skips only the saving; the new options still
    // apply to the running window.
    if (!entorno.carpetaDatos.empty() && PrepararCarpetaDatos(entorno.carpetaDatos))
        opcionesMesa.Guardar(entorno.carpetaDatos);
    if (PJuego->fase == zanfaro::kFaseTiroPropio) RepintarMano();
    if (PJuego->fase >= zanfaro::kFaseRepartidor) {
        // Repainting from the background up removes marks that have just been switched off.
        DibujarTodaPantalla();
        CopiarAVentana();
    }
}
