#pragma once
// The session with the game server: the own address, the connection with its
// attempts, the name, the rosters and the late join; the link that reads each
// frame once and hands it to its owner (the hand flow for the game's frames);
// and the ways the session ends.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/enlace_mano.h"
#include "client/enlace_servidor.h"
#include "client/estado_sesion.h"
#include "client/preguntas.h"
#include "client/relojes.h"
#include "comms/server_frame.h"
#include "engine/cjuego.h"

struct TEntornoCliente;
class TFlujoMano;
class TVistaMesa;

/// The client's side of the connection to the server.
class TSesion : public TEnlaceMano {
  public:
    /// `contexto` is the window: the link's notices and the retries run on its thread.
    TSesion(TJuego& juego, int modo, const char* direccion, EstadoSesion& estado, TVistaMesa& vista,
            TFlujoMano& flujo, TRelojes& relojes, TPreguntas& preguntas,
            const TEntornoCliente& entorno, QObject& contexto);
    ~TSesion() override;

    int cj;               ///< start mode 0..3
    char ldip[262] = {};  ///< server address of mode 3, as written
    int BrivoVoice = 0;   ///< the voice programs start with the game
    /// Presses EMPEZAR by itself once seated at a table with no game under way ("Otra
    /// partida" at the private table of an offline game, where nobody else can come).
    bool empezarSolo = false;
    /// Hook that enables the "&Menu" item once the game begins.
    std::function<void()> habilitarMenu;

    // ---- connection and registration
    void StartGame();
    void EstablecerConexiones();
    int ObtenerDireccionIP();
    void ConectarConServidor();
    /// Starts the connection attempts; the rest follows on the event loop.
    void Conectardos();
    /// The start button: the player asks for the end of the connection phase.
    void PedirFinConexion();

    // ---- the link
    /// Sends a frame to seat quien's socket (only 0 is ever open).
    int MandarA(int quien, const mensaje& m);
    /// Reads and handles one whole frame; called on the read notification.
    int EvSockMsg();
    /// Hands one frame, read once, to the handler of its kind.
    void Despachar(const zanfaro::comms::ServerFrame& trama);
    /// Menu "Ver mensajes pendientes": handles one waiting frame, if any.
    void RecibirUltimoMsg();
    /// Menu "Preguntar a Servidor".
    void AskingServer();
    /// Menu "Desconectar a": asks the server to remove seat n.
    void Desc(int n);
    /// The number of frames waiting in the gatherer.
    std::size_t TramasEnEspera() const { return enlace ? enlace->EnEspera() : 0; }

    // ---- the end
    /// Menu "Salir".
    void Salir();
    /// The window is closed.
    void Cerrar();
    /// Fatal error: message box "ERROR", then the end of the process.
    void ShutError(const char* texto);
    void ServidorOut();
    /// Fatal error of a missing picture file.
    void FaltaFichero();

    // ---- TEnlaceMano
    void Mandar(const mensaje& m) override { MandarA(0, m); }
    void Fatal(const char* texto) override { ShutError(texto); }
    void SinLeer(const std::function<void()>& trabajo) override;

  private:
    std::vector<std::string> ArgumentosServidorPropio() const;
    void FilasDePartidaGuardada(const zanfaro::comms::Reconnect& r);
    void IntentarConexion();
    bool ResolverDireccion();
    void ConexionResuelta(int codigo);
    bool ArrancarServidorPropio();
    void ServidorPropioAcabado(int codigo);
    void Conectado();
    void BienvenidaLenta();
    void MandarNombre();
    void IniciarBrivo();
    void LeerSocket();
    void AvisarLectura();
    void AtenderServidor(bool vacioEsNada);
    void ResolverEvConex(const zanfaro::comms::Roster& r);
    void RosterInterino(const zanfaro::comms::Roster& r);
    void RosterFinal(const zanfaro::comms::Roster& r);
    bool LeerAsientoRoster(const zanfaro::comms::RosterSeat& a, int s);
    void NombreRepetido(const std::string& nuevo);
    void JugadorEntra(const zanfaro::comms::Join& e);
    void JugadorSale(int asiento);
    void ResolverEvReconectar(const zanfaro::comms::Reconnect& r);

    TJuego& j;
    EstadoSesion& estado;
    TVistaMesa& vista;
    TFlujoMano& flujo;
    TRelojes& relojes;
    TPreguntas& preguntas;
    const TEntornoCliente& entorno;
    QObject& contexto;
    std::unique_ptr<TEnlaceServidor> enlace;
    bool lecturaActiva = false;
    bool manejando = false;  ///< a frame is being handled (a modal dialog may be open)
    int fallosConexion = 0;
    /// The server's numeric addresses (a name may have several) and the port; the attempts
    /// go through them in turn.
    std::vector<std::string> direccionesServidor;
    std::size_t direccionActual = 0;
    int puertoServidor = 0;
    bool servidorArrancado = false;    ///< this session started the server of its own machine
    QTimer esperaConexion;             ///< the time-out of the connect attempt under way
    bool esperandoBienvenida = false;  ///< connected; the server's first frame not read yet
    QTimer esperaBienvenida;           ///< its time-out
    /// Gone with the session: a late word of the server it started finds it gone.
    std::shared_ptr<bool> vida = std::make_shared<bool>(true);
};
