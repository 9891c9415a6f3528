// Card play and tricks, the step after each trick and the end of the game.

#include "client/disposicion.h"
#include "client/parejas.h"
#include "client/zanfaro4.h"
#include "comms/client_frames.h"
#include "comms/frame_text.h"

using namespace zanfaro::comms;

namespace {

const QColor kVerdeClaro(190, 255, 190);

// The outline around the trick winner's place, by seat.
constexpr zanfaro::Rect kMarcoGanador[5] = {{283, 362, 70, 108},
                                            {415, 293, 128, 57},
                                            {461, 8, 128, 57},
                                            {45, 8, 128, 57},
                                            {97, 293, 128, 57}};

}  // namespace

void TZanfaroWindow::PartidaSigte3() {
    TJuego& j = *PJuego;
    j.fase = 26;
    j.indice = 0;
    for (int i = 0; i < 5; ++i) j.CartasMesa[i] = CartaVacia();
    MandarA(0, BuildTirarCartas());
    MostrarPintados();
    MostrarTipoPartida();
    CopiarAVentana();
}

void TZanfaroWindow::ResolverEvCartas(const mensaje& m) {
    TJuego& j = *PJuego;
    if (j.indice == 0) {
        j.QuienLeTocaTirar = j.PrimerTirador;
        for (int i = 0; i < 5; ++i) j.CartasMesa[i] = CartaVacia();
    }
    if (j.fase < 26) return;
    j.QuienLeTocaTirar = zanfaro::SiguienteAsiento(m);
    const std::vector<zanfaro::Pareja> parejas = zanfaro::LeerParejas(m, 7);
    int puesta = -1;
    if (!parejas.empty()) {
        const zanfaro::Pareja& p = parejas.back();
        TCarta& hueco = j.PJugador[p.asiento]->carta[p.valor];
        if (hueco.numero != -1) {
            TirarCarta(p.asiento, hueco);
            j.CartasMesa[p.lugar] = hueco;
            hueco = CartaVacia();
            puesta = p.asiento;
        }
    }
    const int yo = j.quenumerosoy;
    if (j.QuienLeTocaTirar == yo && yo >= 0) {
        if (j.LetraPartida() == FormatoIndios)
            YoTiroCarta(373, 364);
        else
            j.fase = 30;
    }
    if (puesta >= 0) {
        if (j.QuienLeTocaTirar >= 0) j.QuienLeTocaTirar = (j.QuienLeTocaTirar + 1) % 5;
        if (j.indice < 5) j.indice += 1;
    }
    if (puesta >= 0 && puesta == yo) {
        DibujarTodaPantalla();
        CopiarAVentana();
        estaono = estaba = cualantes = 0;  // the magnified card is gone
    }
}

void TZanfaroWindow::YoTiroCarta(int x, int y) {
    TJuego& j = *PJuego;
    const int yo = j.quenumerosoy;
    if (yo < 0) return;
    int hueco = SobreQueCarta(x, y) - 1;
    if (j.indice != 0 && hueco != -1) {
        const int error = j.SePuedeTirarEsa(yo, hueco);
        if (error != TiroValido) {
            preguntas->Mensaje(MensajesTiro[error], "ERROR", true);
            hueco = -1;
        }
    }
    if (hueco == -1) return;
    if (std::optional<mensaje> f = BuildPlay(yo, hueco)) MandarA(0, *f);
    j.fase = 26;
}

void TZanfaroWindow::TirarCarta(int quien, const TCarta& carta) {
    const zanfaro::Rect& r = zanfaro::kCartaMesa[quien];
    Dibujar(carta.FicheroCarta, r.x, r.y, r.w, r.h);
    CopiarAVentana();
    if (PJuego->LetraPartida() != FormatoIndios || quien == PJuego->quenumerosoy)
        Sonar("wav4\\ctira.wav", 0, 107);
}

void TZanfaroWindow::PartidaSigte4() {
    if (Iniciador()) MandarA(0, BuildQuienGana());
}

void TZanfaroWindow::ResolverEvGanador(const mensaje& m) {
    TJuego& j = *PJuego;
    j.fase = 35;
    const char* c = m.contenido;
    const std::optional<int> w = SeatDigit(c[3]);
    if (c[1] == 'G' && c[2] == '=' && w && c[4] == '#') {
        j.elgan = *w;
        const zanfaro::Rect& r = kMarcoGanador[*w];
        for (int k = 0; k < 7; ++k) {
            const QColor color(21 * k, int(42.5 * k), 156 + int(16.5 * k));
            DibujarMarco(r.x, r.y, r.w, r.h, 7 - k, color);
            CopiarAVentana();
        }
        Sonar("wav4\\arpegio.wav", 1, 109);
        TJugador& g = *j.PJugador[*w];
        if (g.hechas == -1) g.hechas = 0;
        g.hechas += 1;
        DibujaCuadro(*w, kVerdeClaro);
    }
    if (c[5] == '1') {
        for (auto& s : j.PJugador) {
            if (s->hechas == -1) s->hechas = 0;
            if (s->pedidas == -1) s->pedidas = 0;
        }
        for (int s = 0; s < 5; ++s) {
            const bool hecha = j.PJugador[s]->hechas == j.PJugador[s]->pedidas;
            const zanfaro::Rect& r = zanfaro::kCartaMesa[s];
            DibujarFichsTpte(hecha ? "bmp4//ok.bmp" : "bmp4//notok.bmp",
                             hecha ? "bmp4//monok.bmp" : "bmp4//monnotok.bmp", r.x, r.y, r.w, r.h);
        }
        j.VerGanadores();
        CopiarAVentana();
    } else if (j.HacerClick == 0) {
        ClickSeguir();
    } else {
        CopiarAVentana();
    }
}

void TZanfaroWindow::ClickSeguir() {
    if (PJuego->fase != 35 || dadobot != 0) return;
    PJuego->fase = 36;
    yapinta = 0;
    MandarA(0, BuildClick());
    dadobot = 1;
    MostrarReloj();
    CopiarReloj();
    ArmarTimer(53, 550);
}

void TZanfaroWindow::PartidaSigte5(int quehacemos) {
    TJuego& j = *PJuego;
    PararTimer(53);
    if (quehacemos == 0) {
        j.Baza += 1;
        j.ahoraque = 2;
        j.PrimerTirador = j.QuienLeTocaTirar = j.elgan;
        j.indice = 0;
        DibujarTodaPantalla();
        CopiarAVentana();
        PartidaSigte3();
        return;
    }
    j.fase = 50;
    j.repartidor = (j.repartidor + 1) % 5;
    j.PrimerTirador = j.repartidor;
    ArmarTimer(52, 250);
}

void TZanfaroWindow::Continuar() {
    TJuego& j = *PJuego;
    switch (j.fase) {
        case 13:
            j.PrimerTirador = j.repartidor;
            PartidaSigte();
            break;
        case 14:
            PartidaSigte2();
            break;
        case 26:
            PartidaSigte3();
            break;
        case 34:
            PartidaSigte4();
            break;
        case 40:
            dadobot = 0;
            PartidaSigte5(j.ahoraque);
            break;
        case 50:
            dadobot = 0;
            j.PrimerTirador = j.repartidor;
            j.indice = 0;
            DecidirRepartir();
            break;
    }
}

void TZanfaroWindow::ResolverEvFinal(const mensaje& m) {
    TJuego& j = *PJuego;
    j.fase = 90;
    int asiento = 0, valor = 0;
    bool negativo = false;
    const bool cabe = j.num_partida >= 0 && j.num_partida < PartidasMax;
    for (int k = 5; cabe && k < kFrameSize && asiento < 5 && m.contenido[k] != '#'; ++k) {
        const char c = m.contenido[k];
        if (c >= '0' && c <= '9' && valor < 100000000) valor = valor * 10 + (c - '0');
        if (c == '-') negativo = true;
        if (c == '&') {
            j.PJugador[asiento++]->score[j.num_partida] = negativo ? -valor : valor;
            valor = 0;
            negativo = false;
        }
    }
    preguntas->FinDelJuego(j);
    j.esfin = 1;
    if (cabe) j.num_partida += 1;  // readers then use num_partida - 1 as the last row
    update();
}

void TZanfaroWindow::ResolverEvChat(const mensaje& m) {
    if (m.contenido[0] != 'C') return;
    const char s = m.contenido[1];
    if (s == '0' + PJuego->quenumerosoy) return;
    if (s >= '0' && s <= '4') {
        const std::string texto(FrameText(m).substr(2));
        Linea(texto, ColorAsiento(s - '0'));
    }
    RefrescarStatus();
}
