// The one plain RGB colour type of every layer: chat box lines, the score graph and the
// platform's drawing all speak it.
#pragma once

#include <cstdint>

// A colour as red, green, blue (no alpha).
struct ColorRGB {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const ColorRGB&, const ColorRGB&) = default;
};
