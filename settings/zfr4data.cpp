/*
 * Converts the settings between DatosZfr4 and the byte layout of the settings file, and supplies
 * the built-in defaults. The format and the player list vary in length, so a later field can be
 * found only by reading those before it; Decodificar therefore walks the fields in order and stops
 * at the one asked for. Lector carries the position, and Hay must be asked before each read
 * because the reads themselves do not check. Writing builds the whole file in memory first and
 * then replaces the old one.
 */
#include "settings/zfr4data.h"

#include <algorithm>
#include <cstring>

#include "base/safe_file.h"

const std::array<const char*, 24> PISOORIGINAL = {
    "ANA",   "LUIS",   "PEPE",   "MARTA", "JUAN",   "ROSA",  "PACO", "ELENA",
    "TONI",  "LOLA",   "CARMEN", "JAVI",  "NURIA",  "RAMON", "INES", "DIEGO",
    "PILAR", "SERGIO", "EVA",    "JORGE", "ISABEL", "MANU",  "SARA", "PABLO"};
const char* const PARTIDAORIGINAL = "123456788888IIIIISSSSSOOOOO";
const char* const NOMBREORIGINAL = PISOORIGINAL[4];
const char* const SERVIDORIRCORIGINAL = "irc.libera.chat";

namespace {

constexpr const char* kFicheroDatosTemporal = "ZFR4DATA.~DT";
constexpr std::size_t kTamFlags = 5;

// Reads the fields in file order from a byte buffer; every read is bounded by the buffer.
class Lector {
  public:
    explicit Lector(std::span<const std::uint8_t> b) : b_(b) {}
    // Subtracting from the size avoids the overflow that pos_ + n could have with a huge n. It
    // holds as long as pos_ never passes the end.
    bool Hay(std::size_t n) const { return b_.size() - pos_ >= n; }
    // The text of a field of `campo` bytes, cut to `maximo`: a damaged field may have no
    // NUL at all, and the readers of the settings rely on the documented lengths.
    std::string Texto(std::size_t campo, std::size_t maximo) {
        const char* p = reinterpret_cast<const char*>(b_.data() + pos_);
        std::string t(p, std::min(strnlen(p, campo), maximo));
        // The position moves by the whole field, whatever the text's length: "ANA" in a 9-byte
        // field still advances 9.
        pos_ += campo;
        return t;
    }
    std::uint8_t Byte() { return b_[pos_++]; }
    std::int32_t Entero() {
        std::int32_t v;
        // Copied byte by byte because the format's length puts the integer at any offset, aligned
        // or not. The byte order is the machine's own.
        std::memcpy(&v, b_.data() + pos_, sizeof v);
        pos_ += sizeof v;
        return v;
    }

  private:
    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

// Takes up to 28 bytes: 27 types and the closing 'X'. An 'X' in first place is accepted and gives
// an empty format.
bool LeerFormato(Lector& l, std::string& formato) {
    // The setup program writes at most 27 types; a run without its 'X' by then is damage.
    for (int i = 0; i <= kDatosMaxFormato; ++i) {
        if (!l.Hay(1)) return false;
        char c = static_cast<char>(l.Byte());
        if (c == 'X') return true;
        formato.push_back(c);
    }
    return false;
}

bool LeerJugadores(Lector& l, std::vector<std::string>& jugadores) {
    if (!l.Hay(4)) return false;
    std::int32_t c = l.Entero();
    // The count comes from the file. A negative one is refused before the cast would make it huge,
    // and the whole list must fit before any name is read: 24 names need 216 bytes.
    if (c < 0 || !l.Hay(static_cast<std::size_t>(c) * kDatosLongNombre)) return false;
    for (std::int32_t i = 0; i < c; ++i)
        jugadores.push_back(l.Texto(kDatosLongNombre, kDatosMaxNombre));
    return true;
}

// Each field read in turn; stops once the field asked for is in.
bool Decodificar(Lector& l, CampoDatos hasta, DatosZfr4& d) {
    auto hecho = [&](CampoDatos c) { return hasta == c; };
    if (!l.Hay(kDatosLongNombre)) return false;
    d.nombre = l.Texto(kDatosLongNombre, kDatosMaxNombre);
    if (hecho(CampoDatos::Nombre)) return true;
    if (!LeerFormato(l, d.formato)) return false;
    if (hecho(CampoDatos::Formato)) return true;
    if (!LeerJugadores(l, d.jugadores)) return false;
    if (hecho(CampoDatos::Jugadores)) return true;
    if (!l.Hay(kTamFlags)) return false;
    for (std::size_t i = 0; i < kTamFlags; ++i) d.flags[i] = l.Byte() == '1';
    if (hecho(CampoDatos::Flags)) return true;
    if (!l.Hay(kDatosLongServidor)) return false;
    d.servidorIRC = l.Texto(kDatosLongServidor, kDatosLongServidor - 1);
    if (hecho(CampoDatos::ServidorIRC)) return true;
    if (!l.Hay(1)) return false;
    d.tipoConexion = static_cast<char>(l.Byte());
    if (hecho(CampoDatos::TipoConexion)) return true;
    if (!l.Hay(4)) return false;
    d.puertoIRC = l.Entero();
    return true;
}

void PonerTexto(std::vector<std::uint8_t>& out, const std::string& t, std::size_t campo,
                std::size_t maximo) {
    // Stops at a NUL inside the text as well, as the reader would. The limit passed is below the
    // field size, so at least one zero from the resize ends the text.
    std::size_t n = std::min({t.size(), maximo, strnlen(t.c_str(), t.size())});
    std::size_t inicio = out.size();
    out.resize(inicio + campo, 0);
    std::memcpy(out.data() + inicio, t.data(), n);
}

void PonerEntero(std::vector<std::uint8_t>& out, std::int32_t v) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
}

}  // namespace

DatosZfr4 DatosOriginales() {
    // The flags are not set here and stay all off, as their initializer leaves them.
    DatosZfr4 d;
    d.nombre = NOMBREORIGINAL;
    d.formato = PARTIDAORIGINAL;
    d.jugadores.assign(PISOORIGINAL.begin(), PISOORIGINAL.end());
    d.servidorIRC = SERVIDORIRCORIGINAL;
    d.tipoConexion = kConexionConector;
    d.puertoIRC = kPuertoIRCDefecto;
    return d;
}

LecturaDatos DecodificarDatos(std::span<const std::uint8_t> bytes, CampoDatos hasta) {
    LecturaDatos r;
    // Clears the struct's connection defaults, so that a field the reading never reached is not
    // mistaken for a stored 'E' or 6667.
    r.datos.tipoConexion = 0;
    r.datos.puertoIRC = 0;
    Lector l(bytes);
    r.estado = Decodificar(l, hasta, r.datos) ? EstadoDatos::Correcto : EstadoDatos::Roto;
    return r;
}

std::vector<std::uint8_t> CodificarDatos(const DatosZfr4& d) {
    // The fixed parts take 9 + 1 + 4 + 5 + 256 + 1 + 4 = 280 bytes; the default 27 types and 24
    // names add 27 and 216, 523 in all.
    std::vector<std::uint8_t> out;
    PonerTexto(out, d.nombre, kDatosLongNombre, kDatosMaxNombre);
    // An 'X' inside the format would end it early for the reader and shift every later field, so
    // the text is cut there: "12X3" is stored as "12X". Without one, find gives npos and the limit
    // of 27 applies.
    std::string formato =
        d.formato.substr(0, std::min(d.formato.find('X'), std::size_t(kDatosMaxFormato)));
    out.insert(out.end(), formato.begin(), formato.end());
    out.push_back('X');
    PonerEntero(out, static_cast<std::int32_t>(d.jugadores.size()));
    for (const auto& j : d.jugadores) PonerTexto(out, j, kDatosLongNombre, kDatosMaxNombre);
    for (bool f : d.flags) out.push_back(f ? '1' : '0');
    PonerTexto(out, d.servidorIRC, kDatosLongServidor, kDatosLongServidor - 1);
    out.push_back(static_cast<std::uint8_t>(d.tipoConexion));
    PonerEntero(out, d.puertoIRC);
    return out;
}

LecturaDatos LeerDatos(const std::filesystem::path& carpeta, CampoDatos hasta) {
    auto bytes = zanfaro::ReadWholeFile(carpeta / kFicheroDatos);
    // An empty result already carries the state NoExiste.
    if (!bytes) return {};
    return DecodificarDatos(*bytes, hasta);
}

bool EscribirDatos(const std::filesystem::path& carpeta, const DatosZfr4& datos) {
    // Written beside the old file and renamed over it: a full disk never leaves a cut file.
    return zanfaro::ReplaceFile(carpeta / kFicheroDatos, carpeta / kFicheroDatosTemporal,
                                CodificarDatos(datos));
}
