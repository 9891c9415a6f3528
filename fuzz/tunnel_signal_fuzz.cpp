// One tunnel line as it comes from another player over IRC or from the tunnel program: what
// is taken is written back exactly as it came, and reads again as the same thing.
#include <string>

#include "fuzz/fuzz_comun.h"
#include "tunnel/proceso.h"
#include "tunnel/senal.h"

using namespace zanfaro::tunel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string linea(reinterpret_cast<const char*>(datos), n);
    if (const auto s = Lee(linea)) {
        FUZZ_CHECK(linea.size() <= kMaxLineaSenal);
        FUZZ_CHECK(Escribe(*s) == linea);
    }
    if (const auto a = LeeAviso(linea)) {
        const std::string otra = Escribe(*a);
        FUZZ_CHECK(LeeAviso(otra).has_value());
        FUZZ_CHECK(Escribe(*LeeAviso(otra)) == otra);
    }
    return 0;
}
