// The connector messages that connectors exchange as IRC private messages ("ZFR4<" texts):
// building them for sending and decoding them on arrival. Pure functions over strings.
#pragma once

#include <string>
#include <vector>

namespace zanfaro::irc {

// Channel of the system.
inline constexpr const char* kCanal = "#ZANFARO4";
// Texts longer than this do not fit one entry of the event parameters and are cut.
inline constexpr int kLargoParametro = 128;
// Room for a nickname: 9 characters and the NUL.
inline constexpr int kLargoNick = 10;
inline constexpr int kNumParametros = 6;

// The event codes of IRCInterface::Event, with what the window then finds in its members.
inline constexpr int kEvNada = 0;            // nothing
inline constexpr int kEvErrorServidor = -1;  // ERROR while registering: parametros[1]
inline constexpr int kEvFinNombres = 2;      // end of the channel's name list (366)
inline constexpr int kEvFinWho = 3;          // end of the WHO list: listanombres, indnames
inline constexpr int kEvNickEnUso = 4;       // reply 433
inline constexpr int kEvChat = 5;            // parametros[0] the sender's name, [1] the text
inline constexpr int kEvEntra = 6;           // JOIN: parametros[0]
inline constexpr int kEvSale = 7;            // QUIT or PART: parametros[0]
inline constexpr int kEvInvitacion = 8;      // parametros[0] the inviter, [1..4] the invited
inline constexpr int kEvPing = 9;            // PING, already answered
inline constexpr int kEvInicio = 12;         // start of the game: parametros[0] the address
// Start of the game at addresses an older connector could not use (kind 'A', which it drops):
// parametros[0] the list "a,b", unchecked.
inline constexpr int kEvInicioDirecciones = 14;
// A line of the tunnel between inviter and invited (kind 'E', which connectors that know only
// the first five kinds drop): parametros[0] the invited seat "1".."4", [1] the line, unchecked.
inline constexpr int kEvEnlace = 13;

// The answer events for seat 1..4: acceptance 10 * seat, refusal 10 * seat + 1.
constexpr int EventoRespuesta(int asiento, bool rechazo) {
    return 10 * asiento + (rechazo ? 1 : 0);
}
// The seat of an answer event, 0 for any other event.
constexpr int AsientoDeRespuesta(int evento) {
    return evento >= 10 && evento <= 41 && evento % 10 <= 1 ? evento / 10 : 0;
}
// Whether an answer event is a refusal.
constexpr bool EsRechazo(int evento) {
    return evento % 10 == 1;
}

// The nickname of a player: "Z4" and the first seven characters of the name.
std::string NickDe(const std::string& nombre);

// True when nick is the nickname of nombre, letter case ignored.
bool EsNickDe(const std::string& nick, const std::string& nombre);

// "Z4A,Z4B": the nicknames of the non-empty names, joined by ','.
std::string DestinosDe(const std::vector<std::string>& nombres);

// "ZFR4<M%quien>texto".
std::string TextoChat(const std::string& quien, const std::string& texto);
// "ZFR4<I%invitador>A,B&direccion" for the non-empty invited names.
std::string TextoInvitacion(const std::string& invitador, const std::vector<std::string>& nombres,
                            const std::string& direccion);
// Acceptance and refusal for seat 1..4.
std::string TextoAcepto(int asiento);
std::string TextoRechazo(int asiento);
// "ZFR4<D%direccion>": start of the game at the inviter's address.
std::string TextoInicio(const std::string& direccion);
// "ZFR4<A%lista>": start of the game at any of the addresses of the list ("a,b", each in the
// written form of comms/direccion.h: IPv6, a port other than the game's own).
std::string TextoInicioDirecciones(const std::string& lista);
// "ZFR4<E%asiento>linea": a tunnel line to or from the invited player at seat 1..4.
std::string TextoEnlace(int asiento, const std::string& linea);

}  // namespace zanfaro::irc

// Decodes the PRIVMSG line mensaje: fills remitente (the sender nickname, cut to 9) and the
// parametros of the event, and returns the event code (5, 8, 10..41, 12) or 0 when the line is
// no connector message or fails its checks.
int ParseaPrivMensajes(const char* mensaje, char (*parametros)[zanfaro::irc::kLargoParametro],
                       char* remitente);

// Decodes one channel line while in the channel: PRIVMSG (see above), JOIN (6), QUIT or PART (7)
// of a system nickname, whose player name goes into parametros[0]; any other line gives 0.
int ParseaAutoMensajes(const char* mensaje, char (*parametros)[zanfaro::irc::kLargoParametro],
                       char* remitente);
