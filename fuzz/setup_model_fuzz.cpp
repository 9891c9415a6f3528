// The setup program's rules: a settings file of any bytes loaded into the model, then any
// sequence of button presses. The model keeps within the file's limits, the list entries fit
// their control, and what OK would write reads back as the model holds it.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_comun.h"
#include "setup/modelo_setup.h"

namespace {

void Pulsar(ModeloSetup& m, FuzzedDataProvider& p) {
    auto seleccion = [&]() -> std::optional<int> {
        if (p.ConsumeBool()) return std::nullopt;
        return p.ConsumeIntegralInRange<int>(-2, 40);
    };
    switch (p.ConsumeIntegralInRange<int>(0, 6)) {
        case 0:
            m.AniadeJugador(p.ConsumeRandomLengthString(12));
            break;
        case 1:
            m.BorraJugador(seleccion());
            break;
        case 2: {
            const auto s = seleccion();
            const std::string opcion = kOpcionesPartida[p.ConsumeIntegralInRange<std::size_t>(
                0, kOpcionesPartida.size() - 1)];
            if (m.PuedeAniadirPartida(s))
                m.AniadePartida(s, TipoDeOpcion(opcion),
                                p.ConsumeBool() ? LugarPartida::Alli : LugarPartida::Siguiente);
            break;
        }
        case 3:
            m.BorraPartida(seleccion());
            break;
        case 4:
            m.Original();
            break;
        case 5:
            m.nombre = p.ConsumeRandomLengthString(12);
            break;
        default:
            m.email = PuertoDeTexto(p.ConsumeRandomLengthString(8));
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    FuzzedDataProvider p(datos, n);
    const auto fichero =
        p.ConsumeBytes<std::uint8_t>(p.ConsumeIntegralInRange<std::size_t>(0, 700));
    ModeloSetup m;
    const LecturaDatos l = DecodificarDatos(fichero);
    if (l.estado == EstadoDatos::Correcto) m.Cargar(l.datos);
    while (p.remaining_bytes() > 0) {
        Pulsar(m, p);
        FUZZ_CHECK(m.TipoPartida.size() <= kDatosMaxFormato);
        for (const std::string& e : m.EntradasPartida()) FUZZ_CHECK(e.size() <= 21);
    }
    if (!m.PuedeGuardar()) return 0;
    const DatosZfr4 d = m.Datos();
    const LecturaDatos otra = DecodificarDatos(CodificarDatos(d));
    FUZZ_CHECK(otra.estado == EstadoDatos::Correcto);
    // The file keeps a name up to its first NUL.
    FUZZ_CHECK(otra.datos.nombre ==
               d.nombre.substr(0, std::min<std::size_t>(kDatosMaxNombre, d.nombre.find('\0'))));
    FUZZ_CHECK(otra.datos.formato == d.formato);
    FUZZ_CHECK(otra.datos.jugadores.size() == d.jugadores.size());
    return 0;
}
