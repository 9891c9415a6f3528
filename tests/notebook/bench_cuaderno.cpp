// Prints what adding a sheet and loading the notebook cost as the notebook grows: every
// add rewrites the whole file and flushes it to disk before the rename.
#include <chrono>
#include <cstdio>

#include "notebook/cuaderno.h"
#include "tests/notebook/carpeta_temporal.h"

int main() {
    CarpetaTemporal dir;
    CuadernoVirtual cv(dir.ruta());
    HojaVirtual h;
    using Reloj = std::chrono::steady_clock;
    for (int n : {10, 100, 1000}) {
        while (cv.VerNumHojas() < n)
            if (cv.InsertarAlFinal(h) != 1) return 1;
        constexpr int kVeces = 20;
        auto t = Reloj::now();
        for (int i = 0; i < kVeces; ++i) cv.InsertarAlFinal(h);
        double anadir =
            std::chrono::duration<double, std::milli>(Reloj::now() - t).count() / kVeces;
        t = Reloj::now();
        cv.Cargarlo();
        double cargar = std::chrono::duration<double, std::milli>(Reloj::now() - t).count();
        std::printf("%5d sheets: add %.2f ms, load %.2f ms\n", n, anadir, cargar);
    }
    return 0;
}
