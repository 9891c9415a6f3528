// The viewer's drawing of one stored sheet of any 685 bytes (names without their NUL,
// formats without their 'X', scores at the ends of the range) and of its date, on the
// off-screen surface; the sanitizers check every read and write of the drawing.
#include <QGuiApplication>

#include "fuzz/fuzz_comun.h"
#include "notebook/cuaderno.h"
#include "platform/surface.h"
#include "viewer/pintar_hoja.h"

FUZZ_QT_LEAKS_ARE_THE_TOOLKITS

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    HojaVirtual h;
    std::memcpy(static_cast<void*>(&h), datos + 1, std::min(n - 1, sizeof h));
    static zanfaro::platform::Surface s;
    zanfaro::PintarHoja(s, h, datos[0] * 40);
    const std::string fecha = zanfaro::TextoFecha(h.ID);
    FUZZ_CHECK(fecha.size() <= 24);
    return 0;
}
