// The settings file ZFR4DATA.DAT shared by every program: one reader, one writer, the defaults.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* kFicheroDatos = "ZFR4DATA.DAT";
inline constexpr int kDatosLongNombre = 9;  // name fields: at most 7 characters and a NUL
inline constexpr int kDatosMaxNombre = 7;
inline constexpr int kDatosMaxFormato = 27;     // deal types before the 'X'
inline constexpr int kDatosLongServidor = 256;  // IRC host name field, NUL-terminated
inline constexpr int kPuertoIRCDefecto = 6667;
inline constexpr char kConexionIP = 'I';
inline constexpr char kConexionConector = 'E';

// The 24 built-in player names.
extern const std::array<const char*, 24> PISOORIGINAL;
// The built-in game format (27 deal types, without the closing 'X').
extern const char* const PARTIDAORIGINAL;
// The default own name (the fifth built-in name).
extern const char* const NOMBREORIGINAL;
// The default IRC server host name.
extern const char* const SERVIDORIRCORIGINAL;

// The five flags of the file, in file order.
enum FlagDatos { kFlagCartas = 0, kFlagPeticion, kFlagBaza, kFlagResto, kFlagPlugIn, kNumFlags };

// The flags the game plays with when there is no settings file: every sound group on, the
// plug-in off. The setup program shows them for a missing file and after "Original", so that
// its OK never changes what the game does behind the player's back.
inline constexpr std::array<bool, kNumFlags> kFlagsDelJuego = {true, true, true, true, false};

// Every field of the file.
struct DatosZfr4 {
    std::string nombre;                     // own name, upper case, at most 7 characters
    std::string formato;                    // deal types without the 'X'
    std::vector<std::string> jugadores;     // player names, at most 7 characters each
    std::array<bool, kNumFlags> flags{};    // '1' on, anything else off
    std::string servidorIRC;                // at most 255 characters
    char tipoConexion = kConexionConector;  // 'I' or 'E' (other bytes are kept as read)
    std::int32_t puertoIRC = kPuertoIRCDefecto;
};

// The defaults of the setup program's reset, with the default connection settings.
DatosZfr4 DatosOriginales();

// The fields in file order; a reader names the last one it needs.
enum class CampoDatos { Nombre, Formato, Jugadores, Flags, ServidorIRC, TipoConexion, PuertoIRC };

enum class EstadoDatos {
    Correcto,  // every field up to the one asked for was read
    NoExiste,  // the file could not be opened
    Roto,      // the file ends before that field, or its format has no 'X' within 27 types
};

// The result of reading: the fields up to the one asked for are filled when Correcto.
struct LecturaDatos {
    EstadoDatos estado = EstadoDatos::NoExiste;
    DatosZfr4 datos;
};

// Decodes the fields of a file's bytes up to hasta; never reads past the buffer.
LecturaDatos DecodificarDatos(std::span<const std::uint8_t> bytes,
                              CampoDatos hasta = CampoDatos::PuertoIRC);

// The bytes of the whole file (280 + n + 9c long). Names are cut to 7 characters, the
// format to 27 types, the server to 255 characters; unused name bytes are 0.
std::vector<std::uint8_t> CodificarDatos(const DatosZfr4& datos);

// Reads ZFR4DATA.DAT in the folder up to the field hasta.
LecturaDatos LeerDatos(const std::filesystem::path& carpeta,
                       CampoDatos hasta = CampoDatos::PuertoIRC);

// Writes ZFR4DATA.DAT in the folder whole; false when it cannot be written, and then the old
// file is left as it was.
bool EscribirDatos(const std::filesystem::path& carpeta, const DatosZfr4& datos);
