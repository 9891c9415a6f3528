// Prints what adding a sheet and loading the notebook cost as the notebook grows: every
// add takes the lock, rewrites the whole file and flushes it to disk before the rename.
// Each size starts from a notebook written directly, so large sizes take no time to reach.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "notebook/cuaderno.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

using Reloj = std::chrono::steady_clock;

double Milisegundos(Reloj::time_point desde) {
    return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// A notebook of n copies of one sheet.
void PrellenarCuaderno(const std::filesystem::path& fichero, std::int32_t n, const HojaVirtual& h) {
    std::vector<std::uint8_t> b(4 + static_cast<std::size_t>(n) * sizeof h);
    std::memcpy(b.data(), &n, 4);
    for (std::int32_t k = 0; k < n; ++k) std::memcpy(b.data() + 4 + k * sizeof h, &h, sizeof h);
    support::WriteBytes(fichero, b);
}

}  // namespace

int main() {
    HojaVirtual h;
    h.yaesfin = 1;
    h.GenerarID(18, 12, 2026);
    std::printf("%6s %10s %10s %10s\n", "sheets", "file KiB", "add ms", "load ms");
    for (int n : {10, 100, 1000, 10000}) {
        support::TempFolder dir;
        CuadernoVirtual cv(dir.Path());
        PrellenarCuaderno(cv.Fichero(), n, h);
        const int veces = n >= 10000 ? 10 : 20;
        auto t = Reloj::now();
        for (int i = 0; i < veces; ++i)
            if (cv.InsertarAlFinal(h) != 1) return 1;
        const double anadir = Milisegundos(t) / veces;
        t = Reloj::now();
        cv.Cargarlo();
        const double cargar = Milisegundos(t);
        if (cv.numhojas != n + veces) return 1;
        std::printf("%6d %10.0f %10.2f %10.2f\n", n, (4 + 685.0 * n) / 1024, anadir, cargar);
    }
    return 0;
}
