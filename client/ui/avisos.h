#pragma once
// Message boxes of the client's dialogs, with no owner window.

#include <functional>

enum class TipoAviso { Informacion, Error };

// Shows a modal message box with an OK button (or hands it to the handler set
// with PonerManejadorAvisos).
void Aviso(const char *titulo, const char *texto, TipoAviso tipo);

// A handler that receives every message box instead of showing it (tests).
// An empty handler shows them again.
using ManejadorAvisos = std::function<void(const char *titulo, const char *texto, TipoAviso tipo)>;
void PonerManejadorAvisos(ManejadorAvisos manejador);
