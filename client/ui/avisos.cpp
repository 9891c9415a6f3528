/*
 * Passes a notice on, swapping title and text into the platform's order and choosing the icon.
 */
#include "client/ui/avisos.h"

#include "platform/message_box.h"

void Aviso(const char* titulo, const char* texto, TipoAviso tipo) {
    using zanfaro::platform::MbIcon;
    zanfaro::platform::ShowMessageBox(
        nullptr, texto, titulo, tipo == TipoAviso::Error ? MbIcon::Stop : MbIcon::Information);
}
