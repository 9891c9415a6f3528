// The settings file and the preferences file as every reader reads them. Each field read
// lies within its limits, a file read whole is written back and read the same, and the
// preferences read from what they write.
#include <span>

#include "fuzz/fuzz_comun.h"
#include "settings/preferencias.h"
#include "settings/zfr4data.h"

namespace {

void Limites(const DatosZfr4& d) {
    FUZZ_CHECK(d.nombre.size() <= kDatosMaxNombre);
    FUZZ_CHECK(d.formato.size() <= kDatosMaxFormato);
    for (const auto& j : d.jugadores) FUZZ_CHECK(j.size() <= kDatosMaxNombre);
    FUZZ_CHECK(d.servidorIRC.size() < kDatosLongServidor);
}

bool Iguales(const DatosZfr4& a, const DatosZfr4& b) {
    return a.nombre == b.nombre && a.formato == b.formato && a.jugadores == b.jugadores &&
           a.flags == b.flags && a.servidorIRC == b.servidorIRC &&
           a.tipoConexion == b.tipoConexion && a.puertoIRC == b.puertoIRC;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::span<const std::uint8_t> bytes(datos, n);
    for (CampoDatos hasta :
         {CampoDatos::Nombre, CampoDatos::Formato, CampoDatos::Jugadores, CampoDatos::Flags,
          CampoDatos::ServidorIRC, CampoDatos::TipoConexion}) {
        const LecturaDatos l = DecodificarDatos(bytes, hasta);
        if (l.estado == EstadoDatos::Correcto) Limites(l.datos);
    }
    const LecturaDatos l = DecodificarDatos(bytes);
    if (l.estado == EstadoDatos::Correcto) {
        Limites(l.datos);
        const auto otra = DecodificarDatos(CodificarDatos(l.datos));
        FUZZ_CHECK(otra.estado == EstadoDatos::Correcto && Iguales(otra.datos, l.datos));
    }

    const std::string_view texto(reinterpret_cast<const char*>(datos), n);
    const Preferencias p = DecodificarPreferencias(texto);
    const Preferencias q = DecodificarPreferencias(CodificarPreferencias(p));
    FUZZ_CHECK(q.valores == p.valores);
    return 0;
}
