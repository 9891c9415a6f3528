// The preferences file: the player's choices that ZFR4DATA.DAT has no room for (its layout is
// fixed), such as the computer's level and the table's comfort options. A text file of
// "clave=valor" lines in the data folder; unknown keys are kept as read.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

inline constexpr const char* kFicheroPreferencias = "ZFR4PREF.INI";

// Every key with its value, in key order.
struct Preferencias {
    std::map<std::string, std::string, std::less<>> valores;

    // The value of a key, or defecto when it is absent.
    std::string Texto(std::string_view clave, std::string_view defecto) const;
    // A yes/no key ("1"/"0"); defecto when absent or anything else.
    bool Si(std::string_view clave, bool defecto) const;
    void Poner(std::string_view clave, std::string_view valor);
    void PonerSi(std::string_view clave, bool si) { Poner(clave, si ? "1" : "0"); }
};

// Reads the lines of a file's text: blank lines, lines starting with '#' and lines without '='
// are skipped; keys and values are trimmed of spaces.
Preferencias DecodificarPreferencias(std::string_view texto);
std::string CodificarPreferencias(const Preferencias& preferencias);

// The preferences of the data folder; empty when the file is missing or unreadable.
Preferencias LeerPreferencias(const std::filesystem::path& carpeta);
// Writes the file whole (never a cut file); false when it cannot be written.
bool EscribirPreferencias(const std::filesystem::path& carpeta, const Preferencias& preferencias);
