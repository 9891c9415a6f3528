// The composition of the table: seat boxes, hand, table cards, indicators,
// the clock, the balloon and the chat box.

#include <cstdio>

#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "client/entorno_cliente.h"
#include "client/ui/fases.h"
#include "client/vista_mesa.h"

using zanfaro::Rect;

namespace {

using zanfaro::kBlanco;
using zanfaro::kCaja;
using zanfaro::kFieltro;
using zanfaro::kNegro;

// Width and height shared by the two small marks of a seat box, the dealer's star and the human or
// computer picture, so both have to be cut to this one size.
constexpr int kMarca = 23, kMarcaH = 19;

// The chat lettering: the old 8-pixel request came out as the bitmap face's
// smallest size, which a 9-pixel character height matches on the 12-pixel
// line pitch.
const zanfaro::platform::FontSpec kLetraChat{"MS Sans Serif", -9};

using zanfaro::kGlobo;
using zanfaro::kLetrasX;
using zanfaro::kLetrasY;

}  // namespace

// Hands the text to the environment's hook, when one is set, and then stores it in the chat box
// with its colour. Nothing is painted here: callers add as many lines as they need and call
// RefrescarStatus once to show them. The colour keeps its red, green and blue only; any
// transparency is dropped.
void TVistaMesa::Linea(const std::string& texto, QColor color) {
    if (entorno.alAnadirLinea) entorno.alAnadirLinea(texto);
    j.CuadroStatus->AnadirLinea(
        texto.c_str(),
        ColorRGB{uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue())});
}

void TVistaMesa::RefrescarStatus() {
    DibujarChat();
    CopiarAVentana();
}

// Repaints one seat box from the game state, clearing it first so that old text does not show
// through. With kFieltro as the background it stops after the clearing, which is how GloboGanador
// makes room for its card. The result stays in memory until a caller runs CopiarAVentana.
void TVistaMesa::DibujaCuadro(int cuadro, QColor fondo) {
    if (cuadro < 0 || cuadro > 4) return;
    const Rect& r = zanfaro::kCajaAsiento[cuadro];
    RellenarRect(r.x, r.y, r.w, r.h, fondo);
    if (fondo == kFieltro) return;
    // No dealer before the first deal has been dealt.
    if (cuadro == j.repartidor && j.num_partida >= 1) {
        // Seat 0 has a layout of its own with fixed positions; the other seats place their marks
        // relative to their box.
        const int x = cuadro == 0 ? 330 : r.x + 97, y = cuadro == 0 ? 362 : r.y;
        DibujarFichsTpte("BMP4//STAR.BMP", "BMP4//MONOST.BMP", x, y, kMarca, kMarcaH);
    }
    const TJugador& p = *j.PJugador[cuadro];
    const int mx = cuadro == 0 ? 329 : r.x + 96, my = cuadro == 0 ? 451 : r.y + 32;
    // TSesion sets 3 for a person and 2 for a computer player when it reads a roster; anything but
    // 3 gets the computer picture.
    if (p.ordohum == 3)
        DibujarFichsTpte("bmp4//humano.bmp", "bmp4//monohum.bmp", mx, my, kMarca, kMarcaH);
    else
        DibujarFichsTpte("bmp4//ordenad.bmp", "bmp4//monoord.bmp", mx, my, kMarca, kMarcaH);
    // The totals as soon as a deal's points are counted, as the chat and the sheet show them.
    const int s =
        j.ultimaPuntuada >= 0 && j.ultimaPuntuada < PartidasMax ? p.score[j.ultimaPuntuada] : 0;
    const QColor color = zanfaro::ayudas::ColorTextoAsiento(cuadro);
    auto escribir = [&](int x, int y, const std::string& t) {
        EscribirTexto(x, y, t.c_str(), color, fondo, 12, 6, 400, "Times New Roman");
    };
    char b[64];
    if (cuadro == 0) {
        std::snprintf(b, sizeof b, "%s:", p.nombre);
        escribir(287, 368, b);
        std::snprintf(b, sizeof b, "%d pts.", s);
        // Before the first deal a blank stands in for the points, since there is no score to show
        // yet.
        escribir(287, 380, j.num_partida == 0 ? " " : b);
        escribir(287, 398, "PEDIDAS: ");
        std::snprintf(b, sizeof b, "%d", p.pedidas);
        // -1 means that the seat has not bid yet, which must look different from a bid of 0.
        escribir(287, 413, p.pedidas == -1 ? "No pedido." : b);
        escribir(287, 428, "HECHAS: ");
        std::snprintf(b, sizeof b, "%d", p.hechas);
        escribir(287, 440, p.hechas == -1 ? "0" : b);
        return;
    }
    const int x = kLetrasX[cuadro];
    if (j.num_partida == 0)
        std::snprintf(b, sizeof b, "%s", p.nombre);
    else
        std::snprintf(b, sizeof b, "%s:%d pts.", p.nombre, s);
    escribir(x, kLetrasY[cuadro][0], b);
    std::snprintf(b, sizeof b, "PEDIDAS: %d", p.pedidas);
    escribir(x, kLetrasY[cuadro][1], p.pedidas == -1 ? "No ha pedido." : b);
    std::snprintf(b, sizeof b, "HECHAS: %d", p.hechas);
    escribir(x, kLetrasY[cuadro][2], p.hechas == -1 ? "HECHAS: " : b);
}

// Rebuilds the whole table from the game state, from the back to the front: the background wipes
// everything, so each later layer has to be drawn again, and the frames and seals come after the
// cards they lie on. Returns false when the background or a card in a table place could not be
// drawn; a failed hand card does not change the result. Copying to the window is left to the
// caller.
bool TVistaMesa::DibujarTodaPantalla() {
    bool ok = Dibujar("bmp4\\pantalla.bmp", 0, 0, 640, 480);
    if (j.fase >= zanfaro::kFaseRepartidor)
        for (int s = 0; s < NumAsientos; ++s) DibujaCuadro(s, kCaja);
    const int yo = j.quenumerosoy;
    // A deal number outside the table of card counts gives 0 cards, so the hand loop below draws
    // nothing instead of reading past the array.
    const int nc = j.num_partida >= 0 && j.num_partida < 29 ? j.num_cartas[j.num_partida] : 0;
    if (j.LetraPartida() == FormatoIndios) {
        for (int s = 0; s < NumAsientos; ++s) {
            const TCarta& c = j.PJugador[s]->carta[0];
            // In this format each seat's single card lies face up in its table place, except the
            // player's own, which stays hidden until the phase reaches kFaseGanadorBaza.
            if (c.numero == -1 || (s == yo && j.fase < zanfaro::kFaseGanadorBaza)) continue;
            const Rect& r = zanfaro::kCartaMesa[s];
            ok = Dibujar(c.FicheroCarta, r.x, r.y, r.w, r.h) && ok;
        }
    } else if (j.fase >= zanfaro::kFaseEmpiezanPujas && yo >= 0 && yo < NumAsientos) {
        for (int i = 0; i < nc && i < HuecosMano; ++i) {
            const TCarta& c = j.PJugador[yo]->carta[i];
            if (c.numero == -1) continue;
            // The hand is a grid four slots wide: slot 5 goes to column 5 % 4 = 1 and row 5 / 4 =
            // 1. PonerLupa uses the same grid, but counts its slots from 1.
            DibujarStretch(c.FicheroCarta, zanfaro::kHuecoX[i % 4], zanfaro::kHuecoY[i / 4],
                           zanfaro::kHuecoW, zanfaro::kHuecoH);
        }
    }
    if (j.fase >= zanfaro::kFaseBaza) {
        // Only the cards actually on the table, in play order from the leader.
        int primero = j.fase == zanfaro::kFaseTrasBaza ? j.QuienLeTocaTirar : j.PrimerTirador;
        if (primero < 0 || primero > 4) primero = 0;
        // The clamp keeps a bad count from reading past the five cards of a trick.
        const int cuantas = std::clamp(j.indice, 0, 5);
        for (int i = 0; i < cuantas; ++i) {
            const TCarta& c = j.CartasMesa[i];
            if (c.numero == -1) continue;
            // CartasMesa is in play order, not seat order, so the seat is counted on from the
            // leader: with five seats and leader 3, the third card (i = 2) belongs to seat 0.
            const Rect& r = zanfaro::kCartaMesa[(primero + i) % NumAsientos];
            ok = Dibujar(c.FicheroCarta, r.x, r.y, r.w, r.h) && ok;
        }
    }
    if (sellosVisibles) DibujarSellos();
    if (avisoSeguir) DibujarAvisoSeguir();
    MarcarJugables();
    MostrarTotal();
    // MostrarPintados and MostrarTipoPartida set these flags themselves, so once either has been
    // shown, every full redraw brings it back.
    if (dibujo.yapinta) MostrarPintados();
    if (dibujo.yatipopartida) MostrarTipoPartida();
    DibujarChat();
    return ok;
}

// Chooses the picture by phase. The very first call only notes that it happened and draws nothing,
// yet reports success. Otherwise false means that an image could not be drawn.
bool TVistaMesa::Paint() {
    if (j.inicio == 0) {
        j.inicio = 1;
        return true;
    }
    switch (j.fase) {
        case zanfaro::kFasePresentacion:
        case zanfaro::kFaseConectando:
            return DibujarPresentacion();
        case zanfaro::kFaseRedLista:
        case zanfaro::kFaseConectado: {
            bool ok = Dibujar("BMP4//PANTALLA.BMP", 0, 0, 640, 480);
            // The button is offered only while connected and with no game under way, the same
            // condition under which RosterInterino draws it.
            if (j.fase == zanfaro::kFaseConectado && sesion.yaexistepartida == 0)
                ok = Dibujar("BMP4\\BOTON.BMP", zanfaro::kBoton.x, zanfaro::kBoton.y,
                             zanfaro::kBoton.w, zanfaro::kBoton.h) &&
                     ok;
            if (sesion.estoyconectando)
                for (int s = 0; s < j.NumClientes && s < NumAsientos; ++s) DibujaCuadro(s, kCaja);
            DibujarChat();
            return ok;
        }
        default:
            return DibujarTodaPantalla();
    }
}

// Picks the badge of the deal's format. A digit goes straight into the file name, so '3' gives
// ncar3.bmp, while the normal format takes the number of cards of the current deal. Whatever
// matches no case keeps the badge for 8.
void TVistaMesa::MostrarTipoPartida() {
    dibujo.yatipopartida = 1;
    const char letra = j.LetraPartida();
    char nombre[32] = "bmp4//ncar8.bmp";
    if (letra >= '1' && letra <= '8')
        std::snprintf(nombre, sizeof nombre, "bmp4//ncar%c.bmp", letra);
    else if (letra == FormatoNormal) {
        const int n = j.num_cartas[j.num_partida];
        if (n >= 1 && n <= 8) std::snprintf(nombre, sizeof nombre, "bmp4//ncar%d.bmp", n);
    } else if (letra == FormatoIndios)
        std::snprintf(nombre, sizeof nombre, "bmp4//ncari.bmp");
    else if (letra == FormatoOcho)
        std::snprintf(nombre, sizeof nombre, "bmp4//ncaro.bmp");
    else if (letra == FormatoSubasta || letra == FormatoSubastaDoble)
        std::snprintf(nombre, sizeof nombre, "bmp4//ncars.bmp");
    const Rect& r = zanfaro::kInsignia;
    DibujarFichsTpte(nombre, "bmp4//mononcar.bmp", r.x, r.y, r.w, r.h, r.w, r.h);
}

void TVistaMesa::MostrarPintados() {
    dibujo.yapinta = 1;
    // White: black on the felt reads at only 4.1:1.
    EscribirTexto(18, 143, "PINTA: ", kBlanco, kFieltro, 12, 8, 400, "Arial");
    const Rect& r = zanfaro::kPinta;
    DibujarStretch(j.CartaPinta.FicheroCarta, r.x, r.y, r.w, r.h);
}

void TVistaMesa::MostrarReloj() {
    dibujo.estreloj += 1;
    // The four pictures go round: 1, 2, 3, 4 and then 1 again, and a starting value of 0 becomes
    // 1.
    if (dibujo.estreloj >= 5 || dibujo.estreloj < 1) dibujo.estreloj = 1;
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "bmp4//reloj%d.bmp", dibujo.estreloj);
    const Rect& r = zanfaro::kReloj;
    DibujarFichsTpte(nombre, "bmp4//monorel.bmp", r.x, r.y, r.w, r.h);
}

// Swaps the seat's box for the CartaPinta picture while a sound plays, then draws the box again.
// Both copies to the window are needed: without the first the card would never be seen, and
// without the second it would stay on screen.
void TVistaMesa::GloboGanador() {
    const int q = j.ganadorentubi;
    if (q < 0 || q > 4) return;
    DibujaCuadro(q, kFieltro);
    DibujarStretch(j.CartaPinta.FicheroCarta, kGlobo[q][0], kGlobo[q][1], 30, 46);
    CopiarAVentana();
    // Synchronous, so that the card stays up while the sound plays.
    Sonar("wav4\\ctira.wav", zanfaro::kSincrono, zanfaro::kSonidoPeticion);
    DibujaCuadro(q, kCaja);
    CopiarAVentana();
}

// Writes the sum of the bids so far against the cards of the deal, leaving out seats still at -1:
// bids of 2, 0 and 3 with 8 cards read "5/8". From 20 upwards the sum is replaced by an X.
void TVistaMesa::MostrarTotal() {
    int suma = 0;
    for (const auto& p : j.PJugador)
        if (p->pedidas != -1) suma += p->pedidas;
    const int nc = j.num_partida >= 0 && j.num_partida < 29 ? j.num_cartas[j.num_partida] : 0;
    char texto[16];
    if (suma >= 20)
        std::snprintf(texto, sizeof texto, "X/%1d", nc);
    else
        std::snprintf(texto, sizeof texto, "%1d/%1d", suma, nc);
    EscribirTexto(zanfaro::kTotalX, zanfaro::kTotalY, texto, kBlanco, kFieltro, 24, 16, 700,
                  "Times New Roman");
}

void TVistaMesa::DibujarChat() {
    const CuadroChat& c = *j.CuadroStatus;
    const Rect& r = zanfaro::kChat;
    RellenarRect(r.x, r.y, r.w, r.h, kBlanco);
    // Lines are cut at the box's edge instead of spilling over the table.
    const QRect caja(r.x, r.y, r.w, r.h);
    auto linea = [&](int l, int y) {
        const ColorRGB& k = c.colorlinea[l];
        memDC.DrawTextClipped(r.x, r.y + y, c.texto[l], kLetraChat, {{k.r, k.g, k.b}, std::nullopt},
                              caja);
    };
    for (int l = 0; l < c.numlineas && l < c.limitelineas; ++l) linea(l, 12 * l);
    memDC.FillRect(r.x, r.y + 11 * c.limitelineas + 3 - 2, r.w, 4, zanfaro::platform::kBlack);
    // The entry at index limitelineas is kept apart from the running lines and is drawn below the
    // bar whatever numlineas says.
    linea(c.limitelineas, 12 * c.limitelineas);
}

void TVistaMesa::DibujarSellos() {
    for (int s = 0; s < NumAsientos; ++s) {
        // A seat gets the good seal only for an exact match: 3 bid and 4 made is a miss, just as 2
        // made is.
        const bool hecha = j.PJugador[s]->hechas == j.PJugador[s]->pedidas;
        const zanfaro::Rect& r = zanfaro::kCartaMesa[s];
        DibujarFichsTpte(hecha ? "bmp4//ok.bmp" : "bmp4//notok.bmp",
                         hecha ? "bmp4//monok.bmp" : "bmp4//monnotok.bmp", r.x, r.y, r.w, r.h);
    }
}

// Returns the slots, counted from 0 and in rising order, that the player may play now;
// EmpiezaMiTurno relies on that order to highlight the first. Empty when the player has no valid
// seat.
std::vector<int> HuecosJugables(const TJuego& j) {
    const int yo = j.quenumerosoy;
    std::vector<int> huecos;
    if (yo < 0 || yo >= NumAsientos) return huecos;
    for (int h = 0; h < HuecosMano; ++h) {
        if (j.PJugador[yo]->carta[h].numero == -1) continue;
        // With no card on the table the player leads and any card will do, so the rule check is
        // not asked.
        if (j.indice == 0 || j.SePuedeTirarEsa(yo, h) == TiroValido) huecos.push_back(h);
    }
    return huecos;
}

// Draws frames over the cards already painted and never removes old ones, so the cards must be
// repainted first, as RepintarMano does. The highlight does not depend on the marking option, and
// it comes last to stay visible on a slot that has both frames.
void TVistaMesa::MarcarJugables() {
    if (j.fase != zanfaro::kFaseTiroPropio || j.LetraPartida() == FormatoIndios) return;
    if (opciones.marcarJugables)
        for (int h : HuecosJugables(j)) {
            const Rect r = zanfaro::RectHueco(h);
            DibujarMarco(r.x, r.y, r.w, r.h, zanfaro::kGrosorJugable, zanfaro::kMarcaJugable);
        }
    if (resalte >= 0 && resalte < HuecosMano) {
        const Rect r = zanfaro::RectHueco(resalte);
        DibujarMarco(r.x, r.y, r.w, r.h, zanfaro::kGrosorResalte, zanfaro::kMarcaResalte);
    }
}

void TVistaMesa::LienzoDeMesa::Dibujar(const char* f, int x, int y, int w, int h) {
    // Only this call records a failure; DibujarPresentacion turns it into its own result, because
    // the drawing calls of the canvas return nothing.
    if (!v.Dibujar(f, x, y, w, h)) falta = true;
}
void TVistaMesa::LienzoDeMesa::DibujarTpte(int r, int m, int x, int y, int w, int h) {
    v.DibujarTpte(r, m, x, y, w, h);
}
void TVistaMesa::LienzoDeMesa::EscribirResaltada(int x, int y, const char* t, int l, QColor ct,
                                                 QColor cl, int c) {
    v.EscribirResaltada(x, y, t, l, ct, cl, c);
}
void TVistaMesa::LienzoDeMesa::Sonar(const char* f, int como, int que) {
    v.Sonar(f, como, que);
}
void TVistaMesa::LienzoDeMesa::CopiarAVentana() {
    v.CopiarAVentana();
}

bool TVistaMesa::DibujarPresentacion() {
    presentacion.DibujarPantallaPresentacion(lienzo);
    return !lienzo.Falto();
}
