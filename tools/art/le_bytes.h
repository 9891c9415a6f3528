#pragma once
// Little-endian integers appended to a byte array: the byte order of BMP and WAVE files.

#include <QByteArray>
#include <cstdint>

namespace zanfaro::art {

inline void put16(QByteArray& out, uint16_t v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

inline void put32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xff));
}

}  // namespace zanfaro::art
