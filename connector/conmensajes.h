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
