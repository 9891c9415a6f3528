/*
 * Turns a menu option into a plan that the menu carries out, without starting a program or showing
 * a message itself. Planear picks the builder for the option; only the network one looks at the
 * settings, and an unknown option gives an empty plan. AvisoServidor words the failure when a
 * planned server does not come up.
 */
#include "launcher/lanzador.h"

namespace {

// The exit code of zfr4sv when another program holds its port.
constexpr int kServidorPuertoOcupado = 3;

// An offline game: a private table on a port the server picks, kept in the saved game.
PlanLanzar SinConexion(bool continuar) {
    PlanLanzar p;
    std::vector<std::string> servidor = {"0", "--privada", "--puerto", "0", "--anunciar"};
    if (continuar) servidor.push_back("--continuar");
    // The server goes first and is marked as announcing its port, since the client's arguments are
    // completed with the port read from it.
    p.programas = {{"zfr4sv.exe", servidor, true}, {"zfr4cl.exe", {"0"}}};
    p.terminar = true;
    return p;
}

PlanLanzar Anfitrion() {
    PlanLanzar p;
    p.programas = {{"zfr4sv.exe", {"2", "--anunciar"}, true}, {"zfr4cl.exe", {"2"}}};
    p.terminar = true;
    return p;
}

PlanLanzar Esperando(const char* programa) {
    PlanLanzar p;
    p.programas = {{programa, {}}};
    p.esperar = true;
    return p;
}

PlanLanzar Red(const LecturaDatos& datos) {
    PlanLanzar p;
    if (datos.estado == EstadoDatos::NoExiste) {
        p.aviso = kAvisoSinDatos;
        // Returning before terminar is set keeps the menu open, so the player can run option 4 and
        // try again.
        return p;
    }
    p.terminar = true;
    // A file that exists but was not read correctly gets type 0, so its connection type is not
    // used.
    char tipo = datos.estado == EstadoDatos::Correcto ? datos.datos.tipoConexion : 0;
    if (tipo == kConexionConector)
        p.programas = {{"zfr4bvc.exe", {}}};
    else if (tipo == kConexionIP)
        p.programas = {{"zfr4cl.exe", {"1"}}};
    else
        p.aviso = kAvisoDatosMal;
    return p;
}

}  // namespace

PlanLanzar Planear(int opcion, const LecturaDatos& datos, bool continuar) {
    switch (opcion) {
        case 1:
            return SinConexion(continuar);
        case 2:
            return Anfitrion();
        case 3:
            return Red(datos);
        case 4:
            return Esperando("zfr4set.exe");
        case 5:
            return Esperando("zfr4cv.exe");
        default:
            return {};
    }
}

std::string AvisoServidor(int opcion, std::optional<int> codigo) {
    // An empty codigo equals no number, so a server that left no exit code gets the general
    // message.
    if (opcion == 2 && codigo == kServidorPuertoOcupado)
        return "Otro programa de este ordenador usa el puerto 1234: no se puede alojar la "
               "partida en red. Ciérralo (o espera a que acabe la partida que lo usa) y vuelve a "
               "probar.";
    return "No se pudo arrancar el servidor de la partida.";
}
