#include "tools/art/wavfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zanfaro::art {
namespace {

void put16(QByteArray& out, uint16_t v) {
  out.append(char(v & 0xff));
  out.append(char(v >> 8));
}

void put32(QByteArray& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xff));
}

}  // namespace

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
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, uint16_t(int16_t(v)));
  }
  return out;
}

}  // namespace zanfaro::art
