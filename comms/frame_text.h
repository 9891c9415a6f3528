#pragma once
// Turning frames into text and back; the building blocks of the builders.

#include <optional>
#include <string>
#include <string_view>

#include "comms/mensaje.h"

namespace zanfaro::comms {

// A frame holding `text` NUL-terminated at the start, the rest zero. Text
// longer than 254 bytes is cut so the terminator always fits.
mensaje FrameFromText(std::string_view text);

// The frame's text up to its first NUL (all 255 bytes when there is none).
std::string_view FrameText(const mensaje& m);

// Byte k of the frame; NUL outside 0..254.
inline char FrameByte(const mensaje& m, int k) {
    return (k >= 0 && k < kFrameSize) ? m.contenido[k] : '\0';
}

// The digit value of c when it lies in lo..hi, else nullopt.
std::optional<int> DigitIn(char c, int lo, int hi);

// The digit value of a seat byte '0'..'4'.
inline std::optional<int> SeatDigit(char c) {
    return DigitIn(c, 0, kSeats - 1);
}

// The character of a one-digit value 0..9 ('?' outside).
inline char DigitChar(int v) {
    return (v >= 0 && v <= 9) ? char('0' + v) : '?';
}

// True when a name fits a frame: at most 7 bytes, no control bytes and no
// '#', which the join frame's reader takes for the end of the name.
bool IsFrameSafeName(std::string_view name);

}  // namespace zanfaro::comms
