#pragma once
// Colours as the drawing code gives them: plain R,G,B bytes.

#include <cstdint>

#include "base/colorrgb.h"

namespace zanfaro::platform {

// One colour, as a Win32 COLORREF held it: the colour type the plain layers use too.
using Rgb = ColorRGB;

// The packed 0xRRGGBB form used in QImage::Format_RGB32 pixels (top byte 0xFF).
constexpr std::uint32_t ToPixel(Rgb c) {
    return 0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

constexpr Rgb FromPixel(std::uint32_t p) {
    return Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
}

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

}  // namespace zanfaro::platform
