/*
 * Turns a menu option and a reading of the settings file into a plan; nothing is started or shown
 * here, the caller carries the plan out.
 */
#include "launcher/lanzador.h"

namespace {

PlanLanzar Juego(const char* modo) {
    PlanLanzar p;
    p.programas = {{"zfr4sv.exe", {modo}}, {"zfr4cl.exe", {modo}}};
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
    // This return comes before terminar is set, so the launcher stays open.
    if (datos.estado == EstadoDatos::NoExiste) {
        p.aviso = kAvisoSinDatos;
        return p;
    }
    p.terminar = true;
    // The stored type is used only after a correct read; otherwise it counts as 0.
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

PlanLanzar Planear(int opcion, const LecturaDatos& datos) {
    switch (opcion) {
        case 1:
            return Juego("0");
        case 2:
            return Juego("2");
        case 3:
            return Red(datos);
        case 4:
            return Esperando("zfr4set.exe");
        case 5:
            return Esperando("zfr4cv.exe");
        default:
            // An empty plan: no program, no message, and the menu stays.
            return {};
    }
}
