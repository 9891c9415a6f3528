/*
 * Computes a CRC-32 one byte at a time, using a table built at compile time that holds the result
 * of eight bit steps for each byte value.
 */
#include "partida/crc32.h"

#include <array>

namespace zanfaro {
namespace {

constexpr std::array<std::uint32_t, 256> TablaCrc() {
    std::array<std::uint32_t, 256> tabla{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tabla[i] = c;
    }
    return tabla;
}

constexpr auto kTabla = TablaCrc();

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes count; empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kTabla[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace zanfaro
