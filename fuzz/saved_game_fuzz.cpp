// A saved game of any bytes: reading never fails and never takes part of a text; what it
// takes passes every check and writes back to a text that reads as the same game.
#include <string_view>

#include "fuzz/fuzz_comun.h"
#include "partida/partida_guardada.h"

using namespace zanfaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), n);
    const LecturaPartida l = DecodificarPartida(texto);
    FUZZ_CHECK((l.estado == LecturaPartida::Estado::Correcta) == l.motivo.empty());
    if (l.estado != LecturaPartida::Estado::Correcta) return 0;
    FUZZ_CHECK(ErrorDePartida(l.partida).empty());
    const LecturaPartida otra = DecodificarPartida(CodificarPartida(l.partida));
    FUZZ_CHECK(otra.estado == LecturaPartida::Estado::Correcta);
    FUZZ_CHECK(otra.partida == l.partida);
    return 0;
}
