// Pointer and keyboard: the hand's hit test, the magnifier, the click by
// phase and the typing of chat lines.

#include "client/entrada.h"

#include <QKeyEvent>
#include <cstdio>

#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "client/entorno_cliente.h"
#include "client/flujo_mano.h"
#include "client/relojes.h"
#include "client/sesion.h"
#include "client/ui/fases.h"
#include "client/vista_mesa.h"
#include "comms/client_frames.h"

using namespace zanfaro::comms;

namespace zanfaro {

// Letters and main-row digits pass straight through, as the toolkit's codes for them equal their
// ASCII codes. The native code is looked at only when the switch finds nothing: with Shift+5
// giving a symbol key and native code 14, '1' + 14 - 10 yields '5'. Enter counts as Return on
// either part of the keyboard, while digits and the period are refused from the keypad.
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

// Virtual keys carry no case, so letters come out in capitals here; lower case reaches the chat by
// the text route in TeclaPulsada. Backspace has no character and gives 0, which is why EvKeyDown
// deals with it first.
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

// The column comes from x and the lower row adds 4. For (500, 430), x >= 488 gives 3 and y > 417
// makes it 7, the slot RectHueco numbers 6, since slots count from 1 here and from 0 there. The
// limits repeat kHuecoX and kHuecoY as plain numbers, so moving the hand in the layout means
// changing them here too.
int SobreQueCarta(const TJuego& j, int x, int y) {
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
    if (y > 417 && x >= 372) hueco += 4;
    const int yo = j.quenumerosoy;
    // Without a valid seat there is no hand to look into, and the test on yo must come before it
    // indexes PJugador. A card number of -1 marks an empty slot.
    if (hueco >= 1 && hueco <= 8 &&
        (yo < 0 || yo >= NumAsientos || j.PJugador[yo]->carta[hueco - 1].numero == -1))
        return 0;
    return hueco;
}

namespace {

// The typed line holds nothing but blanks (or nothing at all): an empty line.
bool LineaEnBlanco(const CuadroChat& c) {
    const char* linea = c.LineaEntrada();
    // The scan starts at index 1, so whatever stands at index 0 does not count as typed text; c.x
    // is the exclusive end.
    for (int i = 1; i < c.x && linea[i]; ++i)
        if (linea[i] != ' ') return false;
    return true;
}

}  // namespace

// Only references are kept, so everything passed in must outlive this object.
TEntradaMesa::TEntradaMesa(TJuego& juego, TVistaMesa& v, TFlujoMano& f, TSesion& s, TRelojes& r,
                           const EstadoSesion& e, const TEntornoCliente& en)
    : j(juego), vista(v), flujo(f), sesion(s), relojes(r), estado(e), entorno(en) {}

// Works in two steps: first it takes the magnifier away if the pointer has left the slot it was
// shown for, then it puts one up if none is showing. The flags live in vista.puntero, shared with
// the table view.
void TEntradaMesa::EvMouseMove(int x, int y) {
    TVistaMesa::EstadoPuntero& p = vista.puntero;
    int c = 0;
    if (p.estaono == 1) {
        c = SobreQueCarta(j, x, y);
        if (c != p.cualantes) p.estaba = 1;
    }
    if (p.estaba == 1 && p.estaono == 1 && c != p.cualantes) {
        vista.QuitarLupa();
        vista.CopiarAVentana();
    }
    if (j.fase <= zanfaro::kFaseMesaLista || p.estaono == 1 || j.LetraPartida() == FormatoIndios)
        return;
    p.estaono = p.estaba = 1;
    c = SobreQueCarta(j, x, y);
    if (c < 1 || c > 8) {
        // Back to 0 so that the next move looks for a card again; left at 1, the check above would
        // return early.
        p.estaono = 0;
        return;
    }
    vista.PonerLupa(c);
}

// Once finjuego is set, a click anywhere ends the program, whatever the phase. Phases without a
// case ignore the click.
void TEntradaMesa::EvLButtonDown(int x, int y) {
    if (j.finjuego) {
        entorno.terminar(0);
        return;
    }
    switch (j.fase) {
        case zanfaro::kFasePresentacion:
            relojes.PararTimer(zanfaro::kTimerPresentacion);
            if (!vista.DibujarPresentacion()) sesion.FaltaFichero();
            vista.CopiarAVentana();
            sesion.StartGame();
            break;
        case zanfaro::kFaseConectado: {
            const zanfaro::Rect& b = zanfaro::kBoton;
            // The edges themselves do not count: x must be 426 to 554 and y 389 to 443.
            if (x > b.x && x < b.x + b.w && y > b.y && y < b.y + b.h) sesion.PedirFinConexion();
            break;
        }
        case zanfaro::kFaseTiroPropio:
            // The flow takes slots from 0, so a click on no card arrives there as -1.
            flujo.YoTiroCarta(SobreQueCarta(j, x, y) - 1);
            break;
        case zanfaro::kFaseGanadorBaza:
            flujo.ClickSeguir();
            break;
        case zanfaro::kFaseCierre:
            entorno.terminar(0);
            break;
    }
}

void TEntradaMesa::EvKeyDown(int tecla) {
    if (j.fase < zanfaro::kFaseRepartidor) return;
    if (tecla == zanfaro::kVkBack) {
        j.CuadroStatus->BorrarChar();
        vista.RefrescarStatus();
        return;
    }
    TeclearChat(zanfaro::CaracterDeTecla(tecla));
}

void TEntradaMesa::TeclearChat(char c) {
    const int yo = j.quenumerosoy;
    if (j.fase < zanfaro::kFaseRepartidor || c == 0 || yo < 0 || yo >= NumAsientos) return;
    // A blank does not start a line (it would be one nobody sees), and Return on a line of
    // blanks would send an empty one to everybody.
    if ((c == '\r' || c == ' ') && LineaEnBlanco(*j.CuadroStatus)) return;
    const QColor color = zanfaro::ayudas::ColorTextoAsiento(yo);
    j.CuadroStatus->AnadirChar(
        c, ColorRGB{uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue())});
    vista.RefrescarStatus();
    // Return has already been added to the box at this point; only then is the finished line
    // collected and sent. If BuildChat yields no frame, nothing goes out.
    if (c != '\r') return;
    char linea[CuadroChat::LargoLinea];
    j.CuadroStatus->CogeMiLinea(linea, sizeof linea);
    if (std::optional<mensaje> f = BuildChat(yo, linea)) sesion.MandarA(0, *f);
}

void TEntradaMesa::TeclaPulsada(const QKeyEvent& e) {
    // Auto-repeats of Up skip the table, so holding the key asks for the last trick only once,
    // until TeclaSoltada hides it.
    if (!(e.isAutoRepeat() && e.key() == Qt::Key_Up) && TeclaDeMesa(e.key())) return;
    // Letters as typed (lower case, ñ, accents): the chat frame carries Latin-1.
    const QString t = e.text();
    const char16_t u = t.size() == 1 ? t[0].unicode() : 0;
    // Space is left out on purpose and goes through TeclaVirtual, as do keys without text: F2
    // becomes kVkF2 and then an inverted question mark.
    if ((u > 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF)) {
        TeclearChat(char(u));
        return;
    }
    const int vk =
        zanfaro::TeclaVirtual(e.key(), e.modifiers() & Qt::KeypadModifier, e.nativeScanCode());
    if (vk) EvKeyDown(vk);
}

void TEntradaMesa::TeclaSoltada(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Up && !e.isAutoRepeat()) vista.MostrarUltimaBaza(false);
}

void TEntradaMesa::MoverResalte(int paso) {
    const std::vector<int> jugables = HuecosJugables(j);
    if (jugables.empty()) return;
    int i = 0;
    while (i < int(jugables.size()) && jugables[i] != vista.resalte) ++i;
    // With no current highlight, Right must land on the first playable card and Left on the last:
    // -1 + 1 is 0, and 0 - 1 wraps to n - 1.
    if (i == int(jugables.size())) i = paso > 0 ? -1 : 0;
    const int n = int(jugables.size());
    // The extra + n is needed because % keeps the sign in C++: with three cards, stepping back
    // from index 0 gives -1, then 2.
    vista.resalte = jugables[((i + paso) % n + n) % n];
    vista.RepintarMano();
}

void TEntradaMesa::JugarResaltada() {
    if (vista.resalte < 0) return;
    const zanfaro::Rect r = zanfaro::RectHueco(vista.resalte);
    // The slot's centre is passed through the same hit test as a click. Slot 5 has its centre at
    // (457, 444), which SobreQueCarta reads as 6, and 6 - 1 is 5 again.
    flujo.YoTiroCarta(SobreQueCarta(j, r.x + r.w / 2, r.y + r.h / 2) - 1);
    // If it is still the own turn, the highlight stays so the player can choose another card.
    if (j.fase != zanfaro::kFaseTiroPropio) vista.resalte = -1;
}

// False hands the key on to the chat line in TeclaPulsada; true swallows it.
bool TEntradaMesa::TeclaDeMesa(int tecla) {
    switch (tecla) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (j.fase != zanfaro::kFaseTiroPropio) return false;
            MoverResalte(tecla == Qt::Key_Right ? 1 : -1);
            return true;
        case Qt::Key_Up:
            vista.MostrarUltimaBaza(true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            break;
        default:
            return false;
    }
    // Once a character is typed, Return and Space belong to the chat line.
    if (!LineaEnBlanco(*j.CuadroStatus)) return false;
    if (j.finjuego) {
        entorno.terminar(0);
        return true;
    }
    switch (j.fase) {
        case zanfaro::kFasePresentacion:
            // That phase ignores the coordinates, so any point would do.
            EvLButtonDown(320, 240);
            return true;
        case zanfaro::kFaseConectado:
            // The key presses the button at its centre, (490, 416), only under these conditions;
            // otherwise it is taken without effect.
            if (estado.yaexistepartida == 0 && j.botpres == 0)
                EvLButtonDown(zanfaro::kBoton.x + zanfaro::kBoton.w / 2,
                              zanfaro::kBoton.y + zanfaro::kBoton.h / 2);
            return true;
        case zanfaro::kFaseTiroPropio:
            JugarResaltada();
            return true;
        case zanfaro::kFaseGanadorBaza:
            flujo.ClickSeguir();
            return true;
        case zanfaro::kFaseCierre:
            entorno.terminar(0);
            return true;
    }
    // With nothing to act on, neither sends nor starts a chat line.
    return true;
}
