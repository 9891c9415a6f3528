#pragma once
// The virtual key codes the chat typing is defined over, and their mapping
// from the toolkit's keys.

#include <QtGlobal>

namespace zanfaro {

inline constexpr int kVkBack = 0x08;
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkF2 = 0x71, kVkF3 = 0x72, kVkF4 = 0x73, kVkF5 = 0x74, kVkF6 = 0x75;
inline constexpr int kVkComma = 0xBC;
inline constexpr int kVkPeriod = 0xBE;

/// The virtual key of a toolkit key ('0'..'9' and 'A'..'Z' are their own
/// codes); 0 for a key the chat does not take (keypad keys among them).
int TeclaVirtual(int tecla, bool teclado_numerico, quint32 codigo_nativo);

/// The character a virtual key types into the chat line ('\r' for Enter); 0
/// for none.
char CaracterDeTecla(int vk);

}  // namespace zanfaro
