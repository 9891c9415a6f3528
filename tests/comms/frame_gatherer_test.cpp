// The stream gatherer: frames come whole out of any split of the bytes.
#include "comms/frame_gatherer.h"

#include <gtest/gtest.h>

#include <string>

#include "comms/frame_text.h"

namespace zanfaro::comms {
namespace {

// Lays the frames "T0#", "T1#" and so on end to end. Each takes kFrameSize bytes however short its
// text, and longitud does not go into the stream.
std::string Flujo(int tramas) {
    std::string bytes;
    for (int i = 0; i < tramas; ++i) {
        const mensaje m = FrameFromText("T" + std::to_string(i) + "#");
        bytes.append(m.contenido, kFrameSize);
    }
    return bytes;
}

TEST(FrameGatherer, AnySplitOfTheStreamGivesTheSameFramesInOrder) {
    const std::string bytes = Flujo(3);
    // 254, 255 and 256 end just before, on and just past a frame's end; 600 brings two whole
    // frames and 90 bytes of the third in one piece.
    for (std::size_t trozo : {std::size_t{1}, std::size_t{7}, std::size_t{254}, std::size_t{255},
                              std::size_t{256}, std::size_t{600}, bytes.size()}) {
        SCOPED_TRACE(trozo);
        FrameGatherer g;
        std::vector<std::string> vistas;
        for (std::size_t i = 0; i < bytes.size(); i += trozo) {
            g.Feed(bytes.data() + i, std::min(trozo, bytes.size() - i));
            // One piece can complete several frames, so the gatherer is emptied before the next
            // Feed.
            while (auto m = g.Next()) {
                const int largo = m->longitud;  // packed field: copy it before binding a reference
                EXPECT_EQ(largo, kFrameSize);
                vistas.emplace_back(FrameText(*m));
            }
        }
        EXPECT_EQ(vistas, (std::vector<std::string>{"T0#", "T1#", "T2#"}));
        EXPECT_EQ(g.PartialBytes(), 0u);
    }
}

TEST(FrameGatherer, APartialFrameWaitsForTheRest) {
    const std::string bytes = Flujo(1);
    FrameGatherer g;
    // One byte short of a frame: Next gives nothing and must leave the 254 bytes in place.
    g.Feed(bytes.data(), 254);
    EXPECT_FALSE(g.Next());
    EXPECT_EQ(g.PartialBytes(), 254u);
    g.Feed(bytes.data() + 254, 1);
    ASSERT_TRUE(g.Next());
    EXPECT_FALSE(g.Next());
}

}  // namespace
}  // namespace zanfaro::comms
