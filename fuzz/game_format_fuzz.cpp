// The game format as a roster or the settings file hands it over: any run of bytes read as a
// format, and every deal it gives played by five computer seats from a seed of the input.
// Every deal passes the engine's consistency checks, the game ends at the last deal, and the
// scores move only by what the deal's bids allow.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "engine/estrategia.h"
#include "fuzz/fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    FuzzedDataProvider p(datos, n);
    const std::uint64_t semilla = p.ConsumeIntegral<std::uint64_t>();
    const int repartidor = p.ConsumeIntegralInRange<int>(0, NumAsientos - 1);
    const std::string formato = p.ConsumeRemainingBytesAsString();
    TJuego juego{GeneradorFijo(semilla)};
    const int letras = juego.LeerFormato(formato.data(), formato.size());
    FUZZ_CHECK(letras >= 0 && letras <= 28);
    const int ultima = juego.UltimaPartida();
    FUZZ_CHECK(ultima >= 0 && ultima <= 27);
    juego.repartidor = repartidor;
    for (int d = 1; d <= ultima; ++d) {
        FUZZ_CHECK(JugarManoOrdenador(juego));
        FUZZ_CHECK(juego.num_partida == d);
        int bazas = 0;
        for (const auto& j : juego.PJugador) {
            bazas += j->hechas;
            // A deal scores at most 10 plus 10 a trick won or made: far below these bounds.
            FUZZ_CHECK(std::abs(j->score[d] - j->score[d - 1]) <= 200);
        }
        FUZZ_CHECK(bazas == juego.num_cartas[d]);
    }
    FUZZ_CHECK(!JugarManoOrdenador(juego));  // no deal after the last
    return 0;
}
