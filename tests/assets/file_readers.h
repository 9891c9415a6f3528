#pragma once
// Independent readers of the BMP and WAV headers, so the tests do not trust the writer.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace assets_test {

QByteArray readAll(const QString& path);

struct BmpInfo {
    int width = 0, height = 0, bitsPerPixel = 0, compression = -1, headerSize = 0, planes = 0;
    uint32_t fileSize = 0, pixelOffset = 0;
};

// Header fields of a Windows bitmap, or nothing when the bytes are no bitmap.
std::optional<BmpInfo> parseBmp(const QByteArray& bytes);

struct WavInfo {
    int format = 0, channels = 0, sampleRate = 0, bitsPerSample = 0;
    uint32_t riffSize = 0;
    std::vector<int16_t> samples;
};

// The "fmt " and "data" chunks of a RIFF/WAVE file, or nothing.
std::optional<WavInfo> parseWav(const QByteArray& bytes);

// Where the build put the game folder and the logo resources.
QString gameDir();
QString logoDir();

}  // namespace assets_test
