/*
 * Drives a lobby window that sits on one IRC connection. SetupWindow reads the settings, creates
 * the client and arms a timer; when it fires, IniciarConexion connects and registers, and from
 * then on each server line enters through EvIRCMsg, is turned into an event code by the client and
 * is dispatched by Atiende. The field fase moves from registration to member list to channel, and
 * decides what is painted and whether chat may be sent. Once Terminar sets terminado_, later
 * timers, lines and chat input are ignored.
 */
#include "connector/conector.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <cstring>

#include "connector/dibujo.h"
#include "platform/error_text.h"
#include "platform/gray_style.h"
#include "platform/screen_place.h"
#include "platform/text.h"
#include "settings/zfr4data.h"
#include "version.h"

using namespace zanfaro::irc;

namespace {

constexpr int kTimerConexion = 100;
constexpr int kTimerPuntos = 101;
constexpr int kTimerPong = 102;
constexpr int kTimerBorraPing = 103;
// Their delays in milliseconds.
constexpr int kMsConexion = 100;
// IniciarConexion writes "Conectando." and each tick adds a dot, so after two seconds of waiting
// the line shows five dots.
constexpr int kMsPuntos = 500;
constexpr int kMsPong = 600;
constexpr int kMsBorraPing = 1000;
// Counted in QString characters, not bytes: 255 letters "ñ" take 510 bytes in UTF-8, which is why
// MandarLine cuts a second time by encoded size.
constexpr int kMaxLineaChat = 255;
constexpr int kMaxError = 169;
// Light letters on the green: the old blue read at 2.2:1 there.
const QColor kLetraConectando(255, 255, 160);

void PintaFondo(QWidget* w) {
    zanfaro::platform::ApplyGrayDialogStyle(w);
    zanfaro::platform::SetBackgroundColor(w, {0, 128, 0});
}

// Names and texts from other players may be Latin-1 as well as UTF-8.
QString Texto(const char* bytes) {
    return zanfaro::platform::ToQString(bytes);
}

}  // namespace

TConectorDialog::TConectorDialog(QWidget* padre, EntornoConector entorno)
    : QWidget(padre), entorno_(std::move(entorno)), timers_([this](int numero) {
          // Every timer is stopped as it fires; those that repeat start themselves again.
          Parar(numero);
          EvTimer(numero);
      }) {
    setFixedSize(Unidades(0, 0, 305, 245).size());
    Jugadores = new MiListaJugadores(this);
    Jugadores->setGeometry(Unidades(219, 16, 78, 182));
    ChatLine = new MiChatLine(this, this);
    ChatLine->setGeometry(Unidades(7, 225, 290, 11));
    CuadroChat = new MiCuadroChat(this);
    CuadroChat->setGeometry(Unidades(8, 16, 198, 183));
    BotonInvitar = new QPushButton("Invitar a partida", this);
    BotonInvitar->setGeometry(Unidades(222, 206, 70, 14));
    // The controls are children of this dialog, so Qt deletes them with it and the destructor
    // leaves them alone.
    connect(BotonInvitar, &QPushButton::clicked, this, [this] { Invitar(); });
}

TConectorDialog::~TConectorDialog() {
    // The order matters: no timer may fire during teardown, and the client goes while entorno_ and
    // timers_ still exist. Left to the automatic member destruction, MyIRC would outlive both,
    // because it is declared before them.
    timers_.KillAll();
    SoltarMapeo();
    // Deleting the client sends "QUIT" once registered.
    MyIRC.reset();
}

bool TConectorDialog::SetupWindow() {
    PintaFondo(this);
    // The chat area and the list stay hidden until ConexionOk; the input line remains visible
    // because it shows the connection progress.
    CuadroChat->hide();
    Jugadores->hide();
    ChatLine->MostrarCursor(false);

    LecturaDatos datos = LeerDatos(entorno_.Datos(), CampoDatos::PuertoIRC);
    if (datos.estado != EstadoDatos::Correcto) {
        // A file that is there but cannot be read is not a missing one: say which it is.
        entorno_.mensaje(
            this, datos.estado == EstadoDatos::NoExiste ? kAvisoSinFichero : kAvisoFicheroDanado,
            "ERROR", BotonesCaja::Ok);
        Terminar(1);
        return false;
    }
    // The name as the nickname carries it, so that comparisons with other connectors and the
    // texts they receive agree even for a name longer than seven characters.
    CopiaCortada(nombre, 8, datos.datos.nombre.c_str());
    CopiaCortada(SendServer, sizeof SendServer, datos.datos.servidorIRC.c_str());
    TipoConex = datos.datos.tipoConexion;
    // Despite its name, email holds the IRC port, and it is cast back to int for the client just
    // below.
    email = static_cast<unsigned long>(datos.datos.puertoIRC);

    MyIRC = std::make_unique<IRCInterface>(this, 1, SendServer, static_cast<int>(email),
                                           entorno_.crearTransporte());
    if (MyIRC->status != 1) {
        Error("No se pudo iniciar BrivoConector.\nRazón: " +
              zanfaro::platform::ErrorWithMeaning(MyIRC->reason));
        return false;
    }
    // Started only now: a message box above runs the event loop, and the connection must not
    // start under it without settings.
    Arrancar(kTimerConexion, kMsConexion);
    return true;
}

// The phase is set before painting so that paintEvent draws the connecting banner. repaint() draws
// at once, whereas update() would wait for the event loop, which does not run again until Conectar
// has returned.
void TConectorDialog::IniciarConexion() {
    fase = kFaseRegistro;
    Arrancar(kTimerPuntos, kMsPuntos);
    ChatLine->setText(ChatLine->text() + "Conectando.");
    repaint();
    if (!MyIRC->Conectar()) {
        // Stopped before the error box, whose own event loop would otherwise keep adding dots
        // behind it.
        Parar(kTimerPuntos);
        std::string texto =
            "No se pudo conectar.\nRazón: " + zanfaro::platform::ErrorWithMeaning(MyIRC->reason);
        if (MyIRC->reason == kWsaHostNotFound)
            texto += ".\nServidor intentado: " + std::string(SendServer);
        Error(texto);
        return;
    }
    // Notifications are switched on before the nickname and user are sent, so the replies to them
    // reach EvIRCMsg.
    MyIRC->ActivaMensajes(this);
    CopiaCortada(nickname, sizeof nickname, NickDe(nombre).c_str());
    MyIRC->Nick(nickname);
    MyIRC->User(nickname);
}

// Handling a line can open a message box, which runs the event loop; with notifications on, a
// second line could enter here before the first is finished. They stay off if the handler ended
// the program.
void TConectorDialog::EvIRCMsg(unsigned wParam, long lParam) {
    if (terminado_) return;
    MyIRC->DesactivaMensajes(this);
    Atiende(MyIRC->Event(wParam, lParam, fase));
    if (!terminado_) MyIRC->ActivaMensajes(this);
}

void TConectorDialog::Atiende(int evento) {
    switch (evento) {
        case kEvErrorServidor:
            Parar(kTimerPuntos);
            ShutError(MyIRC->parametros[1]);
            break;
        case kEvFinNombres:
            ConexionOk();
            break;
        case kEvFinWho:
            // The WHO reply completes the join: the list is filled, chat is allowed from this
            // phase on, and the progress text and banner disappear.
            MeteEnLista(MyIRC->listanombres, MyIRC->indnames);
            fase = kFaseCanal;
            ChatLine->clear();
            ChatLine->MostrarCursor(true);
            Parar(kTimerPuntos);
            update();
            break;
        case kEvNickEnUso:
            Error("Nick ya en uso. Por favor, utiliza otro");
            break;
        case kEvChat:
            PonerEnChat(MyIRC->parametros[0], MyIRC->parametros[1]);
            break;
        case kEvEntra:
            NuevoJugador(MyIRC->parametros[0]);
            break;
        case kEvSale:
            QuitarJugador(MyIRC->parametros[0]);
            break;
        case kEvInvitacion:
            MeHanInvitado();
            break;
        case kEvPing:
            DibujarPing();
            break;
        case kEvEnlace:
            EnlaceRecibido();
            break;
        case kEvInicio:
            // A start counts only when an invitation has been accepted, so invitador is not empty,
            // and the line comes from that same player.
            if (invitador[0] != '\0' && EsNickDe(MyIRC->remitente, invitador)) {
                EjecutarZanfa(MyIRC->parametros[0]);
            }
            break;
        case kEvInicioDirecciones:
            if (invitador[0] != '\0' && EsNickDe(MyIRC->remitente, invitador)) {
                EjecutarZanfaEn(MyIRC->parametros[0]);
            }
            break;
        default:
            break;
    }
}

// The banner is still painted in this phase; it goes when the end of the WHO reply arrives in
// Atiende.
void TConectorDialog::ConexionOk() {
    fase = kFaseLista;
    CuadroChat->show();
    Jugadores->show();
    MyIRC->Who(kCanal);
}

void TConectorDialog::MandarLine() {
    if (fase < kFaseCanal || terminado_) return;
    // The other connectors keep a chat text of kLargoParametro - 1 bytes: the line is cut to
    // that here, between whole characters, so that the sender sees what the others see.
    QString linea = ChatLine->text().left(kMaxLineaChat);
    while (linea.toUtf8().size() > kLargoParametro - 1) linea.chop(1);
    QByteArray texto = linea.toUtf8();
    ChatLine->clear();
    MyIRC->MensajeTexto(nombre, kCanal, texto.constData());
    // An IRC server does not normally send a channel message back to its sender, so the line is
    // added to the local chat here.
    PonerEnChat(nombre, texto.constData());
}

void TConectorDialog::PonerEnChat(const char* nick, const char* mensaje) {
    CuadroChat->Anadir("<" + Texto(nick) + "> " + Texto(mensaje));
}

void TConectorDialog::Sistema(const std::string& texto) {
    PonerEnChat("Sistema", texto.c_str());
}

void TConectorDialog::NuevoJugador(const char* quien) {
    Jugadores->addItem(Texto(quien));
    Sistema(std::string("Nuevo Jugador: ") + quien + ".");
}

// The match is on the whole name but ignores case. A name not in the list leaves no chat line, and
// with duplicates only the first entry goes; deleting the item also takes it out of the widget.
void TConectorDialog::QuitarJugador(const char* quien) {
    QList<QListWidgetItem*> hallados = Jugadores->findItems(Texto(quien), Qt::MatchFixedString);
    if (hallados.isEmpty()) return;
    delete hallados.front();
    Sistema(std::string("El Jugador ") + quien + " se ha ido.");
}

void TConectorDialog::MeteEnLista(const char (*lista)[kLargoNick], int limite) {
    for (int i = 0; i < limite; ++i) {
        // The first two characters mark a player's nickname and are not shown: "Z4Pepe" is listed
        // as "Pepe", while a nickname such as "Pepe" is skipped.
        if (std::strncmp(lista[i], "Z4", 2) == 0) Jugadores->addItem(Texto(lista[i] + 2));
    }
    Jugadores->show();
}

void TConectorDialog::DibujarPing() {
    ping_ = 1;
    update();
    Arrancar(kTimerPong, kMsPong);
}

void TConectorDialog::DibujarPong() {
    ping_ = 2;
    update();
    Arrancar(kTimerBorraPing, kMsBorraPing);
}

// Only Ignorar keeps the window running. Reintentar shows an apology and then ends the program
// just as Abortar does. At most 169 bytes of the server's text are shown.
void TConectorDialog::ShutError(const char* errormsg) {
    std::string texto(errormsg, strnlen(errormsg, kMaxError));
    RespuestaCaja r = entorno_.mensaje(
        this, "El servidor dio el siguiente error: " + texto + ".\n¿Qué desea hacer?", "ERROR",
        BotonesCaja::AbortarReintentarIgnorar);
    if (r == RespuestaCaja::Ignorar) return;
    if (r == RespuestaCaja::Reintentar) {
        entorno_.mensaje(this, "Lo siento: es imposible reintentar. Saliendo...", "",
                         BotonesCaja::Ok);
    }
    Terminar(0);
}

void TConectorDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole area is refilled each time, so a word is erased simply by not drawing it again:
    // with ping_ back at 0, neither "PING?" nor "PONG!" is painted.
    p.fillRect(rect(), kVerdeFondo);
    if (fase == kFaseRegistro || fase == kFaseLista) {
        Escribe(p, 95, 150, "CONECTANDO CON SERVIDOR", Fuente("Arial Black", 24, 12, 400),
                kLetraConectando, kVerdeFondo);
    }
    QFont f = Fuente("Arial Black", 16, 10, 400);
    if (ping_ >= 1) Escribe(p, 30, 340, "PING?", f, QColor(200, 255, 200), kVerdeFondo);
    if (ping_ >= 2) Escribe(p, 100, 340, "PONG!", f, QColor(255, 240, 240), kVerdeFondo);
}

void TConectorDialog::EvTimer(int numero) {
    if (terminado_) return;
    switch (numero) {
        case kTimerConexion:
            IniciarConexion();
            break;
        case kTimerPuntos:
            ChatLine->setText(ChatLine->text() + ".");
            if (fase < kFaseCanal) ChatLine->MostrarCursor(false);
            // The timer was stopped before this call, so it must be armed again to repeat; Atiende
            // ends the cycle by calling Parar.
            Arrancar(kTimerPuntos, kMsPuntos);
            break;
        case kTimerPong:
            DibujarPong();
            break;
        case kTimerBorraPing:
            ping_ = 0;
            update(QRect(QPoint(10, 330), QPoint(300, 360)));
            break;
        default:
            break;
    }
}

void TConectorDialog::Arrancar(int numero, int ms) {
    timers_.Set(numero, ms);
}

void TConectorDialog::Parar(int numero) {
    timers_.Kill(numero);
}

void TConectorDialog::Error(const std::string& texto) {
    entorno_.mensaje(this, texto, "ERROR", BotonesCaja::Ok);
    Terminar(0);
}

// The flag goes up first, so anything that still arrives while the program is closing finds it
// set. MyIRC may be null here, since unreadable settings end the program before the client is
// created.
void TConectorDialog::Terminar(int codigo) {
    terminado_ = true;
    timers_.KillAll();
    if (MyIRC) MyIRC->DesactivaMensajes(this);
    entorno_.salir(codigo);
}

TConectorFrame::TConectorFrame(EntornoConector entorno) {
    setWindowTitle(QString::fromUtf8("Zanfaro v%1 - BrivoConector").arg(kVersionZanfaro));
    TConectorDial = new TConectorDialog(this, std::move(entorno));
}

// The frame takes its size from the dialog before it is centred, and the dialog is set up last
// because that step may open message boxes over it.
bool TConectorFrame::SetupWindow() {
    setFixedSize(TConectorDial->size());
    zanfaro::platform::CenterOnScreen(this);
    return TConectorDial->SetupWindow();
}
