#pragma once
// What the hand flow needs of the session: frames to the server, the fatal
// end, and handling without reading. The session implements it; tests drive
// the flow with a recorder of their own.

#include <functional>

#include "comms/mensaje.h"

/// The hand flow's way to the server and to the end of the program.
class TEnlaceMano {
  public:
    virtual ~TEnlaceMano() = default;
    /// Sends a frame to the server (a failed send ends the session).
    virtual void Mandar(const mensaje& m) = 0;
    /// A fatal error: the message box "ERROR", then the end of the process.
    virtual void Fatal(const char* texto) = 0;
    /// Runs `trabajo` with reading off, as for a frame handled: a modal dialog it opens must
    /// not let the next frame in.
    virtual void SinLeer(const std::function<void()>& trabajo) = 0;
};

/// The fatal text of a missing picture file.
inline constexpr const char* kTextoFaltaFichero = "No se encuentra fichero.";
