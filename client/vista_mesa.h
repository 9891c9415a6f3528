#pragma once
// The table view: the off-screen picture (640 x 480 at the window's scale) and
// everything drawn on it, the sounds that go with what it shows, the title
// screen, the magnifier, the marks of the own turn and the last trick.

#include <QColor>
#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "client/deslizamiento.h"
#include "client/estado_sesion.h"
#include "client/pantalla.h"
#include "client/ui/opciones_mesa.h"
#include "client/ui/presentacion.h"
#include "client/vista_mano.h"
#include "engine/cjuego.h"
#include "platform/color.h"
#include "platform/surface.h"

struct TEntornoCliente;

/// The platform's colour for a Qt colour.
zanfaro::platform::Rgb ColorPlataforma(QColor c);

/// The own hand slots (0..7) that may be played on the current trick, in hand order.
std::vector<int> HuecosJugables(const TJuego& j);

/// Draws the game state onto the table and shows it in the window.
class TVistaMesa : public TVistaMano {
  public:
    TVistaMesa(TJuego& juego, const TEntornoCliente& entorno, const OpcionesMesa& opciones,
               const EstadoSesion& sesion, TPantalla& pantalla);

    /// The off-screen picture.
    zanfaro::platform::Surface memDC;

    /// What the table shows beyond the game state.
    struct EstadoDibujo {
        int una = 0;            ///< lit letter of the "CONECTANDO" animation
        int yapinta = 0;        ///< the trump card is shown
        int yatipopartida = 0;  ///< the deal's badge is shown
        int estreloj = 0;       ///< the clock's picture 1..4
    } dibujo;

    /// The magnified own card under the pointer.
    struct EstadoPuntero {
        int estaono = 0;    ///< a card is magnified
        int estaba = 0;     ///< the picture under it is saved
        int cualantes = 0;  ///< its hand slot 1..8
        int posx = 0, posy = 0;
    } puntero;

    int resalte = -1;  ///< the own hand slot the keys have chosen, -1 none
    /// The ok / not-ok stamps of the deal just ended stay on the table until the next deal.
    bool avisoSeguir = false;  ///< "click to go on" beside the trick
    bool sellosVisibles = false;
    /// The title screen of phase 0.
    TPresentacion presentacion;

    // ---- drawing operations on memDC. What draws a picture file says whether it was
    //      there; its caller decides what a missing one means.
    bool Dibujar(const char* fichero, int x, int y, int w, int h);
    void DibujarStretch(const char* fichero, int x, int y, int w, int h);
    void DibujarFichsTpte(const char* fnormal, const char* fmono, int x, int y, int w, int h,
                          int wd = 0, int hd = 0);
    void DibujarTpte(int resid, int residmono, int x, int y, int w, int h);
    void RellenarRect(int x, int y, int w, int h, QColor color);
    /// A rectangle outline of pen width `grosor` inside (x, y) w x h.
    void DibujarMarco(int x, int y, int w, int h, int grosor, QColor color);
    void EscribirTexto(int x, int y, const char* texto, QColor color, QColor fondo, int alto,
                       int ancho, int peso, const char* familia);
    void EscribirResaltada(int x, int y, const char* texto, int longd, QColor colortexto,
                           QColor colorletra, int cual);
    /// Path of a game file below the game folder.
    std::string Ruta(const char* relativo) const;

    // ---- the table's parts
    void DibujarAvisoSeguir();
    void DibujaCuadro(int cuadro, QColor fondo);
    /// The window's paint: what the phase shows; false when a picture was missing.
    bool Paint();
    void MostrarReloj();
    void DibujarChat();
    void DibujarSellos();
    /// Frames on the playable cards and the keyboard's highlight (phase 30 only).
    void MarcarJugables();
    /// The hand drawn again with its marks, and shown.
    void RepintarMano();
    /// Copies only the clock's rectangle.
    void CopiarReloj();
    /// A game event as a chat line in the seat's colour (when the option is on).
    void Suceso(int asiento, const std::string& texto);
    /// Plays a sound file under its option (`como` 0 sync, 1 async).
    void Sonar(const char* fichero, int como, int que);
    /// The window painted again at once.
    void Repintar();

    // ---- the title screen and the wait for the server
    /// The title screen; false when a picture of it was missing.
    bool DibujarPresentacion();
    /// The title screen's next step: the new interval of its timer (0 keeps it); `falta`
    /// tells whether a picture was missing.
    int CambiarPresentacion(bool& falta);
    /// The "CONECTANDO" animation's next letter, shown.
    void AnimarConectando();

    // ---- the magnifier and the last trick
    /// Magnifies hand slot c (1..8) and shows it.
    void PonerLupa(int c);
    /// Puts back what the magnifier covered (not shown yet).
    void QuitarLupa();
    /// Shows the last completed trick over the table, or the table again.
    void MostrarUltimaBaza(bool mostrar);

    // ---- TVistaMano
    bool DibujarTodaPantalla() override;
    void CopiarAVentana() override;
    void NuevaMano() override {
        deslizamiento.Cortar();
        dibujo.yatipopartida = 1;
    }
    void MostrarTipoPartida() override;
    void MostrarPintados() override;
    void OcultarPinta() override { dibujo.yapinta = 0; }
    void MostrarPuja(int asiento, int puja) override;
    void MostrarTotal() override;
    void GloboGanador() override;
    bool TirarCarta(int quien, const TCarta& carta) override;
    void OlvidarLupa() override { puntero.estaono = puntero.estaba = puntero.cualantes = 0; }
    void MarcarGanador(int asiento) override;
    void BazaGanada(int asiento) override;
    void GuardarUltimaBaza(int ganador) override;
    void AvisoSeguir(bool visible) override;
    void Sellos(bool visibles) override;
    void SucesosPuntos() override;
    void GirarReloj() override;
    void AvisarTurno(const char* texto) override;
    void EmpiezaMiTurno() override;
    void Linea(const std::string& texto, QColor color) override;
    void RefrescarStatus() override;
    void Actualizar() override;
    void ManoRepartida() override;
    void RecogerBaza(int ganador) override;

    /// The cards' glide under way, if any (cut short by the next step).
    TDeslizamiento& Deslizamiento() { return deslizamiento; }

  private:
    /// The title screen draws through the view's own operations on memDC, and remembers a
    /// missing picture for its caller to tell.
    class LienzoDeMesa : public LienzoPresentacion {
      public:
        explicit LienzoDeMesa(TVistaMesa& v) : v(v) {}
        void Dibujar(const char* f, int x, int y, int w, int h) override;
        void DibujarTpte(int r, int m, int x, int y, int w, int h) override;
        void EscribirResaltada(int x, int y, const char* t, int l, QColor ct, QColor cl,
                               int c) override;
        void Sonar(const char* f, int como, int que) override;
        void CopiarAVentana() override;
        /// A picture was missing since the last question.
        bool Falto() { return std::exchange(falta, false); }

      private:
        TVistaMesa& v;
        bool falta = false;
    };

    TJuego& j;
    const TEntornoCliente& entorno;
    const OpcionesMesa& opciones;
    const EstadoSesion& sesion;
    TPantalla& pantalla;
    LienzoDeMesa lienzo{*this};
    QImage anterior;  ///< what the magnifier covers
    TCarta ultimaBaza[5];
    int ultimaBazaPrimero = -1, ultimaBazaGanador = -1;
    bool viendoUltimaBaza = false;
    /// A card picture at the table's scale, plain or scaled into w x h.
    QImage ImagenCarta(const char* fichero, int w, int h, bool estirar) const;
    /// Starts a glide at the speed of "Movimiento de las cartas" (or none).
    void Deslizar(std::vector<zanfaro::platform::OverlayPiece> fijas,
                  std::vector<PiezaMovil> moviles, int veces = 1);
    TDeslizamiento deslizamiento{[this](std::vector<zanfaro::platform::OverlayPiece> p) {
        pantalla.Superponer(std::move(p));
    }};
};
