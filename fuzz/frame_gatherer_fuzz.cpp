// The frame gatherer over a stream cut anywhere: the first bytes choose the cuts, the rest is
// the stream. Whatever the cuts, the frames that come out are the stream's 255-byte blocks in
// order, and what is left over is the stream's tail.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "comms/frame_gatherer.h"
#include "fuzz/fuzz_comun.h"

using namespace zanfaro::comms;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    FuzzedDataProvider p(datos, n);
    std::vector<std::size_t> cortes(p.ConsumeIntegralInRange<std::size_t>(0, 16));
    for (auto& c : cortes) c = p.ConsumeIntegralInRange<std::size_t>(0, 600);
    const std::vector<char> flujo = p.ConsumeRemainingBytes<char>();
    FrameGatherer g;
    std::size_t dado = 0, sacado = 0;
    for (std::size_t k = 0; dado < flujo.size(); ++k) {
        const std::size_t corte = cortes.empty() ? flujo.size() : cortes[k % cortes.size()];
        const std::size_t trozo = std::min(flujo.size() - dado, std::max<std::size_t>(corte, 1));
        g.Feed(flujo.data() + dado, trozo);
        dado += trozo;
        // Frames are taken out now and then, as the reader does between receives.
        while (k % 2 == 0 && g.Ready() > 0) {
            auto m = g.Next();
            FUZZ_CHECK(m && m->longitud == kFrameSize);
            FUZZ_CHECK(std::memcmp(m->contenido, flujo.data() + sacado, kFrameSize) == 0);
            sacado += kFrameSize;
        }
    }
    while (auto m = g.Next()) {
        FUZZ_CHECK(std::memcmp(m->contenido, flujo.data() + sacado, kFrameSize) == 0);
        sacado += kFrameSize;
    }
    FUZZ_CHECK(sacado + g.PartialBytes() == dado);
    FUZZ_CHECK(g.PartialBytes() < static_cast<std::size_t>(kFrameSize));
    return 0;
}
