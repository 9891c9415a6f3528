/*
 * Runs one IRC connection over a transport: it sends the commands, assembles received bytes into
 * lines and turns each line into an event for the window being notified. status follows the
 * session from 1 (built) through connected, NICK, USER, JOIN and WHO sent, to 7 (collecting names)
 * and 8 (list complete). A read notification goes from Avisa to the window, which calls Event with
 * its phase; Event reads at most one line and interprets it by that phase. Just one window
 * receives notifications at a time.
 */
#include "connector/ircmod.h"

#include <cstring>
#include <utility>

using namespace zanfaro::irc;

namespace {

// Buffer sizes of the commands: a private message must fit with its CR LF.
constexpr int kTamComando = 256;
constexpr int kTamPrivado = 512;
constexpr int kTamQuit = 15;
// With "PRIVMSG " and " :" the longest message is 490 + 10 = 500 characters, below the 509 that
// Envia can keep, so an accepted message is not cut.
constexpr std::size_t kMaxPrivado = 490;
constexpr int kTamDireccion = 16;

}  // namespace

IRCInterface::IRCInterface(VentanaIRC* vent, int startupwins, const char* serv, int pto,
                           std::unique_ptr<TransporteIRC> transporte)
    : Puerto(pto), ventana(vent), transporte_(std::move(transporte)) {
    CopiaCortada(Server, sizeof Server, serv);
    // The platform's sockets need no start-up: starting them always succeeds.
    if (startupwins != 1) yaexist = 1;
    status = 1;
}

IRCInterface::~IRCInterface() {
    if (!transporte_) return;
    // The callback captures this object, so it is removed before anything else is taken down.
    transporte_->Notificar({});
    // QUIT makes sense only once NICK has been sent; from status 2 the connection is open and has
    // to be closed.
    if (status >= 3) {
        char quit[kTamQuit] = "QUIT";
        Mandar(quit, sizeof quit);
    }
    if (status >= 2) transporte_->Cerrar();
}

int IRCInterface::Conectar() {
    // USER needs a word here even when the host has no readable name.
    std::string local = transporte_->NombreLocal();
    CopiaCortada(myhost, sizeof myhost, local.empty() ? "localhost" : local.c_str());
    int error = transporte_->Conectar(Server, Puerto);
    if (error != 0) {
        // status stays at 1 after a failure, so the destructor neither sends QUIT nor closes.
        reason = error;
        return 0;
    }
    ActivaMensajes(ventana);
    status = 2;
    reason = 0;
    return 1;
}

// tam may not exceed the local buffer of 512. With 256, the copy keeps at most 253 characters, and
// CR, LF and NUL fill the rest.
void IRCInterface::Envia(const std::string& linea, int tam) {
    char buffer[kTamPrivado];
    // Room for CR LF and NUL: a longer command is cut rather than written past the buffer.
    CopiaCortada(buffer, static_cast<std::size_t>(tam - 2), linea.c_str());
    Mandar(buffer, tam);
}

void IRCInterface::Nick(const char* nickname) {
    Envia(std::string("NICK ") + nickname, kTamComando);
    status = 3;
}

void IRCInterface::User(const char* nickname) {
    Envia(std::string("USER ") + nickname + " " + myhost + " " + Server + " Zfr4BrivoConex",
          kTamComando);
    status = 4;
}

void IRCInterface::Join() {
    Envia(std::string("JOIN ") + kCanal, kTamComando);
    status = 5;
}

void IRCInterface::Who(const char* cadena) {
    Envia(std::string("WHO ") + cadena, kTamComando);
    status = 6;
    indnames = 0;
}

void IRCInterface::PrivMsg(const char* canal, const char* cadena) {
    // A message that is too long is dropped without notice instead of arriving truncated.
    if (std::strlen(canal) + std::strlen(cadena) > kMaxPrivado) return;
    Envia(std::string("PRIVMSG ") + canal + " :" + cadena, kTamPrivado);
}

void IRCInterface::MensajeTexto(const char* quien, const char* canal, const char* quemensaje) {
    PrivMsg(canal, TextoChat(quien, quemensaje).c_str());
}

int IRCInterface::Mandar(char* msg, int tam) {
    if (!AniadeCRLF(msg, tam)) return -1;
    const int total = static_cast<int>(std::strlen(msg));
    // The transport may take fewer bytes than offered, so the rest is sent in further rounds.
    for (int enviado = 0; enviado < total;) {
        int n = transporte_->Enviar(msg + enviado, total - enviado);
        if (n < 0) {
            reason = transporte_->UltimoError();
            return -1;
        }
        enviado += n;
    }
    return 1;
}

// Gives the length of a finished line, 0 when the line is still incomplete, or -1 with reason set
// when the connection ended or failed. The partial line, the last byte and the skipping flag are
// members, so a line may arrive over several calls.
int IRCInterface::Recibir() {
    char c = 0;
    while (true) {
        // Reading single bytes leaves whatever follows the CR LF in the transport for the next
        // call.
        int n = transporte_->Leer(&c, 1);
        if (n == 0) {
            reason = 1;
            return -1;
        }
        if (n < 0) {
            int error = transporte_->UltimoError();
            if (error == kWsaWouldBlock) return 0;  // the rest comes with a later notification
            reason = error;
            return -1;
        }
        bool fin = c == '\n' && anterior_ == '\r';
        anterior_ = c;
        if (!descartando_) {
            pendiente_ += c;
            // An over-long line keeps its first 510 characters; the rest up to CR LF is skipped.
            if (!fin && pendiente_.size() >= kMaxLinea) {
                // At 512 characters without an end the line is cut to 510, and the CR LF added
                // below brings it back to 512.
                pendiente_.resize(kMaxLinea - 2);
                descartando_ = true;
            }
        }
        if (fin) break;
    }
    if (descartando_) pendiente_ += "\r\n";
    std::size_t largo = pendiente_.size();
    // The longest line is 512 bytes, so reply needs 513 with the NUL. The length returned still
    // counts the CR LF, so even an empty line gives 2 and passes Event's test for a positive
    // result.
    std::memcpy(reply, pendiente_.data(), largo);
    reply[largo] = '\0';
    QuitaCRLF(reply, static_cast<int>(largo));
    pendiente_.clear();
    descartando_ = false;
    anterior_ = 0;
    return static_cast<int>(largo);
}

void IRCInterface::ActivaMensajes(VentanaIRC* w) {
    ventana = w;
    // The callback reads ventana when it runs, so the window set last is the one that gets the
    // event.
    transporte_->Notificar([this] { Avisa(); });
}

void IRCInterface::DesactivaMensajes(VentanaIRC*) {
    transporte_->Notificar({});
}

void IRCInterface::Avisa() {
    if (ventana != nullptr) {
        ventana->EvIRCMsg(transporte_->Identificador(), EmpaquetaSeleccion(kFdRead, 0));
    }
}

int IRCInterface::Event(unsigned int, long lParam, int fase) {
    // The upper 16 bits of lParam carry an error code and the lower 16 the kind of event, as in
    // Windows socket messages. An error is returned as the event itself.
    int error = static_cast<int>((lParam >> 16) & 0xFFFF);
    if (error != 0) return error;
    if ((lParam & 0xFFFF) != kFdRead) return 0;
    if (Recibir() <= 0) return 0;
    return Interpreta(fase);
}

void IRCInterface::Pong() {
    std::string linea = reply;
    // Both forms end in the same reply: "PING :abc" has its parameter after the space at 4, ":srv
    // PING :abc" after the one at 9, and each gives "PONG abc".
    std::size_t inicio = linea[0] == ':' ? linea.find(' ') : 0;
    std::size_t param = linea.find(' ', inicio == std::string::npos ? 0 : inicio + 1);
    std::string valor = param == std::string::npos ? "" : linea.substr(param + 1);
    if (!valor.empty() && valor[0] == ':') valor.erase(0, 1);
    Envia("PONG " + valor, kTamComando);
}

int IRCInterface::FaseRegistro() {
    if (BuscaHasta(reply, "433", ':')) return kEvNickEnUso;
    // The end of the message of the day, or its absence, marks the registration as finished; only
    // then is the channel joined.
    if (BuscaHasta(reply, "376", ':') || BuscaHasta(reply, "422", ':')) {
        Join();
        return kEvNada;
    }
    if (BuscaHasta(reply, "366", ':')) return kEvFinNombres;
    if (BuscaHasta(reply, "ERROR :", ':')) {
        std::string texto;
        TextoFinal(reply, &texto);
        // The server's reason is left in entry 1 for the window that receives the event.
        CopiaCortada(parametros[1], sizeof parametros[1], texto.c_str());
        return kEvErrorServidor;
    }
    return kEvNada;
}

void IRCInterface::FaseLista() {
    if (!BuscaHasta(reply, "352", '\\')) return;
    // The first reply after Who empties the table and opens the collection; replies in any other
    // state are ignored.
    if (status == 6) {
        indnames = 0;
        status = 7;
    }
    // Replies beyond the table's room are dropped; the channel rarely holds that many.
    if (status != 7 || indnames >= kMaxNombres) return;
    // In ":srv 352 me #c user host srv nick" the nickname is field 8; without the prefix it is
    // field 7.
    Recoger(listanombres[indnames], sizeof listanombres[indnames], reply[0] == ':' ? 8 : 7, reply);
    ++indnames;
}

int IRCInterface::Interpreta(int fase) {
    // PING is answered before the phase is looked at, because a server drops clients that stay
    // silent.
    if (PalabraComando(reply) == "PING") {
        Pong();
        return kEvPing;
    }
    switch (fase) {
        case kFaseRegistro:
            return FaseRegistro();
        case kFaseLista:
            FaseLista();
            if (!BuscaHasta(reply, "315", ':')) return kEvNada;
            status = 8;
            return kEvFinWho;
        case kFaseCanal:
            return ParseaAutoMensajes(reply, parametros, remitente);
        default:
            return 0;
    }
}

void IRCInterface::GetLocalIP(char* direccion) {
    std::string propia = transporte_->DireccionLocal();
    if (!propia.empty()) CopiaCortada(direccion, kTamDireccion, propia.c_str());
}
