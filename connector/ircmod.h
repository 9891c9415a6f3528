// IRCInterface: the connector's IRC client. One connection to the IRC server, registration,
// the channel "#ZANFARO4", its member list, and every server line turned into one event code
// for the window that owns it.
#pragma once

#include <memory>
#include <string>

#include "connector/conmensajes.h"
#include "connector/ircline.h"
#include "connector/transporte.h"

// The window that receives the read notifications (message 1001).
class VentanaIRC {
  public:
    virtual ~VentanaIRC() = default;
    // One notification: wParam is the connection, lParam the packed socket event and error.
    virtual void EvIRCMsg(unsigned wParam, long lParam) = 0;
};

// Phases the window passes to Event.
inline constexpr int kFaseRegistro = 10;
inline constexpr int kFaseLista = 20;
inline constexpr int kFaseCanal = 30;

// The IRC client of the connector; its members are those the window reads after an event.
class IRCInterface {
  public:
    static constexpr int kMaxNombres = 128;

    // Takes the transport; startupwins 1 means this object starts (and releases) the sockets.
    IRCInterface(VentanaIRC* vent, int startupwins, const char* serv, int pto,
                 std::unique_ptr<zanfaro::irc::TransporteIRC> transporte);
    // Sends "QUIT" once a nickname was sent, then closes.
    ~IRCInterface();
    IRCInterface(const IRCInterface&) = delete;
    IRCInterface& operator=(const IRCInterface&) = delete;

    // Opens the connection and turns the notifications on; 1, or 0 with the code in reason.
    int Conectar();
    // The registration and channel commands; each moves status on (3, 4, 5, 6).
    void Nick(const char* nickname);
    void User(const char* nickname);
    void Join();
    void Who(const char* cadena);
    // Sends "PRIVMSG canal :cadena" when both together are at most 490 characters.
    void PrivMsg(const char* canal, const char* cadena);
    // Sends the chat connector message of quien to canal.
    void MensajeTexto(const char* quien, const char* canal, const char* quemensaje);
    // Sends the text in msg (tam bytes of buffer) as one line; 1, or -1 with reason.
    int Mandar(char* msg, int tam);
    // Reads what has arrived of the current line into reply: the length of the line with its
    // CR LF once it is whole, 0 while it is not yet complete, -1 on closure or error.
    int Recibir();
    // Read notifications go to w from now on / stop until they are turned on again.
    void ActivaMensajes(VentanaIRC* w);
    void DesactivaMensajes(VentanaIRC* w);
    // Handles one notification and returns its event code (kEv..., conmensajes.h).
    int Event(unsigned int wParam, long lParam, int fase);
    // Writes the dotted own address into direccion (16 bytes); unchanged when there is none.
    void GetLocalIP(char* direccion);
    // The numeric address (IPv4 or IPv6) of this end of the IRC connection, "" when none.
    std::string DireccionLocal() const { return transporte_ ? transporte_->DireccionLocal() : ""; }

    char Server[256] = {};
    int Puerto = 0;
    VentanaIRC* ventana = nullptr;
    int status = 0;
    int reason = 0;
    int yaexist = 0;
    char reply[zanfaro::irc::kMaxLinea + 1] = {};
    char myhost[128] = {};
    char listanombres[kMaxNombres][zanfaro::irc::kLargoNick] = {};
    char parametros[zanfaro::irc::kNumParametros][zanfaro::irc::kLargoParametro] = {};
    int indnames = 0;
    char remitente[zanfaro::irc::kLargoNick] = {};

  private:
    int Interpreta(int fase);
    int FaseRegistro();
    void FaseLista();
    void Pong();
    void Envia(const std::string& linea, int tam);
    void Avisa();

    std::unique_ptr<zanfaro::irc::TransporteIRC> transporte_;
    // Bytes of the line being received, kept across notifications until its CR LF arrives.
    std::string pendiente_;
    // Set while the rest of an over-long line is skipped.
    bool descartando_ = false;
    char anterior_ = 0;
};
