// The table view's steps of a deal: the bids, the cards played, the trick
// winner and the stamps as the hand flow asks for them; the title screen and
// the wait for the server.

#include "client/vista_mesa.h"

#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "client/ui/fases.h"

using zanfaro::kCaja;
using zanfaro::kFieltro;

TVistaMesa::TVistaMesa(TJuego& juego, const TEntornoCliente& e, const OpcionesMesa& o,
                       const EstadoSesion& s, TPantalla& p)
    : j(juego), entorno(e), opciones(o), sesion(s), pantalla(p) {
    memDC.FillRect(0, 0, memDC.width(), memDC.height(), ColorPlataforma(kFieltro));
}

void TVistaMesa::MostrarPuja(int asiento, int puja) {
    Suceso(asiento, zanfaro::ayudas::LineaPuja(j.PJugador[asiento]->nombre, puja));
    DibujaCuadro(asiento, kFieltro);
    const char digito[2] = {char('0' + puja), '\0'};
    const zanfaro::Punto& pt = zanfaro::kPuntoPuja[asiento];
    // White on the felt: the old dark red read at 1.7:1.
    EscribirTexto(pt.x, pt.y, digito, QColor(255, 255, 255), kFieltro, 36, 20, 400, "Arial");
    CopiarAVentana();
    Sonar(puja == 0 ? "wav4\\nobaz.wav" : "wav4\\moneda.wav", zanfaro::kSincrono,
          zanfaro::kSonidoPeticion);
    DibujaCuadro(asiento, kCaja);
    CopiarAVentana();
}

bool TVistaMesa::TirarCarta(int quien, const TCarta& carta) {
    // The magnified card may reach over seat 0's place: put it back first, or the restore
    // would cut a notch into the card played there.
    QuitarLupa();
    const zanfaro::Rect& r = zanfaro::kCartaMesa[quien];
    const bool ok = Dibujar(carta.FicheroCarta, r.x, r.y, r.w, r.h);
    CopiarAVentana();
    if (j.LetraPartida() != FormatoIndios || quien == j.quenumerosoy)
        Sonar("wav4\\ctira.wav", zanfaro::kSincrono, zanfaro::kSonidoCartas);
    return ok;
}

void TVistaMesa::MarcarGanador(int asiento) {
    const zanfaro::Rect& r = zanfaro::kMarcoGanador[asiento];
    for (int k = 0; k < 7; ++k) {
        const QColor color(21 * k, int(42.5 * k), 156 + int(16.5 * k));
        DibujarMarco(r.x, r.y, r.w, r.h, 7 - k, color);
        CopiarAVentana();
    }
    Sonar("wav4\\arpegio.wav", zanfaro::kAsincrono, zanfaro::kSonidoBaza);
}

void TVistaMesa::BazaGanada(int asiento) {
    DibujaCuadro(asiento, kCaja);
    Suceso(asiento, zanfaro::ayudas::LineaBaza(j.PJugador[asiento]->nombre));
    RefrescarStatus();
}

// Beside the trick, where no card or box lies; light letters on a dark band, readable on
// the felt.
void TVistaMesa::DibujarAvisoSeguir() {
    const zanfaro::Rect& r = zanfaro::kAvisoSeguir;
    RellenarRect(r.x, r.y, r.w, r.h, zanfaro::kFondoAvisoSeguir);
    const char* lineas[] = {"Haz clic", "(o Intro)", "para seguir"};
    for (int i = 0; i < 3; ++i)
        EscribirTexto(r.x + 6, r.y + 4 + 17 * i, lineas[i], QColor(255, 255, 255),
                      zanfaro::kFondoAvisoSeguir, 14, 0, 400, "Arial");
}

void TVistaMesa::AvisoSeguir(bool visible) {
    const bool antes = avisoSeguir;
    avisoSeguir = visible;
    if (visible) {
        DibujarAvisoSeguir();
        CopiarAVentana();
    } else if (antes) {
        DibujarTodaPantalla();
        CopiarAVentana();
    }
}

void TVistaMesa::Sellos(bool visibles) {
    sellosVisibles = visibles;
    if (visibles) DibujarSellos();
}

void TVistaMesa::GirarReloj() {
    MostrarReloj();
    CopiarReloj();
}

void TVistaMesa::Actualizar() {
    pantalla.Actualizar();
}

void TVistaMesa::Repintar() {
    pantalla.Repintar();
}

int TVistaMesa::CambiarPresentacion(bool& falta) {
    const int nuevo = presentacion.CambiarPantalla(lienzo);
    falta = lienzo.Falto();
    return nuevo;
}

void TVistaMesa::AnimarConectando() {
    if (dibujo.una < 0 || dibujo.una > 12) dibujo.una = 0;
    // Light letters on the felt, as on the title screen.
    EscribirResaltada(234, 230, "CONECTANDO", 10, QColor(255, 255, 255), QColor(255, 255, 0),
                      dibujo.una);
    CopiarAVentana();
    dibujo.una = (dibujo.una + 1) % 10;
}
