/*
 * Finds the record files of a folder and ties a recorded game to its score sheet in the notebook.
 * ListarHistoriales works on the file system alone, while BuscarHoja walks the loaded sheets and
 * leaves the comparing to HojaCorresponde. Nothing is changed or kept between calls.
 */
#include "historial/ficheros_historial.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zanfaro::historial {

namespace fs = std::filesystem;

std::vector<fs::path> ListarHistoriales(const fs::path& carpeta) {
    std::vector<fs::path> v;
    std::error_code ec;
    // Errors go to ec instead of an exception: a folder that cannot be opened gives an empty list.
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.rfind(kPrefijoHistorial, 0) == 0 && it->path().extension() == kExtensionHistorial &&
            it->is_regular_file(ec))
            v.push_back(it->path());
    }
    std::sort(v.begin(), v.end());
    return v;
}

bool HojaCorresponde(const HojaVirtual& h, const PartidaRegistrada& p) {
    if (h.quenumerosoy != p.yo || p.manos.empty()) return false;
    for (int s = 0; s < NumAsientos; ++s) {
        char nombre[kHojaLongNombre];
        std::memcpy(nombre, h.nombre[s], sizeof nombre);
        // The copy is ended by hand, as a name filling the whole field would have no terminator;
        // the record's name is cut to match.
        nombre[kHojaLongNombre - 1] = '\0';
        if (p.nombres[s].substr(0, kHojaLongNombre - 1) != nombre) return false;
    }
    // formato[0] is deal 1, which the sheet keeps at index 1.
    for (std::size_t d = 0; d < p.formato.size() && d + 1 < kHojaJugadas; ++d)
        if (h.tipo[d + 1] != p.formato[d]) return false;
    for (std::size_t i = 0; i < p.manos.size(); ++i) {
        const ManoRegistrada& m = p.manos[i];
        if (m.numero < 1 || m.numero >= kHojaJugadas) return false;
        const bool ultima = i + 1 == p.manos.size();
        for (int s = 0; s < NumAsientos; ++s) {
            const int esperado = ultima && p.final ? (*p.final)[s] : m.puntos[s];
            if (h.score[s][m.numero] != esperado) return false;
        }
    }
    return true;
}

int BuscarHoja(const CuadernoVirtual& cv, const PartidaRegistrada& p) {
    const int n = static_cast<int>(cv.Hoja.size());
    if (p.hoja && *p.hoja < n && HojaCorresponde(*cv.Hoja[*p.hoja], p)) return *p.hoja;
    for (int k = n - 1; k >= 0; --k)
        if (HojaCorresponde(*cv.Hoja[k], p)) return k;
    return -1;
}

}  // namespace zanfaro::historial
