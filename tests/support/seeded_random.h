// The seeded generator of the tests: the engine's SplitMix64, so that a seed walks the same
// inputs on every run, platform and standard library, and a failure found once is found again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/clases4.h"

namespace support {

class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t operator()() { return SiguienteSplitMix64(state_); }
    // 0 .. n-1 (n > 0).
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>((*this)() % n); }
    // true once in n draws, on average.
    bool OneIn(int n = 2) { return Below(static_cast<std::size_t>(n)) == 0; }

  private:
    std::uint64_t state_;
};

}  // namespace support
