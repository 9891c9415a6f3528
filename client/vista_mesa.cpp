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

namespace {

// The top-left corner that centres a w x h picture on a rectangle.
QPointF Centrado(const zanfaro::Rect& r, int w, int h) {
    return QPointF(r.x + (r.w - w) / 2.0, r.y + (r.h - h) / 2.0);
}

QPointF Esquina(const zanfaro::Rect& r) {
    return QPointF(r.x, r.y);
}

}  // namespace

QImage TVistaMesa::ImagenCarta(const char* fichero, int w, int h, bool estirar) const {
    zanfaro::platform::Surface s(w, h, memDC.scale());
    if (estirar)
        s.DrawPictureStretch(Ruta(fichero), 0, 0, w, h);
    else
        s.DrawPicture(Ruta(fichero), 0, 0, w, h);
    return s.image();
}

void TVistaMesa::Deslizar(std::vector<zanfaro::platform::OverlayPiece> fijas,
                          std::vector<PiezaMovil> moviles, int veces) {
    deslizamiento.Empezar(MsDeslizamiento(opciones.movimiento) * veces, std::move(fijas),
                          std::move(moviles));
}

// The cards come from the dealer's box one after another, each settling into its slot.
void TVistaMesa::ManoRepartida() {
    const int yo = j.quenumerosoy;
    const int nc = j.num_partida >= 0 && j.num_partida < 29 ? j.num_cartas[j.num_partida] : 0;
    if (!MsDeslizamiento(opciones.movimiento) || yo < 0 || yo >= NumAsientos ||
        j.LetraPartida() == FormatoIndios || j.repartidor < 0 || j.repartidor >= NumAsientos)
        return deslizamiento.Cortar();
    // Under the cards still on their way: the bare table of the hand area.
    const zanfaro::Rect mano{zanfaro::kHuecoX[0], zanfaro::kHuecoY[0],
                             zanfaro::kHuecoX[3] + zanfaro::kHuecoW - zanfaro::kHuecoX[0],
                             zanfaro::kHuecoY[1] + zanfaro::kHuecoH - zanfaro::kHuecoY[0]};
    zanfaro::platform::Surface mesa(640, 480, memDC.scale());
    if (!mesa.DrawPicture(Ruta("bmp4\\pantalla.bmp"), 0, 0, 640, 480)) return;
    std::vector<zanfaro::platform::OverlayPiece> fijas{
        {mesa.Grab(mano.x, mano.y, mano.w, mano.h), Esquina(mano)}};
    std::vector<PiezaMovil> moviles;
    const int n = std::min(nc, HuecosMano);
    const QPointF desde =
        Centrado(zanfaro::kCajaAsiento[j.repartidor], zanfaro::kHuecoW, zanfaro::kHuecoH);
    for (int i = 0; i < n; ++i) {
        const TCarta& c = j.PJugador[yo]->carta[i];
        if (c.numero == -1) continue;
        const double empieza = n > 1 ? 0.5 * i / (n - 1) : 0;
        moviles.push_back({ImagenCarta(c.FicheroCarta, zanfaro::kHuecoW, zanfaro::kHuecoH, true),
                           desde, Esquina(zanfaro::RectHueco(i)), empieza, empieza + 0.5});
    }
    Deslizar(std::move(fijas), std::move(moviles), 2);
}

// The cards of the trick fly together to the winner's box; the table under them is already
// the next one.
void TVistaMesa::RecogerBaza(int ganador) {
    if (!MsDeslizamiento(opciones.movimiento) || ganador < 0 || ganador >= NumAsientos ||
        j.LetraPartida() == FormatoIndios)
        return deslizamiento.Cortar();
    int primero = j.fase == zanfaro::kFaseTrasBaza ? j.QuienLeTocaTirar : j.PrimerTirador;
    if (primero < 0 || primero > 4) primero = 0;
    std::vector<PiezaMovil> moviles;
    const zanfaro::Rect& r0 = zanfaro::kCartaMesa[0];
    const QPointF hasta = Centrado(zanfaro::kCajaAsiento[ganador], r0.w, r0.h);
    for (int i = 0; i < std::clamp(j.indice, 0, 5); ++i) {
        const TCarta& c = j.CartasMesa[i];
        if (c.numero == -1) continue;
        const zanfaro::Rect& r = zanfaro::kCartaMesa[(primero + i) % NumAsientos];
        moviles.push_back({ImagenCarta(c.FicheroCarta, r.w, r.h, false), Esquina(r), hasta});
    }
    Deslizar({}, std::move(moviles));
}

bool TVistaMesa::TirarCarta(int quien, const TCarta& carta) {
    // The magnified card may reach over seat 0's place: put it back first, or the restore
    // would cut a notch into the card played there.
    QuitarLupa();
    const zanfaro::Rect& r = zanfaro::kCartaMesa[quien];
    // Until it lands, the place shows what lay there before.
    const QImage debajo = memDC.Grab(r.x, r.y, r.w, r.h);
    const bool ok = Dibujar(carta.FicheroCarta, r.x, r.y, r.w, r.h);
    if (ok && MsDeslizamiento(opciones.movimiento) && j.LetraPartida() != FormatoIndios) {
        // The own card leaves its hand slot; another seat's comes from its box.
        int hueco = -1;
        if (quien == j.quenumerosoy)
            for (int h = 0; h < HuecosMano; ++h)
                if (&j.PJugador[quien]->carta[h] == &carta) hueco = h;
        const QPointF desde = Centrado(
            hueco >= 0 ? zanfaro::RectHueco(hueco) : zanfaro::kCajaAsiento[quien], r.w, r.h);
        Deslizar({{debajo, Esquina(r)}},
                 {{ImagenCarta(carta.FicheroCarta, r.w, r.h, false), desde, Esquina(r)}});
    } else {
        deslizamiento.Cortar();
    }
    CopiarAVentana();
    if (j.LetraPartida() != FormatoIndios || quien == j.quenumerosoy)
        Sonar("wav4\\ctira.wav", zanfaro::kSincrono, zanfaro::kSonidoCartas);
    return ok;
}

void TVistaMesa::MarcarGanador(int asiento) {
    deslizamiento.Cortar();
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
    deslizamiento.Cortar();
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
    deslizamiento.Cortar();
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
