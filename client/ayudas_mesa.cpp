// The table aids of the view: the cue of the own turn with the marks on the playable cards,
// the magnifier, the last trick on demand and the game events in the chat box.

#include "client/ayudas_mesa.h"

#include "client/disposicion.h"
#include "client/ui/fases.h"
#include "client/vista_mesa.h"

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

void TVistaMesa::PonerLupa(int c) {
    deslizamiento.Cortar();
    puntero.cualantes = c;
    puntero.posy = zanfaro::kHuecoY[(c - 1) / 4];
    puntero.posx = zanfaro::kHuecoX[(c - 1) % 4];
    anterior = memDC.Grab(puntero.posx - 20, puntero.posy - 30, 100, 120);
    DibujarStretch(j.PJugador[j.quenumerosoy]->carta[c - 1].FicheroCarta, puntero.posx - 20,
                   puntero.posy - 30, 100, 120);
    CopiarAVentana();
}

void TVistaMesa::QuitarLupa() {
    if (puntero.estaono != 1) return;
    memDC.DrawImage(anterior, puntero.posx - 20, puntero.posy - 30, anterior.width(),
                    anterior.height());
    puntero.estaono = puntero.estaba = puntero.cualantes = 0;
}

void TVistaMesa::RepintarMano() {
    deslizamiento.Cortar();
    const int yo = j.quenumerosoy;
    if (yo < 0 || yo >= NumAsientos) return;
    QuitarLupa();
    for (int h = 0; h < HuecosMano; ++h) {
        const TCarta& c = j.PJugador[yo]->carta[h];
        if (c.numero == -1) continue;
        const zanfaro::Rect r = RectHueco(h);
        DibujarStretch(c.FicheroCarta, r.x, r.y, r.w, r.h);
    }
    MarcarJugables();
    CopiarAVentana();
}

void TVistaMesa::EmpiezaMiTurno() {
    deslizamiento.Cortar();
    const std::vector<int> jugables = HuecosJugables(j);
    resalte = jugables.empty() ? -1 : jugables.front();
    AvisarTurno(kTeTocaJugar);
    RepintarMano();
}

void TVistaMesa::AvisarTurno(const char* texto) {
    if (!opciones.avisoTurno) return;
    const int yo = j.quenumerosoy;
    Linea(texto, ColorTextoAsiento(yo));
    RefrescarStatus();
    pantalla.Alertar();
    Sonar("wav4\\tocks.wav", zanfaro::kAsincrono, zanfaro::kSonidoResto);
}

void TVistaMesa::GuardarUltimaBaza(int ganador) {
    for (int i = 0; i < NumAsientos; ++i) ultimaBaza[i] = j.CartasMesa[i];
    ultimaBazaPrimero = j.PrimerTirador;
    ultimaBazaGanador = ganador;
}

void TVistaMesa::MostrarUltimaBaza(bool mostrar) {
    deslizamiento.Cortar();
    if (!mostrar) {
        if (!viendoUltimaBaza) return;
        viendoUltimaBaza = false;
        // The table as it is now, drawn again rather than kept aside as a second
        // table of pixels: frames may have come while the trick was shown.
        if (j.fase >= zanfaro::kFaseRepartidor)
            DibujarTodaPantalla();
        else
            Paint();
        CopiarAVentana();
        return;
    }
    if (viendoUltimaBaza || ultimaBazaPrimero < 0 || ultimaBazaPrimero >= NumAsientos ||
        j.fase < zanfaro::kFaseRepartidor)
        return;
    viendoUltimaBaza = true;
    QuitarLupa();
    for (int s = 0; s < NumAsientos; ++s) {
        const zanfaro::Rect& r = zanfaro::kCartaMesa[s];
        RellenarRect(r.x, r.y, r.w, r.h, kFieltro);
    }
    for (int i = 0; i < NumAsientos; ++i) {
        const TCarta& c = ultimaBaza[i];
        if (c.numero == -1) continue;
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

void TVistaMesa::Suceso(int asiento, const std::string& texto) {
    if (!opciones.sucesosChat || asiento < 0 || asiento >= NumAsientos) return;
    Linea(texto, ColorTextoAsiento(asiento));
}

void TVistaMesa::SucesosPuntos() {
    const int n = j.num_partida;
    if (n < 1 || n >= PartidasMax) return;
    // The seat boxes show the new totals at once, as the chat lines below do.
    for (int s = 0; s < NumAsientos; ++s) DibujaCuadro(s, zanfaro::kCaja);
    for (int s = 0; s < NumAsientos; ++s) {
        const TJugador& p = *j.PJugador[s];
        Suceso(s, LineaPuntos(p.nombre, p.score[n] - p.score[n - 1], p.score[n]));
    }
    RefrescarStatus();
}
