/*
 * Converts between text and zero-padded frames, and holds the digit and name checks that builders
 * and parsers share.
 */
#include "comms/frame_text.h"

#include <cstring>

namespace zanfaro::comms {

mensaje FrameFromText(std::string_view text) {
    mensaje m{};
    const std::size_t n = std::min<std::size_t>(text.size(), kFrameSize - 1);
    std::memcpy(m.contenido, text.data(), n);
    m.longitud = kFrameSize;
    return m;
}

std::string_view FrameText(const mensaje& m) {
    // The view returned points into m, so it must not outlive that frame.
    const void* end = std::memchr(m.contenido, '\0', kFrameSize);
    const std::size_t n = end ? static_cast<const char*>(end) - m.contenido : kFrameSize;
    return std::string_view(m.contenido, n);
}

std::optional<int> DigitIn(char c, int lo, int hi) {
    if (c < '0' || c > '9') return std::nullopt;
    const int v = c - '0';
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

bool IsFrameSafeName(std::string_view name) {
    if (name.size() > static_cast<std::size_t>(kMaxNameLength)) return false;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the control-byte
        // test; the cast lets them pass.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '#') return false;
    }
    return true;
}

}  // namespace zanfaro::comms
