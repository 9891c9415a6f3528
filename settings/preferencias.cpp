/*
 * Turns "clave=valor" text into a sorted map and back, and moves that text between the map and a
 * file in a given folder. Reading hands the file's bytes to the decoder, which passes one line at
 * a time to LeerLinea; writing encodes the whole map and replaces the file through a temporary
 * name in the same folder. Skipped lines never enter the map, so reading and then writing drops
 * the file's own comments and leaves the fixed header.
 */
#include "settings/preferencias.h"

#include "base/safe_file.h"

namespace {

constexpr const char* kFicheroPreferenciasTemporal = "ZFR4PREF.~IN";
constexpr std::string_view kEspacios = " \t\r";

std::string_view Recortar(std::string_view s) {
    const auto inicio = s.find_first_not_of(kEspacios);
    // Blank text must leave here, since substr with npos as its start would throw.
    if (inicio == std::string_view::npos) return {};
    return s.substr(inicio, s.find_last_not_of(kEspacios) - inicio + 1);
}

void LeerLinea(std::string_view linea, Preferencias& p) {
    linea = Recortar(linea);
    if (linea.empty() || linea.front() == '#') return;
    // The first '=' divides the line: "a = b=c" gives the key "a" and the value "b=c".
    const auto igual = linea.find('=');
    if (igual == std::string_view::npos) return;
    const auto clave = Recortar(linea.substr(0, igual));
    if (!clave.empty()) p.Poner(clave, Recortar(linea.substr(igual + 1)));
}

}  // namespace

std::string Preferencias::Texto(std::string_view clave, std::string_view defecto) const {
    const auto it = valores.find(clave);
    return std::string(it == valores.end() ? defecto : std::string_view(it->second));
}

bool Preferencias::Si(std::string_view clave, bool defecto) const {
    const std::string valor = Texto(clave, "");
    if (valor == "1") return true;
    if (valor == "0") return false;
    return defecto;
}

void Preferencias::Poner(std::string_view clave, std::string_view valor) {
    // A key that appears twice keeps its last value.
    valores.insert_or_assign(std::string(clave), std::string(valor));
}

Preferencias DecodificarPreferencias(std::string_view texto) {
    Preferencias p;
    while (!texto.empty()) {
        const auto fin = texto.find('\n');
        LeerLinea(texto.substr(0, fin), p);
        // Without a final '\n' the view is emptied by hand: npos + 1 wraps to 0 and the loop would
        // never end.
        texto = fin == std::string_view::npos ? std::string_view() : texto.substr(fin + 1);
    }
    return p;
}

std::string CodificarPreferencias(const Preferencias& preferencias) {
    std::string texto = "# Zanfaro 4: preferencias del jugador\n";
    for (const auto& [clave, valor] : preferencias.valores) texto += clave + "=" + valor + "\n";
    return texto;
}

Preferencias LeerPreferencias(const std::filesystem::path& carpeta) {
    const auto bytes = zanfaro::ReadWholeFile(carpeta / kFicheroPreferencias);
    if (!bytes) return {};
    return DecodificarPreferencias(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool EscribirPreferencias(const std::filesystem::path& carpeta, const Preferencias& preferencias) {
    const std::string texto = CodificarPreferencias(preferencias);
    return zanfaro::ReplaceFile(
        carpeta / kFicheroPreferencias, carpeta / kFicheroPreferenciasTemporal,
        {reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()});
}
