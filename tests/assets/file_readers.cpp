/*
 * Reads files into memory and picks header fields and samples out of the bytes by offset. readAll
 * returns an empty array when a file cannot be opened, which both parsers turn into nullopt, so
 * callers need one check for missing and malformed files.
 */
#include "file_readers.h"

#include <QFile>

namespace assets_test {
namespace {

uint32_t u32(const QByteArray& b, int at) {
    uint32_t v = 0;
    // Little-endian: the highest byte goes in first. The cast to uint8_t stops bytes from 0x80 up
    // from extending their sign.
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

uint16_t u16(const QByteArray& b, int at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

}  // namespace

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

std::optional<BmpInfo> parseBmp(const QByteArray& b) {
    // The 54 bytes are the 14-byte file header and the 40-byte info header; u32 and u16 check no
    // bounds themselves.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    BmpInfo info;
    info.fileSize = u32(b, 2);
    info.pixelOffset = u32(b, 10);
    info.headerSize = int(u32(b, 14));
    info.width = int(int32_t(u32(b, 18)));
    info.height = int(int32_t(u32(b, 22)));
    info.planes = u16(b, 26);
    info.bitsPerPixel = u16(b, 28);
    info.compression = int(u32(b, 30));
    return info;
}

std::optional<WavInfo> parseWav(const QByteArray& b) {
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") return std::nullopt;
    WavInfo info;
    info.riffSize = u32(b, 4);
    bool haveFmt = false, haveData = false;
    for (int at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const uint32_t size = u32(b, at + 4);
        const int body = at + 8;
        // The sum is made in 64 bits, so a huge chunk size cannot wrap round and pass.
        if (body + int64_t(size) > b.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            info.format = u16(b, body);
            info.channels = u16(b, body + 2);
            info.sampleRate = int(u32(b, body + 4));
            info.bitsPerSample = u16(b, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            for (uint32_t i = 0; i + 1 < size; i += 2)
                info.samples.push_back(int16_t(u16(b, body + int(i))));
            haveData = true;
        }
        // Chunks start at even offsets: a body at 20 with 5 bytes puts the next chunk at 26.
        at = body + int(size) + int(size & 1);
    }
    if (!haveFmt || !haveData) return std::nullopt;
    return info;
}

QString gameDir() {
    const QByteArray env = qgetenv("ZANFARO_GAME_DIR");
    return env.isEmpty() ? QString(ZANFARO_GAME_DIR) : QString::fromLocal8Bit(env);
}

QString logoDir() {
    return ZANFARO_LOGO_DIR;
}

}  // namespace assets_test
