// zfr4sv: the game server. One table, headless, in the foreground.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/safe_file.h"
#include "mapeo/mapeo.h"
#include "partida/fichero_partida.h"
#include "server/configuracion.h"
#include "server/guardian_partida.h"
#include "server/opciones.h"
#include "server/registro.h"
#include "server/servidor.h"
#include "settings/carpeta_datos.h"
#include "version.h"

namespace {
zanfaro::server::Servidor* servidorActivo = nullptr;
void AlSenal(int) {
    if (servidorActivo) servidorActivo->Parar();
}

// --continuar: the saved game of the data folder, or the reason there is none to play.
bool CargarPartida(const std::filesystem::path& carpeta, zanfaro::server::ConfigMesa& mesa) {
    zanfaro::PartidaEnCarpeta p = zanfaro::LeerPartidaGuardada(carpeta);
    if (p.estado != zanfaro::PartidaEnCarpeta::Estado::Correcta) {
        std::fprintf(stderr, "zfr4sv: no hay partida guardada que seguir en %s%s%s\n",
                     (carpeta / zanfaro::kFicheroPartida).c_str(), p.motivo.empty() ? "" : ": ",
                     p.motivo.c_str());
        return false;
    }
    mesa.formato = p.partida.formato;
    mesa.nivel = p.partida.nivel;
    mesa.reanudar = std::move(p.partida);
    return true;
}

// --desde: a position in the saved game's form, its deal's moves made again before play goes
// on; false (with the reason on stderr) when the file is not one.
bool CargarPosicion(const std::filesystem::path& fichero, zanfaro::server::ConfigMesa& mesa) {
    const auto bytes = zanfaro::ReadWholeFile(fichero);
    const zanfaro::LecturaPartida l =
        bytes ? zanfaro::DecodificarPartida(
                    std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
              : zanfaro::LecturaPartida{};
    if (!bytes || l.estado != zanfaro::LecturaPartida::Estado::Correcta) {
        std::fprintf(stderr, "zfr4sv: no hay posicion que jugar en %s%s%s\n", fichero.c_str(),
                     l.motivo.empty() ? "" : ": ", l.motivo.c_str());
        return false;
    }
    mesa.formato = l.partida.formato;
    mesa.nivel = l.partida.nivel;
    mesa.reanudar = l.partida;
    mesa.jugarMovimientos = true;
    return true;
}

// --anunciar: the port as one line on stdout, which is then let go (whoever reads it may
// end long before the server).
void AnunciarPuerto(unsigned puerto) {
    std::printf("%u\n", puerto);
    std::fflush(stdout);
    const int nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nulo >= 0) {
        dup2(nulo, STDOUT_FILENO);
        close(nulo);
    }
}
// --ayuda and --version are answered on stdout; false when the line asks for neither.
bool AtenderInformacion(const std::vector<std::string>& args) {
    using zanfaro::server::Informacion;
    switch (zanfaro::server::PideInformacion(args)) {
        case Informacion::Ayuda:
            std::printf("%s\n%s", zanfaro::server::kUso, zanfaro::server::kAyuda);
            return true;
        case Informacion::Version:
            std::printf("zfr4sv (Zanfaro 4) %s\n", kVersionZanfaro);
            return true;
        case Informacion::Ninguna:
            break;
    }
    return false;
}

// The table from the preferences and the command line; false (with the reason on stderr)
// when the game or position to go on from cannot be read.
bool PrepararMesa(zanfaro::server::LineaOrdenes& linea) {
    using namespace zanfaro::server;
    if (!LeerConfiguracion(CarpetaDatos(), linea.servidor.mesa))
        Registrar("sin %s valido: formato y nombres de serie", "ZFR4DATA.DAT");
    if (linea.nivel) linea.servidor.mesa.nivel = *linea.nivel;
    if (linea.continuar && !CargarPartida(CarpetaDatos(), linea.servidor.mesa)) return false;
    if (!linea.desde.empty() && !CargarPosicion(linea.desde, linea.servidor.mesa)) return false;
    Registrar("nivel del ordenador: %s", NombreNivel(linea.servidor.mesa.nivel));
    return true;
}

// The offline game is kept in the data folder; the server ends once its player goes.
std::unique_ptr<zanfaro::server::GuardianPartida> VigilarPartida(
    zanfaro::server::OpcionesServidor& opciones) {
    using namespace zanfaro::server;
    if (!opciones.privada) return nullptr;
    PrepararCarpetaDatos(CarpetaDatos());
    auto guardian = std::make_unique<GuardianPartida>(CarpetaDatos(), [] {
        if (servidorActivo) servidorActivo->Parar();
    });
    opciones.mesa.observador = guardian.get();
    return guardian;
}

void RegistrarMapeo(const zanfaro::mapeo::Resultado& r) {
    using zanfaro::server::Registrar;
    if (r.mapeo)
        Registrar("el router lleva %s:%u a este puerto (%s, %d s)", r.mapeo->ipPublica.c_str(),
                  r.mapeo->puertoPublico,
                  r.mapeo->via == zanfaro::mapeo::Via::NatPmp ? "NAT-PMP" : "UPnP",
                  r.mapeo->segundos);
    else
        Registrar("sin mapeo en el router: %s", r.causa.c_str());
}

// Hosting for others: the router is asked to forward the game's port while the server
// runs (renewed at half its lease); the mapping goes with the server, and a server that
// is killed leaves one that the router drops when the lease runs out.
std::unique_ptr<zanfaro::mapeo::Mapeador> MapearPuerto(zanfaro::server::Modo modo,
                                                       std::uint16_t puerto) {
    if (modo != zanfaro::server::Modo::Red || !zanfaro::mapeo::MapeoPermitido()) return nullptr;
    return std::make_unique<zanfaro::mapeo::Mapeador>(puerto, zanfaro::mapeo::SegundosDeLease(),
                                                      RegistrarMapeo);
}

void AtenderSenales() {
    struct sigaction sa {};
    sa.sa_handler = AlSenal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
    using namespace zanfaro::server;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (AtenderInformacion(args)) return 0;
    auto linea = LeerLineaOrdenes(args);
    if (!linea) {
        std::fprintf(stderr, "%s\n", kUso);
        return kSalidaUso;
    }
    SilenciarRegistro(linea->silencio);
    if (!PrepararMesa(*linea)) return kSalidaError;
    const std::unique_ptr<GuardianPartida> guardian = VigilarPartida(linea->servidor);
    std::string error;
    bool ocupado = false;
    auto servidor = Servidor::Abrir(linea->servidor, &error, &ocupado);
    if (!servidor) {
        // Printed even with --silencio: whoever started the server shows it.
        std::fprintf(stderr, "zfr4sv: %s\n", error.c_str());
        return ocupado ? kSalidaPuertoOcupado : kSalidaError;
    }
    auto mapeo = MapearPuerto(linea->servidor.modo, servidor->Puerto());
    servidorActivo = servidor.get();
    if (linea->anunciar) AnunciarPuerto(servidor->Puerto());
    AtenderSenales();
    const int codigo = servidor->Ejecutar();
    servidorActivo = nullptr;
    mapeo.reset();
    return codigo;
}
