// Asks the router of the host it runs on for a mapping of a port, as the server does, and
// prints the outcome: "mapeo IP:PUERTO VIA SEGUNDOS" or "sin mapeo [doble] CAUSA". With
// "quitar" it removes the mapping again before it ends; "natpmp" or "upnp" after that asks by
// that protocol alone.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mapeo/mapeo.h"
#include "mapeo/protocolos.h"

int main(int argc, char** argv) {
    using namespace zanfaro::mapeo;
    const auto puerto = static_cast<std::uint16_t>(argc > 1 ? std::atoi(argv[1]) : 1234);
    const int segundos = argc > 2 ? std::atoi(argv[2]) : 60;
    const std::string via = argc > 4 ? argv[4] : "";
    const auto plazo = std::chrono::seconds(2);
    const Resultado r = via == "natpmp" ? MapearNatPmp(puerto, segundos, plazo, nullptr)
                        : via == "upnp" ? MapearUpnp(puerto, segundos, plazo, nullptr)
                                        : Mapear(puerto, segundos, plazo);
    if (!r.mapeo) {
        std::printf("sin mapeo%s %s\n", r.dobleTraduccion ? " doble" : "", r.causa.c_str());
        return 1;
    }
    std::printf("mapeo %s:%u %s %d\n", r.mapeo->ipPublica.c_str(), r.mapeo->puertoPublico,
                r.mapeo->via == Via::NatPmp ? "NAT-PMP" : "UPnP", r.mapeo->segundos);
    if (argc > 3 && std::string(argv[3]) == "quitar" && !Quitar(*r.mapeo, std::chrono::seconds(2)))
        return 2;
    return 0;
}
