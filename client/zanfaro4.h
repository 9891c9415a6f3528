#pragma once
// The table window of the game client: it owns the game state, talks to the
// game server over one TCP connection, runs the hand flow frame by frame and
// draws the table into a 640 x 480 off-screen picture.
//
// The members are split over several files by concern: enlace.cpp (server
// link and dispatch), conexion.cpp (connection and registration),
// mano_reparto.cpp, mano_pujas.cpp, mano_bazas.cpp (hand flow), dibujo.cpp and
// composicion.cpp (drawing), entrada.cpp (pointer and keys), ventana.cpp (window
// life, timers, sounds).

#include <QColor>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/enlace_servidor.h"
#include "client/preguntas.h"
#include "client/ui/fases.h"
#include "client/ui/opciones_mesa.h"
#include "client/ui/pintura.h"
#include "client/ui/presentacion.h"
#include "comms/mensaje.h"
#include "comms/server_frames.h"
#include "engine/cjuego.h"
#include "platform/color.h"
#include "platform/surface.h"
#include "platform/window_surface.h"

/// The platform's colour for a Qt colour.
zanfaro::platform::Rgb ColorPlataforma(QColor c);

/// Where the window finds its files and its server, and how it ends. The
/// program uses the defaults; tests point it at temporary folders and ports.
struct TEntornoCliente {
    std::string carpeta = ".";  ///< folder of bmp4/ and wav4/
    std::string carpetaDatos;   ///< folder of ZFR4DATA.DAT and CUADVIR.ZFR; empty: carpeta
    const std::string& Datos() const { return carpetaDatos.empty() ? carpeta : carpetaDatos; }
    int puerto = 1234;  ///< the game server's port
    /// Ends the process; tests record the code instead.
    std::function<void(int)> terminar;
    /// Plays a sound file (como 0 sync, 1 async); empty: no sound at all.
    std::function<void(const std::string&, int)> sonido;
    /// Told every status line as it is added (the box keeps only the last few).
    std::function<void(const std::string&)> alAnadirLinea;
    /// How long the server's greeting may take before the player is told it is slow; the
    /// wait goes on while the connection is open.
    int msBienvenidaLenta = 60000;
    /// Makes the link to the server; empty: the program's TCP link.
    std::function<std::unique_ptr<TEnlaceServidor>()> crearEnlace;
    /// Starts the game server beside the program in this start mode, telling `acabado` its
    /// exit code if it ends; false when it cannot start. Empty: the program's zfr4sv.
    std::function<bool(int modo, std::function<void(int codigo)> acabado)> arrancarServidor;
};

/// The main window (client area of the frame "Zanfaro v4.1-II").
class TZanfaroWindow : public zanfaro::platform::WindowSurface {
  public:
    TZanfaroWindow(QWidget* parent, int modo, const char* direccion, TPreguntas* preguntas,
                   TEntornoCliente entorno = {});
    ~TZanfaroWindow() override;

    /// Reads the settings flags and starts timer 50 (the presentation).
    void SetupWindow();

    // ---- game state and identity
    std::unique_ptr<TJuego> PJuego;
    int cj;               ///< start mode 0..3
    char ldip[262] = {};  ///< server address of mode 3, as written
    int BrivoVoice = 0;

    /// The bidding round under way.
    struct EstadoPujas {
        int pedirfor = -2;         ///< bids handled this round (the own bid's order)
        int empieza = 0;           ///< the seat that bids next
        int total_pedidas = 0;     ///< tricks bid so far
        int vistas = 0;            ///< bid frames of this phase handled, repeats not counted
        bool paloElegido = false;  ///< the own trump choice of this deal's auction is sent
        /// Bid frames that came before the window moved on from the deal; handled when
        /// it has, in the order they came.
        std::vector<zanfaro::comms::TurnFrame> tempranas;
    } puja;

    /// Play frames of the trick under way handled, repeats not counted.
    int tirosVistos = 0;

    /// The magnified own card under the pointer.
    struct EstadoPuntero {
        int estaono = 0;    ///< a card is magnified
        int estaba = 0;     ///< the picture under it is saved
        int cualantes = 0;  ///< its hand slot 1..8
        int posx = 0, posy = 0;
    } puntero;

    /// What the table shows beyond the game state.
    struct EstadoDibujo {
        int una = 0;            ///< lit letter of the "CONECTANDO" animation
        int yapinta = 0;        ///< the trump card is shown
        int yatipopartida = 0;  ///< the deal's badge is shown
        int estreloj = 0;       ///< the clock's picture 1..4
    } dibujo;

    /// Where the session stands with the server.
    struct EstadoSesion {
        int estoyconectando = 0;  ///< rosters are still coming
        int yaexistepartida = 0;  ///< a game was under way when we joined
        int dadobot = 0;          ///< the click after a trick is given; the clock runs
    } sesion;

    // ---- the off-screen picture (640 x 480)
    zanfaro::platform::Surface memDC;

    // ---- server link (enlace.cpp)
    /// Sends a frame to seat quien's socket (only 0 is ever open).
    int MandarA(int quien, const mensaje& m);
    /// Sends a text frame; the text is NUL-terminated at the start.
    int MandarTexto(const std::string& texto);
    /// Reads and handles one whole frame; called on the read notification.
    int EvSockMsg();
    /// Reads one whole frame once, as the client reads (tolerantly), and hands
    /// what it says to the handler of its kind.
    void Despachar(const mensaje& m);
    /// Menu "Ver mensajes pendientes": handles one waiting frame, if any.
    void RecibirUltimoMsg();
    /// Menu "Preguntar a Servidor".
    void AskingServer();
    /// Menu "Desconectar a": asks the server to remove seat n.
    void Desc(int n);
    /// Menu "Salir".
    void Salir();
    /// Fatal error: message box "ERROR", then the end of the process.
    void ShutError(const char* texto);
    void ServidorOut();
    /// Fatal error of a missing picture file.
    void FaltaFichero();
    /// 1 when the own seat is the lowest human seat.
    int Iniciador() const;

    // ---- connection and registration (conexion.cpp)
    void StartGame();
    void EstablecerConexiones();
    int ObtenerDireccionIP();
    void ConectarConServidor();
    /// Starts the connection attempts; the rest follows on the event loop.
    void Conectardos();
    void ResolverEvConex(const zanfaro::comms::Roster& r);
    void ResolverEvReconectar(const zanfaro::comms::Reconnect& r);
    void IniciarBrivo();

    // ---- hand flow (mano_*.cpp)
    void DecidirRepartir();
    void ResolverEvRepartidor(int repartidor);
    void PartidaSigte();
    void Repartir();
    void ResolverEvBaraja(const zanfaro::comms::Deal& d);
    void PartidaSigte2();
    void ResolverEvPedir(const zanfaro::comms::TurnFrame& f);
    void ResolverSubastados(int ganador);
    void ResolverTubis(int palo);
    void FinDePujas(const zanfaro::comms::BidEnd& e);
    /// The bid dialog loop of the own seat for the current deal's letter.
    int PreguntarPuja(int maximo, int n, int total, int orden, int pinta, int subastados);
    int PujaPropia();
    void PartidaSigte3();
    void ResolverEvCartas(const zanfaro::comms::TurnFrame& f);
    void YoTiroCarta(int x, int y);
    void TirarCarta(int quien, const TCarta& carta);
    void PartidaSigte4();
    void ResolverEvGanador(const zanfaro::comms::TrickWinner& g);
    void PartidaSigte5(int quehacemos);
    void ResolverEvFinal(const zanfaro::comms::Scores& puntos);
    void ResolverEvChat(const zanfaro::comms::ChatLine& c);
    /// The click that continues after a trick (phase 35).
    void ClickSeguir();
    /// Continuation timer 52, by phase.
    void Continuar();

    // ---- drawing (dibujo.cpp, composicion.cpp). What draws a picture file
    // says whether it was there; its caller decides what a missing one means.
    bool Dibujar(const char* fichero, int x, int y, int w, int h);
    void DibujarStretch(const char* fichero, int x, int y, int w, int h);
    void DibujarFichsTpte(const char* fnormal, const char* fmono, int x, int y, int w, int h,
                          int wd = 0, int hd = 0);
    void DibujarTpte(int resid, int residmono, int x, int y, int w, int h);
    void DibujaCuadro(int cuadro, QColor fondo);
    void EscribirResaltada(int x, int y, const char* texto, int longd, QColor colortexto,
                           QColor colorletra, int cual);
    void RellenarRect(int x, int y, int w, int h, QColor color);
    /// A rectangle outline of pen width `grosor` inside (x, y) w x h.
    void DibujarMarco(int x, int y, int w, int h, int grosor, QColor color);
    void EscribirTexto(int x, int y, const char* texto, QColor color, QColor fondo, int alto,
                       int ancho, int peso, const char* familia);
    bool DibujarTodaPantalla();
    bool Paint();
    void MostrarTipoPartida();
    void MostrarPintados();
    void MostrarReloj();
    void GloboGanador();
    void MostrarTotal();
    void DibujarChat();
    /// Chat box drawn, then the picture copied to the window.
    void RefrescarStatus();
    /// Adds a status line in a colour (no refresh).
    void Linea(const std::string& texto, QColor color);
    /// Copies the off-screen picture to the window at once.
    void CopiarAVentana();
    /// Copies only the clock's rectangle (kCopiaReloj).
    void CopiarReloj();

    // ---- input (entrada.cpp)
    int SobreQueCarta(int x, int y) const;
    void EvMouseMove(int x, int y);
    void EvLButtonDown(int x, int y);
    void EvKeyDown(int tecla);
    /// Types one Latin-1 character into the chat line ('\r' sends it; never an empty one).
    void TeclearChat(char c);

    // ---- table aids (ayudas_mesa.cpp): keyboard play, the own turn's cue, the last trick,
    //      the game events in the chat box
    OpcionesMesa opcionesMesa;
    /// Return, Space, Left, Right and Up on the table; true when the key was taken.
    bool TeclaDeMesa(int tecla);
    /// The own hand slots (0..7) that may be played on the current trick, in hand order.
    std::vector<int> HuecosJugables() const;
    /// The own turn to play has come: the cue, the marks and the highlight on the first card.
    void EmpiezaMiTurno();
    /// The cue of the own turn: the status line, the attention hint, a short sound.
    void AvisarTurno(const char* texto);
    /// Frames on the playable cards and the keyboard's highlight (phase 30 only).
    void MarcarJugables();
    /// The hand drawn again with its marks, and shown.
    void RepintarMano();
    /// Moves the highlight to the next (+1) or previous (-1) playable card.
    void MoverResalte(int paso);
    /// Plays the highlighted card with the legality check of a click.
    void JugarResaltada();
    /// Puts back what the magnifier covered.
    void QuitarLupa();
    /// Keeps the completed trick and its winner for MostrarUltimaBaza.
    void GuardarUltimaBaza(int ganador);
    /// Shows the last completed trick over the table, or the table again.
    void MostrarUltimaBaza(bool mostrar);
    /// A game event as a chat line in the seat's colour (when the option is on).
    void Suceso(int asiento, const std::string& texto);
    /// Every seat's points of the deal just scored, as game events.
    void SucesosPuntos();
    /// An option of "Opciones" changed: kept in the preferences file and shown at once.
    void OpcionesMesaCambiadas();
    int resalte = -1;  ///< the highlighted hand slot, -1 none
    TCarta ultimaBaza[5];
    int ultimaBazaPrimero = -1, ultimaBazaGanador = -1;
    bool viendoUltimaBaza = false;
    /// The ok / not-ok stamps of the deal just ended stay on the table until the next deal.
    bool sellosVisibles = false;
    void DibujarSellos();

    // ---- timers and sounds (ventana.cpp)
    void ArmarTimer(int id, int ms);
    void PararTimer(int id);
    bool TimerActivo(int id) const;
    void EvTimer(int id);
    void Sonar(const char* fichero, int como, int que);
    /// Path of a game file below the game folder.
    std::string Ruta(const char* relativo) const;

    /// Test access: the number of frames waiting in the gatherer.
    std::size_t TramasEnEspera() const { return enlace ? enlace->EnEspera() : 0; }
    /// Hook that enables the "&Menu" item once the game begins.
    std::function<void()> habilitarMenu;
    /// The title screen of phase 0.
    TPresentacion presentacion;

  protected:
    void timerEvent(QTimerEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void LeerAjustes();
    void AvisarLectura();
    void IntentarConexion();
    bool ResolverDireccion();
    void ConexionResuelta(int codigo);
    bool ArrancarServidorPropio();
    void ServidorPropioAcabado(int codigo);
    void Conectado();
    void MandarNombre();
    void LeerSocket();
    void AtenderServidor(bool vacioEsNada);
    void RosterInterino(const zanfaro::comms::Roster& r);
    void RosterFinal(const zanfaro::comms::Roster& r);
    void NombreRepetido(const std::string& nuevo);
    bool LeerAsientoRoster(const zanfaro::comms::RosterSeat& a, int s);
    void JugadorEntra(const zanfaro::comms::Join& e);
    void JugadorSale(int asiento);

    /// The title screen; false when a picture of it was missing.
    bool DibujarPresentacion();

    /// The title screen draws through the window's own operations on memDC,
    /// and remembers a missing picture for its caller to tell.
    class Lienzo : public LienzoPresentacion {
      public:
        explicit Lienzo(TZanfaroWindow& v) : v(v) {}
        void Dibujar(const char* f, int x, int y, int w, int h) override;
        void DibujarTpte(int r, int m, int x, int y, int w, int h) override;
        void EscribirResaltada(int x, int y, const char* t, int l, QColor ct, QColor cl,
                               int c) override;
        void Sonar(const char* f, int como, int que) override;
        void CopiarAVentana() override;
        /// A picture was missing since the last question.
        bool Falto() { return std::exchange(falta, false); }

      private:
        TZanfaroWindow& v;
        bool falta = false;
    };
    std::unique_ptr<Lienzo> lienzo;
    TPreguntas* preguntas;
    TEntornoCliente entorno;
    std::unique_ptr<TEnlaceServidor> enlace;
    bool lecturaActiva = false;
    bool manejando = false;  ///< a frame is being handled (a modal dialog may be open)
    int fallosConexion = 0;
    /// The server's numeric addresses (a name may have several) and the port; the attempts
    /// go through them in turn.
    std::vector<std::string> direccionesServidor;
    std::size_t direccionActual = 0;
    int puertoServidor = 0;
    bool servidorArrancado = false;    ///< this window started the server of its own machine
    int esperaConexion = 0;            ///< the time-out timer of the connect attempt under way
    bool esperandoBienvenida = false;  ///< connected; the server's first frame not read yet
    int esperaBienvenida = 0;          ///< its time-out timer
    int timers[4] = {0, 0, 0, 0};
    QImage anterior;
};
