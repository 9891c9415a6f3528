// zfr4sv: the game server. One table, headless, in the foreground.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mapeo/mapeo.h"
#include "server/configuracion.h"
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
}  // namespace

int main(int argc, char** argv) {
    using namespace zanfaro::server;
    const std::vector<std::string> args(argv + 1, argv + argc);
    switch (PideInformacion(args)) {
        case Informacion::Ayuda:
            std::printf("%s\n%s", kUso, kAyuda);
            return 0;
        case Informacion::Version:
            std::printf("zfr4sv (Zanfaro 4) %s\n", kVersionZanfaro);
            return 0;
        case Informacion::Ninguna:
            break;
    }
    auto linea = LeerLineaOrdenes(args);
    if (!linea) {
        std::fprintf(stderr, "%s\n", kUso);
        return kSalidaUso;
    }
    SilenciarRegistro(linea->silencio);
    if (!LeerConfiguracion(CarpetaDatos(), linea->servidor.mesa))
        Registrar("sin %s valido: formato y nombres de serie", "ZFR4DATA.DAT");
    if (linea->nivel) linea->servidor.mesa.nivel = *linea->nivel;
    Registrar("nivel del ordenador: %s", NombreNivel(linea->servidor.mesa.nivel));
    std::string error;
    bool ocupado = false;
    auto servidor = Servidor::Abrir(linea->servidor, &error, &ocupado);
    if (!servidor) {
        // Printed even with --silencio: whoever started the server shows it.
        std::fprintf(stderr, "zfr4sv: %s\n", error.c_str());
        return ocupado ? kSalidaPuertoOcupado : kSalidaError;
    }
    // Hosting for others: the router is asked to forward the game's port while the server
    // runs (renewed at half its lease); the mapping goes with the server, and a server that
    // is killed leaves one that the router drops when the lease runs out.
    std::unique_ptr<zanfaro::mapeo::Mapeador> mapeo;
    if (linea->servidor.modo == Modo::Red && zanfaro::mapeo::MapeoPermitido())
        mapeo = std::make_unique<zanfaro::mapeo::Mapeador>(servidor->Puerto());
    servidorActivo = servidor.get();
    struct sigaction sa {};
    sa.sa_handler = AlSenal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    const int codigo = servidor->Ejecutar();
    servidorActivo = nullptr;
    mapeo.reset();
    return codigo;
}
