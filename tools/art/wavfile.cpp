/*
 * Builds a whole RIFF/WAVE file in memory, appending the header fields and then the samples in
 * file order.
 */
#include "tools/art/wavfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/art/le_bytes.h"

namespace zanfaro::art {

QByteArray wavBytes(const std::vector<float>& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    QByteArray out;
    out.append("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data", 4);
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamping before scaling keeps the result within -32767..32767, so the 16-bit cast cannot
        // wrap: 2.0 becomes 32767 and 0.5 becomes 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, uint16_t(int16_t(v)));
    }
    return out;
}

}  // namespace zanfaro::art
