// What each option of the launcher menu starts: pure rules over the settings file.
#pragma once

#include <string>
#include <vector>

#include "settings/zfr4data.h"

// One program to start, with its argument list.
struct ProgramaLanzado {
    std::string nombre;  // as the menu names it: "zfr4cl.exe"
    std::vector<std::string> args;
};

// The plan of one option: what to start, what to tell the user, what happens after.
struct PlanLanzar {
    std::vector<ProgramaLanzado> programas;  // started in this order
    bool esperar = false;                    // wait for the program, the menu stays
    bool terminar = false;                   // the launcher ends afterwards (exit code 0)
    std::string aviso;                       // message box text ("ERROR", stop icon), if any
};

inline constexpr const char* kAvisoSinDatos = "Ejecuta antes el personalizador. Gracias.";
inline constexpr const char* kAvisoDatosMal = "Error en Zfr4data.dat. Ejecuta el Personalizador";

// The plan of option 1 to 5. Option 3 needs the settings file up to the connection type:
// without it the menu stays after the message; a broken file or an unknown type is
// reported as wrong and the launcher ends.
PlanLanzar Planear(int opcion, const LecturaDatos& datos);
