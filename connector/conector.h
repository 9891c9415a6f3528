// The connector window: the player list of "#ZANFARO4", the chat area, the input line and the
// invitation button, over one IRCInterface.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "connector/controles.h"
#include "connector/entorno.h"
#include "connector/ircmod.h"
#include "platform/window_timers.h"

// The connector dialog, client of the frame; receives the IRC client's notifications.
class TConectorDialog : public QWidget, public VentanaIRC {
  public:
    TConectorDialog(QWidget* padre, zanfaro::irc::EntornoConector entorno);
    ~TConectorDialog() override;

    // Reads the settings and creates the IRC client; starts timer 100. False when the program
    // had to end.
    bool SetupWindow();

    void EvIRCMsg(unsigned wParam, long lParam) override;
    void IniciarConexion();
    void ConexionOk();
    void MandarLine();
    void PonerEnChat(const char* nick, const char* mensaje);
    void NuevoJugador(const char* quien);
    void QuitarJugador(const char* quien);
    void MeteEnLista(const char (*lista)[zanfaro::irc::kLargoNick], int limite);
    void DibujarPing();
    void DibujarPong();
    void Invitar();
    void MeHanInvitado();
    void EjecutarZanfa(const char* dir);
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

    zanfaro::irc::EntornoConector entorno_;
    zanfaro::platform::WindowTimers timers_;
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
