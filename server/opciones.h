#pragma once
// The command line of zfr4sv.

#include <optional>
#include <string>
#include <vector>

#include "server/servidor.h"

namespace zanfaro::server {

// The usage line printed on a bad command line. Mode 0 serves a game on this
// machine (127.0.0.1 only), mode 2 hosts one on every interface (IPv6 and IPv4);
// --puerto replaces 1234 (0: any free port), --semilla fixes the deck and
// the first dealer, --retardo-puja sets the wait between "5PEDIR#" and the
// first bid frame (200 ms), --plazo-reenvio and --plazo-silencio the waits
// before a seat in turn gets its turn frame again (3 s) and before a silent
// person's steps go to the computer (120 s), --nivel how the computer seats
// play (over the preferences file), --silencio mutes the log on stderr. --privada makes
// the table of an offline game (mode 0 only): only this user's connections, one person, the
// game kept in the data folder's saved game at every deal and when the player leaves, and the
// end of the server once the player has gone; --continuar starts it from the saved game,
// --desde from a position written in the saved game's form (a deal part-way played: its
// moves are made again before the table plays on).
// --anunciar writes the port on stdout as one line once the server listens (with --puerto 0
// whoever starts it learns which port it got).
// Exit codes: kSalidaBien, kSalidaUso, kSalidaPuertoOcupado, kSalidaError.
inline constexpr const char* kUso =
    "uso: zfr4sv 0|2 [--puerto N] [--semilla N] [--retardo-puja MS] [--plazo-reenvio MS]"
    " [--plazo-silencio MS] [--nivel basico|medio|fuerte] [--privada [--continuar | --desde "
    "FICHERO]] [--anunciar]"
    " [--silencio]";

// What --help prints after the usage line.
inline constexpr const char* kAyuda =
    "El servidor de juego de Zanfaro 4: reparte, lleva las pujas y las bazas y juega los\n"
    "asientos que no ocupa ninguna persona. Lo abren el menú Zanfaro4 y el conector zfr4bvc.\n"
    "\n"
    "Argumentos:\n"
    "  0                   una partida en esta máquina (solo 127.0.0.1)\n"
    "  2                   aloja una partida en red (todas las interfaces, IPv6 e IPv4)\n"
    "\n"
    "Opciones:\n"
    "  --puerto N          escucha en el puerto N en vez de 1234 (0: uno libre)\n"
    "  --semilla N         fija la baraja y el primer repartidor\n"
    "  --retardo-puja MS   espera entre \"5PEDIR#\" y la primera puja (200 ms)\n"
    "  --plazo-reenvio MS  espera antes de repetir su turno a quien no contesta (3000 ms)\n"
    "  --plazo-silencio MS espera antes de que juegue el ordenador por quien calla (120000 ms)\n"
    "  --nivel NIVEL       juego del ordenador: basico, medio o fuerte (si no, el de\n"
    "                      ZFR4PREF.INI; medio sin él)\n"
    "  --privada           la mesa de una partida sin conexión (solo en el modo 0): solo\n"
    "                      entra una persona, del mismo usuario; la partida se guarda en\n"
    "                      ZFR4PART.DAT a cada mano y al irse el jugador, y el servidor\n"
    "                      acaba cuando se va\n"
    "  --continuar         con --privada: sigue la partida guardada en ZFR4PART.DAT\n"
    "  --desde FICHERO     con --privada: empieza en la posición de FICHERO (la forma de\n"
    "                      ZFR4PART.DAT), con las jugadas de su mano hechas de nuevo\n"
    "  --anunciar          escribe el puerto en la salida en cuanto escucha\n"
    "  --silencio          no escribe el registro en la salida de errores\n"
    "  -h, --help          muestra esta ayuda y termina\n"
    "  -v, --version       muestra la versión y termina\n"
    "\n"
    "Termina solo cuando acaba la partida y se van todos (un minuto después del final cierra\n"
    "las conexiones que quedan), o cuando pasa un minuto (modo 0) o cinco (modo 2) sin\n"
    "ninguna conexión y sin partida con personas.\n"
    "Códigos de salida: 0 bien, 1 error, 2 línea de órdenes mala, 3 puerto ocupado.\n";

// A request for information instead of a game: --help or --version anywhere on the line.
enum class Informacion { Ninguna, Ayuda, Version };
Informacion PideInformacion(const std::vector<std::string>& args);

// What the command line asks for.
struct LineaOrdenes {
    OpcionesServidor servidor;
    bool silencio = false;
    std::optional<NivelOrdenador> nivel;  // --nivel, over the preferences file
    bool continuar = false;               // --continuar: from the saved game
    std::string desde;                    // --desde: from the position in this file
    bool anunciar = false;                // --anunciar: the port on stdout
};

// Parses the arguments after the program name; nullopt on anything wrong.
std::optional<LineaOrdenes> LeerLineaOrdenes(const std::vector<std::string>& args);

}  // namespace zanfaro::server
