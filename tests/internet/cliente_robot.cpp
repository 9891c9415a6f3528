// Stands in for zfr4cl where the connector starts it in the test internet: the same command
// line ("2" on the host, "3 ADDRESS" on a guest), played by the protocol robot, which checks
// every frame and scores every deal itself. Writes what it saw to the file named by
// ZFR4_RESULTADO: its name, the wall-clock milliseconds of its first roster, whether the final
// frame came and matched the deals, its error, each seat's final score by name
// ("finales NAME=SCORE...") and each request's round trip in ms.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "comms/direccion.h"
#include "platform/net_names.h"
#include "settings/zfr4data.h"
#include "tests/robot/robot.h"

namespace {

long long AhoraMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zanfaro;
    const char* salida = std::getenv("ZFR4_RESULTADO");
    if (argc < 2 || !salida) return 2;
    const std::string modo = argv[1];
    std::optional<comms::Direccion> d;
    if (modo == "2") d = comms::LeerDireccion(platform::OwnAddress());
    if (modo == "3" && argc > 2) d = comms::LeerDireccion(argv[2]);
    std::ofstream f(salida);
    if (!d || d->tipo == comms::TipoHost::Nombre) {
        f << "error direccion\n";
        return 1;
    }
    robot::OpcionesRobot o;
    const LecturaDatos datos = LeerDatos(".");
    o.nombre = datos.estado == EstadoDatos::Correcto ? datos.datos.nombre : "ROBOT";
    o.host = d->host;
    o.continuarAntes = true;
    o.plazo = std::chrono::seconds(90);
    // The host's client ends the gathering once everyone invited sits (ZFR4_PERSONAS).
    if (modo == "2")
        o.iniciarCon = std::atoi(std::getenv("ZFR4_PERSONAS") ? std::getenv("ZFR4_PERSONAS") : "1");
    long long primera = 0;
    o.alSentarse = [&primera] {
        if (!primera) primera = AhoraMs();
    };
    const robot::ResultadoRobot r = robot::JugarRobot(d->puerto, o);
    const auto suma = robot::SumaDeManos(r);
    f << "nombre " << r.nombre << "\nprimera " << primera << "\nterminada " << r.terminada
      << "\ncuentas " << (r.terminada && suma == r.finales) << "\nmanos " << r.manos.size()
      << "\nerror " << r.error << "\nfinales";
    for (int i = 0; i < comms::kSeats; ++i) f << " " << r.nombres[i] << "=" << r.finales[i];
    f << "\nrtt";
    // The bid request waits on purpose at the server (its bid delay): not a round trip.
    for (const auto& p : r.peticiones)
        if (p.tipo != 'P') f << " " << p.ms;
    f << "\n";
    return r.terminada ? 0 : 1;
}
