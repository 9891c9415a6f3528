// A game record of any bytes: the reader never fails, keeps only whole deals, and what it
// kept writes back to a text that reads as the same game; replaying the kept deals through
// the engine never fails either, whatever they hold.
#include <string_view>

#include "fuzz/fuzz_comun.h"
#include "historial/formato_historial.h"
#include "historial/reproduccion.h"

using namespace zanfaro::historial;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), n);
    const Lectura l = LeerHistorial(texto);
    FUZZ_CHECK((l.estado == EstadoLectura::Bien) == l.motivo.empty());
    if (l.estado == EstadoLectura::Ajena) return 0;
    FUZZ_CHECK(l.estado == EstadoLectura::Bien || l.linea > 0);
    FUZZ_CHECK(l.cabecera || l.partida.manos.empty());
    if (!l.cabecera) return 0;
    const Lectura otra = LeerHistorial(TextoPartida(l.partida));
    FUZZ_CHECK(otra.estado == EstadoLectura::Bien);
    FUZZ_CHECK(otra.partida == l.partida);
    for (std::size_t i = 0; i < l.partida.manos.size(); ++i) {
        ComprobarMano(l.partida, i);
        TJuego j(GeneradorFijo(0));
        PonerEnBaza(l.partida, i, 1 + static_cast<int>(n % 9), j);
    }
    return 0;
}
