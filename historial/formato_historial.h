// The record's text: the lines a game and its deals are written as, and the reader that
// tells a whole record from a cut or damaged one. The layout is docs/record-format.md.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "historial/partida_registrada.h"

namespace zanfaro::historial {

// The version line and the game's lines up to the first deal.
std::string TextoCabecera(const PartidaRegistrada& partida);
// The lines of one deal, "mano" to "fin".
std::string TextoMano(const ManoRegistrada& mano);
// The line of the server's final scores.
std::string TextoFinal(const std::array<int, NumAsientos>& final);
// The line naming the notebook sheet the game was stored as.
std::string TextoHoja(int hoja);
// The whole record, as a writer that saw the whole game leaves it.
std::string TextoPartida(const PartidaRegistrada& partida);

// What reading a record found.
enum class EstadoLectura {
    Bien,     // every line read (the game may still be unfinished: no final line)
    Cortada,  // the file stops inside a deal: the deal being played when it was written
    Danada,   // a line that is not what it should be; the deals before it are kept
    Ajena,    // no record of ours, or one of a later version
};

struct Lectura {
    PartidaRegistrada partida;  // the header and every whole deal read before any fault
    EstadoLectura estado = EstadoLectura::Ajena;
    bool cabecera = false;  // the header was whole (seats, format, own seat)
    int linea = 0;          // the line (1-based) of the fault; 0 when there is none
    std::string motivo;     // what was wrong with it, in a few words
};

// Reads a record from its text. Never fails on any bytes: the result says what was found.
Lectura LeerHistorial(std::string_view texto);
// Reads a record file (at most kTamanoMaximoHistorial bytes are looked at).
Lectura LeerFicheroHistorial(const std::filesystem::path& fichero);
inline constexpr std::size_t kTamanoMaximoHistorial = 4 << 20;

// A line for the player about a reading that was not Bien ("" when it was).
std::string DescribirLectura(const Lectura& lectura);

// A card as the record writes it: value index digit and suit letter ("9B" ace of Bastos).
std::string TextoCarta(int numero, int palo);

}  // namespace zanfaro::historial
