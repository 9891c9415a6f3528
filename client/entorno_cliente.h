#pragma once
// Where the client finds its files and its server, and how it ends.

#include <functional>
#include <memory>
#include <string>

#include "client/enlace_servidor.h"

/// The program uses the defaults; tests point it at temporary folders and ports.
struct TEntornoCliente {
    std::string carpeta = ".";  ///< folder of bmp4/ and wav4/
    std::string carpetaDatos;   ///< folder of ZFR4DATA.DAT and CUADVIR.ZFR; empty: carpeta
    const std::string& Datos() const { return carpetaDatos.empty() ? carpeta : carpetaDatos; }
    int puerto = 1234;  ///< the game server's port
    /// Ends the process; tests record the code instead.
    std::function<void(int)> terminar;
    /// Plays a sound file (como 0 sync, 1 async); empty: no sound at all.
    std::function<void(const std::string&, int)> sonido;
    /// Told every status line as it is added (the box keeps only the last few).
    std::function<void(const std::string&)> alAnadirLinea;
    /// How long the server's greeting may take before the player is told it is slow; the
    /// wait goes on while the connection is open.
    int msBienvenidaLenta = 60000;
    /// Makes the link to the server; empty: the program's TCP link.
    std::function<std::unique_ptr<TEnlaceServidor>()> crearEnlace;
    /// Starts the game server beside the program in this start mode, telling `acabado` its
    /// exit code if it ends; false when it cannot start. Empty: the program's zfr4sv.
    std::function<bool(int modo, std::function<void(int codigo)> acabado)> arrancarServidor;
    /// Starts a new offline game (its own server, then a new table on its port); false when
    /// it could not. Empty: the program's zfr4sv and zfr4cl.
    std::function<bool()> otraPartida;
};
