// The one plain RGB colour type of the non-drawing code (chat box lines, score graph).
#pragma once

#include <cstdint>

// A colour as red, green, blue.
struct ColorRGB {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const ColorRGB&, const ColorRGB&) = default;
};
