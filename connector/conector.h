// The connector window: the player list of "#ZANFARO4", the chat area, the input line and the
// invitation button, over one IRCInterface.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "connector/controles.h"
#include "connector/direcciones.h"
#include "connector/enlaces.h"
#include "connector/entorno.h"
#include "connector/ircmod.h"
#include "platform/window_timers.h"

// The settings file is missing, or there but unreadable.
inline constexpr const char* kAvisoSinFichero =
    "NO HAY FICHERO DE DATOS .DAT. POR FAVOR, EJECUTA EL PERSONALIZADOR";
inline constexpr const char* kAvisoFicheroDanado =
    "EL FICHERO DE DATOS ZFR4DATA.DAT ESTÁ DAÑADO. POR FAVOR, EJECUTA EL PERSONALIZADOR";

class TInvitaDialog;

// The connector dialog, client of the frame; receives the IRC client's notifications.
class TConectorDialog : public QWidget, public VentanaIRC {
  public:
    TConectorDialog(QWidget* padre, zanfaro::irc::EntornoConector entorno);
    ~TConectorDialog() override;

    // Reads the settings and creates the IRC client; starts timer 100. False when the program
    // had to end.
    bool SetupWindow();

    // One line from the IRC server, with the notifications off while it is handled.
    void EvIRCMsg(unsigned wParam, long lParam) override;
    // Timer 100: connects, then sends the nickname and the user.
    void IniciarConexion();
    // The channel is joined: shows the chat and the list and asks for the members.
    void ConexionOk();
    // Enter in the input line: sends it to the channel as chat (only once in the channel).
    void MandarLine();
    // Appends "<nick> mensaje" to the chat area.
    void PonerEnChat(const char* nick, const char* mensaje);
    // A player joined / left the channel: the list and a line under "Sistema".
    void NuevoJugador(const char* quien);
    void QuitarJugador(const char* quien);
    // Fills the list with the system nicknames among the first limite WHO names.
    void MeteEnLista(const char (*lista)[zanfaro::irc::kLargoNick], int limite);
    // "PING?" on a PING, "PONG!" 600 ms later; the area is cleared 1000 ms after that.
    void DibujarPing();
    void DibujarPong();
    // Invites the selected players and, once they answered, starts the game here.
    void Invitar();
    // Shows an invitation received and answers it.
    void MeHanInvitado();
    // The accepted inviter started the game: the client joins it at dir, and the program ends.
    void EjecutarZanfa(const char* dir);
    // The same for a start at a list of addresses ("a,b"): the client gets the first of them
    // that this machine reaches.
    void EjecutarZanfaEn(const char* lista);
    // Where the friends reach this machine's server, found when inviting.
    const zanfaro::irc::DireccionesAnfitrion& Anfitrion() const { return anfitrion_; }
    // Host: joins the guests of these seats (names in tabla) through tunnels, and starts its
    // own client once every tunnel has worked or failed.
    void EmpezarEnlaces(const std::vector<int>& asientos,
                        const char (*tabla)[zanfaro::irc::kLargoNick]);
    // A tunnel line from IRC, taken only from the connector it belongs to.
    void EnlaceRecibido();
    // True when the tunnel program is beside this one.
    bool TunelDisponible() const;
    // The invited seat of this connector's accepted invitation (0: none).
    int asientoPropio = 0;

    // An ERROR line from the server: the user chooses to end or to stay.
    void ShutError(const char* errormsg);

    // True once the program has been told to end; the window then does nothing more.
    bool Terminado() const { return terminado_; }

    MiCuadroChat* CuadroChat = nullptr;
    MiChatLine* ChatLine = nullptr;
    MiListaJugadores* Jugadores = nullptr;
    QPushButton* BotonInvitar = nullptr;
    int fase = 0;
    std::unique_ptr<IRCInterface> MyIRC;
    char TipoConex = 0;
    char SendServer[256] = {};
    unsigned long email = 0;
    char nombre[9] = {};
    char nickname[zanfaro::irc::kLargoNick] = {};
    char invitador[9] = {};

    // What the ping area shows: 0 nothing, 1 "PING?", 2 "PING?" and "PONG!".
    int EstadoPing() const { return ping_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void EvTimer(int numero);
    void Arrancar(int numero, int ms);
    void Parar(int numero);
    void Terminar(int codigo);
    void Error(const std::string& texto);
    void Atiende(int evento);
    void Sistema(const std::string& texto);
    void EnlaceInvitado(int asiento, const std::string& linea);
    void ComprobarEnlaces();
    std::vector<std::string> ArgumentosTunel(const std::vector<std::string>& papel) const;

    // Host: the tunnel of each seat, the seat's name, what failed.
    std::map<int, std::unique_ptr<zanfaro::irc::EnlaceConector>> enlaces_;
    std::map<int, std::string> nombresEnlace_;
    std::vector<std::string> fallosEnlace_;
    bool esperandoEnlaces_ = false;
    // Guest: the tunnel to the accepted inviter.
    std::unique_ptr<zanfaro::irc::EnlaceConector> enlace_;

    // Removes the invitation's port mapping when no server took it over.
    void SoltarMapeo();
    QList<QListWidgetItem*> ElegidosParaInvitar();
    void BuscarAnfitrion();
    void EmpezarPartida(const TInvitaDialog& dialogo, const char (*tabla)[zanfaro::irc::kLargoNick],
                        const char* direccion);

    zanfaro::irc::EntornoConector entorno_;
    zanfaro::platform::WindowTimers timers_;
    zanfaro::irc::DireccionesAnfitrion anfitrion_;
    bool terminado_ = false;
    int ping_ = 0;
};

// The frame: caption "Zanfaro v4.1 - BrivoConector", fitted around the dialog and centred.
class TConectorFrame : public QWidget {
  public:
    TConectorFrame(zanfaro::irc::EntornoConector entorno);
    // Creates and places the dialog; false when the program had to end.
    bool SetupWindow();
    TConectorDialog* TConectorDial = nullptr;
};
