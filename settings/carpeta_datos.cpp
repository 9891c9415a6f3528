/*
 * Tries candidate folders in a fixed order and returns the first that applies, while creating one
 * is left to a separate call. The folder named outright and the per-user one come back whether or
 * not they exist.
 */
#include "settings/carpeta_datos.h"

#include <cstdlib>
#include <system_error>

#include "notebook/cuaderno.h"
#include "settings/zfr4data.h"

namespace fs = std::filesystem;

namespace {

// Unset and empty variables both give an empty path, so callers need only test empty().
fs::path Variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return (valor != nullptr && *valor != '\0') ? fs::path(valor) : fs::path();
}

bool TieneDatosAntiguos(const fs::path& carpeta) {
    std::error_code ec;
    return fs::exists(carpeta / kFicheroDatos, ec) || fs::exists(carpeta / kFicheroCuaderno, ec);
}

// The XDG base directory rule: a relative XDG_DATA_HOME is invalid and ignored.
fs::path CarpetaUsuario() {
    fs::path xdg = Variable("XDG_DATA_HOME");
    if (xdg.empty() || xdg.is_relative()) {
        fs::path casa = Variable("HOME");
        if (casa.empty()) return fs::current_path() / ".zanfaro4";
        xdg = casa / ".local" / "share";
    }
    return xdg / "zanfaro4";
}

}  // namespace

fs::path CarpetaDatos() {
    if (fs::path nombrada = Variable(kVariableCarpetaDatos); !nombrada.empty()) return nombrada;
    std::error_code ec;
    fs::path actual = fs::current_path(ec);
    if (!ec && TieneDatosAntiguos(actual)) return actual;
    return CarpetaUsuario();
}

bool PrepararCarpetaDatos(const fs::path& carpeta) {
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    // The folder itself is checked because create_directories also returns false when it was
    // already there.
    return fs::is_directory(carpeta, ec);
}
