// The notebook file of any bytes: loading, counting and adding a sheet. Only whole counted
// sheets are ever seen, the count and the load agree, and an add keeps every sheet loaded
// before, in order, with the new one after them.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_comun.h"
#include "notebook/cuaderno.h"

namespace {

// One folder for the whole run, in memory when the machine has /dev/shm (each add flushes).
const std::filesystem::path& Carpeta() {
    static const std::filesystem::path carpeta = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        auto c = base / ("zfr4-fuzz-cuaderno-" + std::to_string(::getpid()));
        std::filesystem::create_directories(c);
        return c;
    }();
    return carpeta;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    CuadernoVirtual cv(Carpeta());
    {
        std::ofstream f(cv.Fichero(), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(n));
    }
    const int cuenta = cv.VerNumHojas();
    cv.Cargarlo();
    FUZZ_CHECK(cv.numhojas == cuenta);
    FUZZ_CHECK(cv.Hoja.size() == static_cast<std::size_t>(cuenta));
    FUZZ_CHECK(4 + static_cast<std::size_t>(cuenta) * sizeof(HojaVirtual) <=
               std::max<std::size_t>(n, 4));
    for (int k = 0; k < cuenta; ++k)
        FUZZ_CHECK(std::memcmp(cv.Hoja[k].get(), datos + 4 + k * sizeof(HojaVirtual),
                               sizeof(HojaVirtual)) == 0);

    HojaVirtual nueva;
    nueva.ID = 0xC0FFEE;
    FUZZ_CHECK(cv.InsertarAlFinal(nueva) == 1);
    CuadernoVirtual despues(Carpeta());
    despues.Cargarlo();
    FUZZ_CHECK(despues.numhojas == cuenta + 1);
    for (int k = 0; k < cuenta; ++k)
        FUZZ_CHECK(std::memcmp(despues.Hoja[k].get(), cv.Hoja[k].get(), sizeof(HojaVirtual)) == 0);
    FUZZ_CHECK(std::memcmp(despues.Hoja[cuenta].get(), &nueva, sizeof nueva) == 0);
    return 0;
}
