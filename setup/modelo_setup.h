// The rules of the setup program's main dialog, without any window: what each button does to
// the own name, the player list, the game format and the connection settings.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "settings/zfr4data.h"

// Where "Añade" puts a new deal type relative to the selected entry.
enum class LugarPartida { Alli, Siguiente };

// The state the setup dialog edits and the rules of its buttons.
class ModeloSetup {
  public:
    // Starts from the built-in defaults and the default connection settings.
    ModeloSetup();

    // Loads every field read from the file, each flag as the file holds it (the game reads
    // the sound flags whatever the plug-in flag says).
    void Cargar(const DatosZfr4& datos);

    // The "Original" reset: name, format, player list, and the flags the game plays with
    // without a settings file (kFlagsDelJuego); the connection is kept.
    void Original();

    // Adds a player name at the end unless it is already in the list; names are cut to 7.
    // true when the list changed.
    bool AniadeJugador(const std::string& nombre);

    // Removes the selected player, or the first with no selection. true when one was removed.
    bool BorraJugador(std::optional<int> seleccion);

    // Whether AniadePartida would ask for a type: a place exists and there are fewer than 27.
    bool PuedeAniadirPartida(std::optional<int> seleccion) const;

    // Inserts a deal type at or after the selection (see PuedeAniadirPartida). Returns the
    // index of the new entry, or nullopt when nothing was added.
    std::optional<int> AniadePartida(std::optional<int> seleccion, char tipo, LugarPartida lugar);

    // Removes the selected deal type, or the first with no selection.
    bool BorraPartida(std::optional<int> seleccion);

    // The game format list as shown: " 5- S (2 Rondas)" and so on, numbered from 1.
    std::vector<std::string> EntradasPartida() const;

    // OK is allowed with at least 4 players and one deal type.
    bool PuedeGuardar() const;

    // Every field for the file; the name is cut to 7 characters.
    DatosZfr4 Datos() const;

    std::string nombre;                   // own name as typed
    std::string TipoPartida;              // the format characters, without the 'X'
    std::vector<std::string> jugadores;   // player list, in file order
    std::array<bool, kNumFlags> flags{};  // check boxes 110 to 114
    std::string SendServer;               // IRC server host name
    char TipoConex = kConexionConector;   // 'I' or 'E'
    int email = kPuertoIRCDefecto;        // IRC port
};

// The ready-made game formats offered beside the editing of the list.
enum class Preajuste { Corta, Normal, Larga };
inline constexpr std::array<Preajuste, 3> kPreajustes = {Preajuste::Corta, Preajuste::Normal,
                                                         Preajuste::Larga};
// "Corta", "Normal", "Larga".
const char* NombrePreajuste(Preajuste p);
// Corta: one deal of each kind; Normal: the built-in format; Larga: the climb to eight cards,
// then eight-card deals of every kind with two-round auctions, 27 deals in all.
const char* FormatoPreajuste(Preajuste p);
// The preset a format is, if any.
std::optional<Preajuste> PreajusteDe(const std::string& formato);

// One format entry as the list shows it, i counted from 1, cut to 21 characters.
std::string EntradaPartida(int i, char tipo);

// The choices of the "Nueva Baza en la Partida" list, in order.
extern const std::array<const char*, 12> kOpcionesPartida;

// The deal type of a choice: its first character, except that "S (2R)" gives 'T'.
char TipoDeOpcion(const std::string& opcion);

// The port typed in the connection dialog: its decimal value, 0 for anything else.
int PuertoDeTexto(const std::string& texto);
