// What every fuzz target shares: turning the fuzzer's bytes into frames, and a check that
// aborts (so libFuzzer keeps the input) when an oracle fails.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "comms/mensaje.h"

namespace zanfaro::fuzz {

// Stops the run with the failed condition; the fuzzer saves the input that led here.
[[noreturn]] inline void Fallo(const char* que, const char* fichero, int linea) {
    std::fprintf(stderr, "%s:%d: oracle failed: %s\n", fichero, linea, que);
    std::abort();
}

// A frame from up to 255 bytes of input, the rest zero, as a whole frame arrives.
inline mensaje TramaDe(const std::uint8_t* datos, std::size_t n) {
    mensaje m{};
    m.longitud = zanfaro::comms::kFrameSize;
    if (n > 0) std::memcpy(m.contenido, datos, std::min<std::size_t>(n, sizeof m.contenido));
    return m;
}

}  // namespace zanfaro::fuzz

// For a target that runs Qt: what the toolkit and the font libraries under it keep for the
// life of the process is not this program's leak.
#define FUZZ_QT_LEAKS_ARE_THE_TOOLKITS                                                    \
    extern "C" const char* __lsan_default_suppressions() {                                \
        return "leak:libQt6Gui\nleak:libQt6Core\nleak:libfreetype\nleak:libfontconfig\n"; \
    }

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::zanfaro::fuzz::Fallo(#cond, __FILE__, __LINE__))
