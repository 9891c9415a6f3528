/*
 * Plays the title screen as steps of a counter, one per timer tick, drawing through the canvas
 * passed in. Nothing is erased between steps: the backdrop of step 1 stays and later pictures are
 * laid over it, so the steps rely on running in order. Once the picture is complete, a loop
 * animates the invitation and the logo. A second routine draws the finished picture in one go and
 * leaves the counters alone.
 */
#include "client/ui/presentacion.h"

#include "client/ui/fases.h"

namespace {

using zanfaro::kAsincrono;
constexpr int kOpcionResto = zanfaro::kSonidoResto;

constexpr const char* kFondo = "BMP4//INTRO0.BMP";
constexpr const char* kTitulo = "BMP4//INTRO1.BMP";
constexpr const char* kDibujoIzq = "BMP4//INTRO2.BMP";
constexpr const char* kDibujoDer = "BMP4//INTRO3.BMP";
constexpr const char* kSubtitulo = "BMP4//INTRO4.BMP";
constexpr const char* kTocks = "wav4\\tocks.wav";
constexpr const char* kBomba = "wav4\\bomba.wav";
constexpr const char* kLaser = "wav4\\laser.wav";

// Width of the title revealed at steps 2..12.
constexpr int kAnchoTitulo[11] = {57, 113, 148, 197, 261, 316, 375, 439, 476, 528, 587};

constexpr const char* kInvitacion = "Haga CLICK para jugar";
// Must equal the length of the text above, spaces included, since the highlight index wraps on it.
constexpr int kLargoInvitacion = 21;

constexpr int kLogo1 = 1, kMascaraLogo = 2, kLogo3 = 3;

void DibujarTitulo(LienzoPresentacion& l, int ancho) {
    l.Dibujar(kTitulo, 27, 47, ancho, 88);
}
void DibujarSubtitulo(LienzoPresentacion& l, int ancho) {
    l.Dibujar(kSubtitulo, 174, 254, ancho, 37);
}
void DibujarLogo(LienzoPresentacion& l, int cual) {
    l.DibujarTpte(cual, kMascaraLogo, 237, 104, 170, 135);
}

}  // namespace

int TPresentacion::CambiarPantalla(LienzoPresentacion& l) {
    int intervalo = 0;
    const int paso = ++EstadoPresentacion;
    if (paso == 1) {
        l.Dibujar(kFondo, 0, 0, 640, 480);
    } else if (paso >= 2 && paso <= 12) {
        // Step 2 takes entry 0 (57 pixels) and step 12 entry 10 (587, the full width).
        DibujarTitulo(l, kAnchoTitulo[paso - 2]);
        l.Sonar(kTocks, kAsincrono, kOpcionResto);
        // The 750 ms stay in force through steps 13 and 14, which return 0, until step 15 sets
        // 300.
        if (paso == 12) intervalo = 750;
    } else if (paso == 13) {
        l.Dibujar(kDibujoIzq, 142, 90, 155, 167);
        l.Sonar(kBomba, kAsincrono, kOpcionResto);
    } else if (paso == 14) {
        l.Dibujar(kDibujoDer, 343, 90, 147, 161);
        l.Sonar(kBomba, kAsincrono, kOpcionResto);
    } else if (paso == 15) {
        DibujarSubtitulo(l, 130);
        l.Sonar(kLaser, kAsincrono, kOpcionResto);
        intervalo = 300;
    } else if (paso == 16) {
        DibujarSubtitulo(l, 166);
        l.Sonar(kTocks, kAsincrono, kOpcionResto);
    } else if (paso == 17) {
        DibujarSubtitulo(l, 284);
        l.Sonar(kLaser, kAsincrono, kOpcionResto);
        intervalo = 450;
        cualresalta = 0;
    } else {
        // Light letters on the felt: dark red and dark blue read at 2:1 and 3:1 there.
        l.EscribirResaltada(140, 400, kInvitacion, kLargoInvitacion, QColor(255, 255, 255),
                            QColor(255, 255, 0), cualresalta);
        if (++cualresalta >= kLargoInvitacion) cualresalta = 0;
        DibujarLogo(l, (paso == 21 || paso == 23) ? kLogo3 : kLogo1);
    }
    // Step 24 goes back to 17, so the next call runs step 18: the loop is 18..24, and the sound
    // and letter reset of step 17 are not repeated.
    if (EstadoPresentacion >= 24) EstadoPresentacion = 17;
    l.CopiarAVentana();
    return intervalo;
}

void TPresentacion::DibujarPantallaPresentacion(LienzoPresentacion& l) const {
    // The backdrop goes first because it covers the full 640 x 480; copying to the window is left
    // to the caller.
    l.Dibujar(kFondo, 0, 0, 640, 480);
    DibujarTitulo(l, 587);
    l.Dibujar(kDibujoIzq, 142, 90, 155, 167);
    l.Dibujar(kDibujoDer, 343, 90, 147, 161);
    DibujarSubtitulo(l, 284);
    DibujarLogo(l, kLogo1);
}
