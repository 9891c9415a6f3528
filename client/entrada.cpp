// Pointer and keyboard: the hand's hit test, the magnifier, the click by
// phase and the typing of chat lines.

#include "client/entrada.h"

#include <QKeyEvent>
#include <cstdio>

#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "client/zanfaro4.h"
#include "comms/client_frames.h"

using namespace zanfaro::comms;

namespace zanfaro {

// Turns pointer and key events into plays, clicks and chat. SobreQueCarta maps a point to a card
// slot for both the magnifier and YoTiroCarta, so the card enlarged is the one a click plays. The
// magnifier keeps the table picture beneath it in anterior and its place in puntero, and puts that
// back before it moves. Keys go first to TeclaDeMesa; a printable character then goes straight to
// TeclearChat, while other keys pass through TeclaVirtual and EvKeyDown to reach it.
int TeclaVirtual(int tecla, bool teclado_numerico, quint32 codigo_nativo) {
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) return teclado_numerico ? 0 : tecla;
    if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) return tecla;
    switch (tecla) {
        case Qt::Key_Space:
            return kVkSpace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kVkReturn;
        case Qt::Key_Backspace:
            return kVkBack;
        case Qt::Key_Comma:
            return kVkComma;
        case Qt::Key_Period:
            return teclado_numerico ? 0 : kVkPeriod;
        case Qt::Key_F2:
            return kVkF2;
        case Qt::Key_F3:
            return kVkF3;
        case Qt::Key_F4:
            return kVkF4;
        case Qt::Key_F5:
            return kVkF5;
        case Qt::Key_F6:
            return kVkF6;
    }
    // Shift turns the digit keys into symbols; the key itself is what counts,
    // and on X11 the digit row has the key codes 10 ('1') to 19 ('0').
    if (!teclado_numerico && codigo_nativo >= 10 && codigo_nativo <= 19)
        return codigo_nativo == 19 ? '0' : int('1' + codigo_nativo - 10);
    return 0;
}

// Expects virtual key codes, not characters: a lower case 'q' is 0x71, the code of F2, and would
// come out as an inverted question mark. Typed letters must therefore bypass it, as they do in
// keyPressEvent.
char CaracterDeTecla(int vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return char(vk);
    switch (vk) {
        case kVkSpace:
            return ' ';
        case kVkReturn:
            return '\r';
        case kVkComma:
            return ',';
        case kVkPeriod:
            return '.';
        case kVkF2:
            return '\xbf';  // inverted question mark, Latin-1
        case kVkF3:
            return '?';
        case kVkF4:
            return '\xa1';  // inverted exclamation mark
        case kVkF5:
            return '!';
        case kVkF6:
            return '"';
    }
    return 0;
}

}  // namespace zanfaro

// Gives the slot from 1 to 8, or 0 for none, so carta is indexed with the result less 1. The
// columns are tested from the right, each needing only its left edge. At (440, 430) the column is
// 2 and the lower row adds 4: slot 6, carta[5].
int TZanfaroWindow::SobreQueCarta(int x, int y) const {
    int hueco = 0;
    if (y > 363) {
        if (x >= 546)
            hueco = 4;
        else if (x >= 488)
            hueco = 3;
        else if (x >= 430)
            hueco = 2;
        else if (x >= 372)
            hueco = 1;
    }
    // Without the test on x, a point left of the hand would come out as slot 4.
    if (y > 417 && x >= 372) hueco += 4;
    const int yo = PJuego->quenumerosoy;
    // An empty slot counts as no card, and the seat is checked before it indexes PJugador.
    if (hueco >= 1 && hueco <= 8 &&
        (yo < 0 || yo >= NumAsientos || PJuego->PJugador[yo]->carta[hueco - 1].numero == -1))
        return 0;
    return hueco;
}

void TZanfaroWindow::EvMouseMove(int x, int y) {
    int c = 0;
    if (puntero.estaono == 1) {
        c = SobreQueCarta(x, y);
        if (c != puntero.cualantes) puntero.estaba = 1;
    }
    // The table is put back only when the pointer has left the enlarged card's slot; another card
    // may then be enlarged in this same call.
    if (puntero.estaba == 1 && puntero.estaono == 1 && c != puntero.cualantes) {
        memDC.DrawImage(anterior, puntero.posx - 20, puntero.posy - 30, anterior.width(),
                        anterior.height());
        CopiarAVentana();
        puntero.estaba = puntero.estaono = puntero.cualantes = 0;
    }
    if (PJuego->fase <= zanfaro::kFaseMesaLista || puntero.estaono == 1 ||
        PJuego->LetraPartida() == FormatoIndios)
        return;
    puntero.estaono = puntero.estaba = 1;
    c = SobreQueCarta(x, y);
    if (c < 1 || c > 8) {
        puntero.estaono = 0;
        return;
    }
    puntero.cualantes = c;
    puntero.posy = zanfaro::kHuecoY[(c - 1) / 4];
    puntero.posx = zanfaro::kHuecoX[(c - 1) % 4];
    // Taken before the large card is drawn, or the picture put back later would contain that card.
    anterior = memDC.Grab(puntero.posx - 20, puntero.posy - 30, 100, 120);
    DibujarStretch(PJuego->PJugador[PJuego->quenumerosoy]->carta[c - 1].FicheroCarta,
                   puntero.posx - 20, puntero.posy - 30, 100, 120);
    CopiarAVentana();
}

void TZanfaroWindow::EvLButtonDown(int x, int y) {
    TJuego& j = *PJuego;
    if (j.finjuego) {
        entorno.terminar(0);
        return;
    }
    switch (j.fase) {
        case zanfaro::kFasePresentacion:
            PararTimer(zanfaro::kTimerPresentacion);
            if (!DibujarPresentacion()) FaltaFichero();
            CopiarAVentana();
            StartGame();
            break;
        case zanfaro::kFaseConectado: {
            const zanfaro::Rect& b = zanfaro::kBoton;
            if (x > b.x && x < b.x + b.w && y > b.y && y < b.y + b.h) {
                j.botpres = 1;
                Linea("Pidiendo el fin del establecimiento.", zanfaro::kRojoOscuro);
                RefrescarStatus();
                MandarA(0, BuildFinConexion());
            }
            break;
        }
        case zanfaro::kFaseTiroPropio:
            // YoTiroCarta returns the phase to kFaseBaza once it has sent a card, so a second
            // click plays nothing.
            YoTiroCarta(x, y);
            break;
        case zanfaro::kFaseGanadorBaza:
            ClickSeguir();
            break;
        case zanfaro::kFaseCierre:
            entorno.terminar(0);
            break;
    }
}

void TZanfaroWindow::EvKeyDown(int tecla) {
    TJuego& j = *PJuego;
    if (j.fase < zanfaro::kFaseRepartidor) return;
    // Backspace is handled here because CaracterDeTecla has no character for it.
    if (tecla == zanfaro::kVkBack) {
        j.CuadroStatus->BorrarChar();
        RefrescarStatus();
        return;
    }
    TeclearChat(zanfaro::CaracterDeTecla(tecla));
}

void TZanfaroWindow::TeclearChat(char c) {
    TJuego& j = *PJuego;
    const int yo = j.quenumerosoy;
    if (j.fase < zanfaro::kFaseRepartidor || c == 0 || yo < 0 || yo >= NumAsientos) return;
    // Return on the bare prompt would send an empty line to everybody.
    if (c == '\r' && j.CuadroStatus->x <= 1) return;
    const QColor color = zanfaro::ayudas::ColorTextoAsiento(yo);
    j.CuadroStatus->AnadirChar(
        c, ColorRGB{uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue())});
    RefrescarStatus();
    if (c != '\r') return;
    char linea[CuadroChat::LargoLinea];
    // The Return is already in the box when the finished line is read back. ResolverEvChat skips
    // the relay of the own line, so it is shown once.
    j.CuadroStatus->CogeMiLinea(linea, sizeof linea);
    if (std::optional<mensaje> f = BuildChat(yo, linea)) MandarA(0, *f);
}

void TZanfaroWindow::keyPressEvent(QKeyEvent* e) {
    if (!(e->isAutoRepeat() && e->key() == Qt::Key_Up) && TeclaDeMesa(e->key())) return;
    // Letters as typed (lower case, ñ, accents): the chat frame carries Latin-1.
    const QString t = e->text();
    const char16_t u = t.size() == 1 ? t[0].unicode() : 0;
    // Space, Return and Backspace fall outside these ranges and take the virtual key path below;
    // 'ñ' is 0xF1 and passes as that byte.
    if ((u > 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF)) {
        TeclearChat(char(u));
        return;
    }
    const int vk =
        zanfaro::TeclaVirtual(e->key(), e->modifiers() & Qt::KeypadModifier, e->nativeScanCode());
    if (vk) EvKeyDown(vk);
}
