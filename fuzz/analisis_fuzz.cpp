// A game record of any bytes, as the coach reads it: every deal the reader kept, and every
// deal cut short after any bid or card (a deal in play), is played again up to each of the
// player's decisions without fault, visiting no more decisions than the deal has bids and
// cards, the one still to be made included.
#include <string_view>

#include "analisis/desde_historial.h"
#include "fuzz/fuzz_comun.h"
#include "historial/formato_historial.h"

using namespace zanfaro::historial;

namespace {

void Repetir(const ManoRegistrada& m, int yo) {
    std::size_t visitas = 0;
    analisis::Repetir(analisis::VistaDeMano(m), yo,
                      [&](const TJuego&, const analisis::Momento&) { ++visitas; });
    // Each bid and card, an auction's trump, and the decision the deal stops at.
    FUZZ_CHECK(visitas <= m.pujas.size() + m.jugadas.size() + 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const Lectura l = LeerHistorial(std::string_view(reinterpret_cast<const char*>(datos), n));
    if (!l.cabecera) return 0;
    for (const ManoRegistrada& m : l.partida.manos) {
        Repetir(m, l.partida.yo);
        ManoRegistrada corta = m;
        corta.jugadas.resize(n % (m.jugadas.size() + 1));
        corta.pujas.resize(std::min(corta.pujas.size(), n % 11));
        Repetir(corta, l.partida.yo);
    }
    return 0;
}
