#pragma once
// Wave files of 16-bit mono PCM, written byte by byte.

#include <QByteArray>
#include <vector>

namespace zanfaro::art {

constexpr int kSampleRate = 22050;

// A RIFF/WAVE file with one "fmt " chunk (PCM, mono, 16 bits, kSampleRate) and one
// "data" chunk; samples in -1..1 are scaled and clipped to 16 bits.
QByteArray wavBytes(const std::vector<float>& samples);

}  // namespace zanfaro::art
