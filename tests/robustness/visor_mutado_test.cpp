// The notebook viewer's drawing of damaged sheets: names without their NUL,
// formats without their 'X', scores at the ends of the range, any byte.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "notebook/cuaderno.h"
#include "platform/surface.h"
#include "tests/robustness/mutations.h"
#include "viewer/pintar_hoja.h"

namespace zanfaro::robustez {
namespace {

TEST(MutatedViewer, DamagedSheetsAreDrawnWithoutAFault) {
    SeededRandom a(0x715a0001);
    platform::Surface s;
    for (int i = 0; i < 300; ++i) {
        HojaVirtual h;
        std::memcpy(h.tipo, "O12345678ITSO12345678ITSOOOX", kHojaJugadas);
        for (int j = 0; j < kHojaAsientos; ++j)
            for (int d = 0; d < kHojaJugadas; ++d) h.score[j][d] = 7 * d - 13 * j;
        const char* nombres[kHojaAsientos] = {"ANA", "BEA", "CARLOS", "DIEGO", "ELENA"};
        h.CopiarNombre(nombres);
        h.GenerarID(31, 12, 1999);
        for (int k = static_cast<int>(a.Below(8)); k > 0; --k) {
            if (a.OneIn(3)) {
                static const std::int32_t kExtremos[] = {INT_MIN, INT_MAX, -999999999, 999999999};
                h.score[a.Below(kHojaAsientos)][a.Below(kHojaJugadas)] = kExtremos[a.Below(4)];
            } else {
                MutateFixed(a, reinterpret_cast<char*>(&h), sizeof h);
            }
        }
        PintarHoja(s, h, i);
    }
    SUCCEED();  // the sanitizer build checks every read and write of the drawing
}

}  // namespace
}  // namespace zanfaro::robustez
