// What each option of the launcher menu starts: pure rules over the settings file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/zfr4data.h"

// One program to start, with its argument list.
struct ProgramaLanzado {
    std::string nombre;  // as the menu names it: "zfr4cl.exe"
    std::vector<std::string> args;
    // The game server, which writes its port on its first line once it listens: the menu
    // waits for that line (or tells why it did not come) before it starts the client,
    // which is given that port ("--puerto N" after its own arguments).
    bool anunciaPuerto = false;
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
// reported as wrong and the launcher ends. Option 1 plays at a private table on a free port
// of its own, from the saved game when `continuar`.
PlanLanzar Planear(int opcion, const LecturaDatos& datos, bool continuar = false);

// What the player is told when the game server did not start: the port of a network game
// held by another program, or any other failure.
std::string AvisoServidor(int opcion, std::optional<int> codigoSalida);
