/*
 * Builds the connector texts and takes them apart again. Both halves share one layout (header,
 * kind letter, '%', field, '>'), so a change to a Texto function has to be matched in its decoder.
 * A received line enters through ParseaAutoMensajes, which turns arrivals and departures into
 * events itself and hands PRIVMSG lines to ParseaPrivMensajes, where the kind letter picks the
 * decoder. The checks come before the first write to parametros, so a result of 0 leaves it
 * untouched.
 */
#include "connector/conmensajes.h"

#include <cstring>

#include "connector/ircline.h"

namespace zanfaro::irc {

namespace {

// Connector texts begin with this; the kind letter follows and the field starts at 7.
constexpr const char* kCabecera = "ZFR4<";
constexpr std::size_t kPosTipo = 5;
constexpr std::size_t kPosCampo = 7;
// Guests fill parametros[1] to [4] behind the inviter in [0], so the caller's array needs at least
// five entries.
constexpr int kMaxInvitados = 4;

void Pon(char* dst, const std::string& s) {
    CopiaCortada(dst, kLargoParametro, s.c_str());
}

// The first '>' ends the name, so the chat text may itself contain more of them. In
// "ZFR4<M%Ana>hola" it stands at 10, which gives "Ana" from 7 to 9 and "hola" from 11. The message
// counts only if the sender's nickname is the one derived from that name.
int DecodificaChat(const std::string& texto, char (*parametros)[kLargoParametro],
                   const char* remitente) {
    std::size_t cierre = texto.find('>', kPosCampo);
    if (cierre == std::string::npos) return 0;
    std::string quien = texto.substr(kPosCampo, cierre - kPosCampo);
    if (!EsNickDe(remitente, quien)) return 0;
    Pon(parametros[0], quien);
    Pon(parametros[1], texto.substr(cierre + 1));
    return kEvChat;
}

int DecodificaInvitacion(const std::string& texto, char (*parametros)[kLargoParametro],
                         const char* remitente) {
    std::size_t cierre = texto.find('>', kPosTipo + 1);
    // A '>' at 6 would make the length cierre - kPosCampo wrap around to a huge unsigned value.
    if (cierre == std::string::npos || cierre < kPosCampo) return 0;
    std::string invitador = texto.substr(kPosCampo, cierre - kPosCampo);
    if (!EsNickDe(remitente, invitador)) return 0;
    Pon(parametros[0], invitador);
    // A shorter list writes only some of the four entries, and names from an earlier message would
    // otherwise remain in the rest.
    for (int k = 1; k <= kMaxInvitados; ++k) parametros[k][0] = '\0';
    std::size_t amp = texto.find('&', cierre + 1);
    std::string lista =
        texto.substr(cierre + 1, amp == std::string::npos ? std::string::npos : amp - cierre - 1);
    // A list of more than four names keeps the first four: there are only four seats.
    std::size_t desde = 0;
    // Position in the list decides the entry: "A,,B" leaves parametros[2] empty and puts "B" in
    // [3].
    for (int k = 1; k <= kMaxInvitados && desde <= lista.size(); ++k) {
        std::size_t coma = lista.find(',', desde);
        std::size_t hasta = coma == std::string::npos ? lista.size() : coma;
        Pon(parametros[k], lista.substr(desde, hasta - desde));
        if (coma == std::string::npos) break;
        desde = coma + 1;
    }
    return kEvInvitacion;
}

int DecodificaRespuesta(const std::string& texto, bool rechazo) {
    if (texto.size() <= kPosCampo) return 0;
    char asiento = texto[kPosCampo];
    if (asiento < '1' || asiento > '4') return 0;
    // The seat travels in the event code, not in parametros: '3' with rechazo gives 10 * 3 + 1 =
    // 31.
    return EventoRespuesta(asiento - '0', rechazo);
}

int DecodificaInicio(const std::string& texto, char (*parametros)[kLargoParametro], int evento) {
    std::size_t cierre = texto.rfind('>');
    if (cierre == std::string::npos || cierre < kPosCampo) return 0;
    Pon(parametros[0], texto.substr(kPosCampo, cierre - kPosCampo));
    return evento;
}

// The seat digit at 7, the '>' at 8, the line after it (checked by whoever uses it).
int DecodificaEnlace(const std::string& texto, char (*parametros)[kLargoParametro]) {
    if (texto.size() <= kPosCampo + 1 || texto[kPosCampo] < '1' || texto[kPosCampo] > '4' ||
        texto[kPosCampo + 1] != '>')
        return 0;
    const std::string linea = texto.substr(kPosCampo + 2);
    // A line that would not fit with its NUL is refused, not cut, since half a tunnel line would
    // no longer say what was sent; 127 bytes is the longest accepted.
    if (linea.empty() || linea.size() >= kLargoParametro) return 0;
    Pon(parametros[0], texto.substr(kPosCampo, 1));
    Pon(parametros[1], linea);
    return kEvEnlace;
}

}  // namespace

std::string NickDe(const std::string& nombre) {
    // Counts bytes: 2 + 7 = 9 just fits kLargoNick with its NUL. Names alike in their first seven
    // bytes share a nickname: "Fernando" and "Fernanda" both give "Z4Fernand".
    return "Z4" + nombre.substr(0, 7);
}

bool EsNickDe(const std::string& nick, const std::string& nombre) {
    return IgualesSinCaso(nick.c_str(), NickDe(nombre).c_str());
}

std::string DestinosDe(const std::vector<std::string>& nombres) {
    std::string destinos;
    for (const std::string& n : nombres) {
        if (n.empty()) continue;
        if (!destinos.empty()) destinos += ',';
        destinos += NickDe(n);
    }
    return destinos;
}

std::string TextoChat(const std::string& quien, const std::string& texto) {
    return std::string(kCabecera) + "M%" + quien + ">" + texto;
}

std::string TextoInvitacion(const std::string& invitador, const std::vector<std::string>& nombres,
                            const std::string& direccion) {
    std::string lista;
    for (const std::string& n : nombres) {
        // Skipped names leave no gap: "A", "", "B" becomes "A,B", and the receiver finds "B" in
        // parametros[2].
        if (n.empty()) continue;
        if (!lista.empty()) lista += ',';
        lista += n;
    }
    return std::string(kCabecera) + "I%" + invitador + ">" + lista + "&" + direccion;
}

std::string TextoAcepto(int asiento) {
    // The decoder reads only the digit at 7 and ignores the words after '>', so asiento must be a
    // single digit.
    return std::string(kCabecera) + "O%" + std::to_string(asiento) + ">Acepto el reto a la zanfaro";
}

std::string TextoRechazo(int asiento) {
    return std::string(kCabecera) + "N%" + std::to_string(asiento) +
           ">No acepto el reto a la zanfaro";
}

std::string TextoInicio(const std::string& direccion) {
    return std::string(kCabecera) + "D%" + direccion + ">";
}

std::string TextoInicioDirecciones(const std::string& lista) {
    return std::string(kCabecera) + "A%" + lista + ">";
}

std::string TextoEnlace(int asiento, const std::string& linea) {
    return std::string(kCabecera) + "E%" + std::to_string(asiento) + ">" + linea;
}

}  // namespace zanfaro::irc

using namespace zanfaro::irc;

int ParseaPrivMensajes(const char* mensaje, char (*parametros)[kLargoParametro], char* remitente) {
    std::string texto;
    if (!TextoFinal(mensaje, &texto)) return 0;
    if (texto.compare(0, std::strlen(kCabecera), kCabecera) != 0) return 0;
    // Has to precede the switch, because the chat and invitation decoders compare the name in the
    // text with remitente.
    CopiaCortada(remitente, kLargoNick, NickRemitente(mensaje).c_str());
    if (texto.size() <= kPosTipo) return 0;
    switch (texto[kPosTipo]) {
        case 'M':
            return DecodificaChat(texto, parametros, remitente);
        case 'I':
            return DecodificaInvitacion(texto, parametros, remitente);
        case 'O':
            return DecodificaRespuesta(texto, false);
        case 'N':
            return DecodificaRespuesta(texto, true);
        case 'D':
            return DecodificaInicio(texto, parametros, kEvInicio);
        case 'A':
            return DecodificaInicio(texto, parametros, kEvInicioDirecciones);
        case 'E':
            return DecodificaEnlace(texto, parametros);
        default:
            return 0;
    }
}

int ParseaAutoMensajes(const char* mensaje, char (*parametros)[kLargoParametro], char* remitente) {
    std::string comando = PalabraComando(mensaje);
    if (comando == "PRIVMSG") return ParseaPrivMensajes(mensaje, parametros, remitente);
    int evento = comando == "JOIN"                          ? kEvEntra
                 : (comando == "QUIT" || comando == "PART") ? kEvSale
                                                            : kEvNada;
    if (evento == kEvNada || std::strncmp(mensaje, ":Z4", 3) != 0) return 0;
    std::string nick = NickRemitente(mensaje);
    // The substr(2) below throws on a nickname shorter than two characters.
    if (nick.size() < 2) return 0;
    // Cut as the WHO list cuts, so that a departure finds the entry of an arrival.
    Pon(parametros[0], nick.substr(0, kLargoNick - 1).substr(2));
    return evento;
}
