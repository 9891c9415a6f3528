#pragma once
// Message boxes of the client's dialogs, with no owner window.

#include <string>

enum class TipoAviso { Informacion, Error };

// Shows a modal message box with an OK button.
void Aviso(const char *titulo, const char *texto, TipoAviso tipo);
