/*
 * Holds the setup dialog's state in memory and applies the rule behind each button to it. Values
 * come in from the defaults or through Cargar, are changed by the add and remove methods, and
 * leave through Datos. The game format is a plain string with one character per deal, so inserting
 * or erasing a character adds or removes a deal. The free functions translate between those
 * characters and the texts shown for them.
 */
#include "setup/modelo_setup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

const std::array<const char*, 12> kOpcionesPartida = {"1", "2", "3", "4",      "5",      "6",
                                                      "7", "8", "I", "S (1R)", "S (2R)", "O"};

namespace {

constexpr std::size_t kLongEntrada = 21;

std::string Cortar(const std::string& s, std::size_t n) {
    return s.substr(0, std::min(s.size(), n));
}

// Removes the selected entry, or the first one when nothing is selected.
template <class Lista>
bool BorrarElegido(Lista& lista, std::optional<int> sel) {
    // No selection becomes index 0, which on an empty list fails the range test below, so erase
    // always gets a valid position.
    int i = sel.value_or(0);
    if (i < 0 || i >= static_cast<int>(lista.size())) return false;
    lista.erase(lista.begin() + i);
    return true;
}

}  // namespace

ModeloSetup::ModeloSetup() {
    DatosZfr4 d = DatosOriginales();
    // Original leaves the connection alone, so these three fields have to be filled here.
    SendServer = d.servidorIRC;
    TipoConex = d.tipoConexion;
    email = d.puertoIRC;
    Original();
}

void ModeloSetup::Cargar(const DatosZfr4& d) {
    nombre = Cortar(d.nombre, kDatosMaxNombre);
    TipoPartida = Cortar(d.formato, kDatosMaxFormato);
    jugadores = d.jugadores;
    flags = d.flags;
    SendServer = d.servidorIRC;
    TipoConex = d.tipoConexion;
    email = d.puertoIRC;
}

void ModeloSetup::Original() {
    DatosZfr4 d = DatosOriginales();
    nombre = d.nombre;
    TipoPartida = d.formato;
    jugadores = d.jugadores;
    flags = kFlagsDelJuego;
}

const char* NombrePreajuste(Preajuste p) {
    switch (p) {
        case Preajuste::Corta:
            return "Corta";
        case Preajuste::Normal:
            return "Normal";
        case Preajuste::Larga:
            return "Larga";
    }
    return "";
}

const char* FormatoPreajuste(Preajuste p) {
    switch (p) {
        case Preajuste::Corta:
            return "12345678ISTO";
        case Preajuste::Normal:
            return PARTIDAORIGINAL;
        case Preajuste::Larga:
            // Twelve digits and five each of T, S and O fill the format, so nothing can be added
            // to this preset until an entry is removed.
            return "123456788888TTTTTSSSSSOOOOO";
    }
    return PARTIDAORIGINAL;
}

std::optional<Preajuste> PreajusteDe(const std::string& formato) {
    for (Preajuste p : kPreajustes)
        if (formato == FormatoPreajuste(p)) return p;
    return std::nullopt;
}

bool ModeloSetup::AniadeJugador(const std::string& n) {
    // Cut before the search, so names that differ only after the seventh character count as
    // duplicates: with FERNANDO stored as FERNAND, FERNANDA is refused.
    std::string nuevo = Cortar(n, kDatosMaxNombre);
    if (std::find(jugadores.begin(), jugadores.end(), nuevo) != jugadores.end()) return false;
    jugadores.push_back(nuevo);
    return true;
}

bool ModeloSetup::BorraJugador(std::optional<int> sel) {
    return BorrarElegido(jugadores, sel);
}

bool ModeloSetup::PuedeAniadirPartida(std::optional<int> sel) const {
    int n = static_cast<int>(TipoPartida.size());
    if (n >= kDatosMaxFormato) return false;
    if (!sel) return n == 0;
    return *sel >= 0 && *sel < n;
}

std::optional<int> ModeloSetup::AniadePartida(std::optional<int> sel, char tipo,
                                              LugarPartida lugar) {
    if (!PuedeAniadirPartida(sel)) return std::nullopt;
    int i = 0;
    // The check above guarantees a valid selection whenever the list is not empty. With entry 2
    // selected, Alli inserts at 2 and pushes the old entry down, while Siguiente inserts at 3;
    // after the last entry that is an append.
    if (!TipoPartida.empty()) i = *sel + (lugar == LugarPartida::Siguiente ? 1 : 0);
    TipoPartida.insert(TipoPartida.begin() + i, tipo);
    return i;
}

bool ModeloSetup::BorraPartida(std::optional<int> sel) {
    return BorrarElegido(TipoPartida, sel);
}

std::string EntradaPartida(int i, char tipo) {
    char texto[64];
    // 'T' exists only in the format string; the player sees an S with two rounds. TipoDeOpcion
    // makes the opposite change for "S (2R)".
    if (tipo == 'S')
        std::snprintf(texto, sizeof texto, "%2d- %c (1 Ronda)", i, 'S');
    else if (tipo == 'T')
        std::snprintf(texto, sizeof texto, "%2d- %c (2 Rondas)", i, 'S');
    else
        std::snprintf(texto, sizeof texto, "%2d- %c", i, tipo);
    return Cortar(texto, kLongEntrada);
}

std::vector<std::string> ModeloSetup::EntradasPartida() const {
    std::vector<std::string> e;
    for (std::size_t i = 0; i < TipoPartida.size(); ++i)
        e.push_back(EntradaPartida(static_cast<int>(i) + 1, TipoPartida[i]));
    return e;
}

bool ModeloSetup::PuedeGuardar() const {
    return jugadores.size() >= 4 && !TipoPartida.empty();
}

DatosZfr4 ModeloSetup::Datos() const {
    DatosZfr4 d;
    d.nombre = Cortar(nombre, kDatosMaxNombre);
    d.formato = TipoPartida;
    d.jugadores = jugadores;
    d.flags = flags;
    d.servidorIRC = Cortar(SendServer, kDatosLongServidor - 1);
    d.tipoConexion = TipoConex;
    d.puertoIRC = email;
    return d;
}

char TipoDeOpcion(const std::string& opcion) {
    if (opcion == "S (2R)") return 'T';
    return opcion.empty() ? '1' : opcion[0];
}

int PuertoDeTexto(const std::string& texto) {
    if (texto.empty()) return 0;
    char* fin = nullptr;
    long v = std::strtol(texto.c_str(), &fin, 10);
    // Text left over after the digits rejects the whole entry: "6667" gives 6667, but "6667x" and
    // "-5" give 0.
    if (*fin != '\0' || v < 0 || v > 0x7fffffffL) return 0;
    return static_cast<int>(v);
}
