#pragma once
// The two protocols of the mapping, each on its own; Mapear tries them in turn.
#include <arpa/inet.h>

#include "mapeo/mapeo.h"

namespace zanfaro::mapeo {

// What both protocols say of a router that has no public address of its own: usually one
// behind the provider's translation, which refuses to map.
inline constexpr const char* kSinDireccionPublica =
    "el router no tiene dirección pública (puede que esté detrás de otro del proveedor)";

Resultado MapearNatPmp(std::uint16_t puerto, int segundos, std::chrono::milliseconds plazo,
                       const Mapeo* previo);
bool QuitarNatPmp(const Mapeo& m, std::chrono::milliseconds plazo);

Resultado MapearUpnp(std::uint16_t puerto, int segundos, std::chrono::milliseconds plazo,
                     const Mapeo* previo);
bool QuitarUpnp(const Mapeo& m);

}  // namespace zanfaro::mapeo
