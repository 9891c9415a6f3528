#pragma once
// Message boxes of the client's dialogs, with no owner window. They go through
// the platform's message boxes, so its test hook receives them too.

enum class TipoAviso { Informacion, Error };

// Shows a modal message box with an OK button.
void Aviso(const char* titulo, const char* texto, TipoAviso tipo);
