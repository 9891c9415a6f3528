// A server frame read once into its typed value, as the client's dispatch
// visits it: each kind to its own alternative, with the client's defaults
// where a frame is always acted on.
#include "comms/server_frame.h"

#include <gtest/gtest.h>

#include "comms/frame_text.h"

namespace zanfaro::comms {
namespace {

template <typename T>
constexpr std::size_t Indice() {
    return ServerFrame(T{}).index();
}

TEST(ServerFrame, EachKindReadsIntoItsOwnType) {
    const std::pair<const char*, std::size_t> casos[] = {
        {"0BIENVENIDO#", Indice<IgnoredFrame>()},
        {"2PEPE", Indice<NewNameFrame>()},
        {"3R=2#", Indice<DealerFrame>()},
        {"3R=9#", Indice<IgnoredFrame>()},  // a dealer that is no seat is not read
        {"5FIN#", Indice<BidEnd>()},
        {"5GAN3#", Indice<AuctionWinnerFrame>()},
        {"5RPINTA======2#", Indice<SecondTrumpFrame>()},
        {"5P=1>#", Indice<BidsFrame>()},
        {"6FINCARTAS#", Indice<TrickCompleteFrame>()},
        {"6T=0>#", Indice<PlaysFrame>()},
        {"7FIN=======#1#", Indice<AfterTrickFrame>()},
        {"7G=3#1#", Indice<TrickWinner>()},
        {"8FIN=1&2&3&4&5&#", Indice<FinalFrame>()},
        {"8", Indice<FinalFrame>()},  // always acted on, with no scores
        {"C1hola", Indice<ChatLine>()},
        {"WWAIT#", Indice<WaitFrame>()},
        {"WC3PEPE#", Indice<Join>()},
        {"WCXPEPE#", Indice<IgnoredFrame>()},
        {"W3&0&0&0&0&0&#", Indice<Reconnect>()},
        {"X2#", Indice<LeftFrame>()},
        {"YNADAENCOLA#", Indice<NothingWaitingFrame>()},
    };
    for (const auto& [texto, indice] : casos)
        EXPECT_EQ(ReadServerFrame(FrameFromText(texto), 2).index(), indice) << texto;
}

TEST(ServerFrame, CarriesWhatTheParserRead) {
    const ServerFrame b = ReadServerFrame(FrameFromText("5P=2>0311#"), 2);
    ASSERT_TRUE(std::holds_alternative<BidsFrame>(b));
    const BidsFrame& f = std::get<BidsFrame>(b);
    EXPECT_EQ(f.next, 2);
    EXPECT_EQ(f.pairs, (std::vector<SeatValue>{{0, 3}, {1, 1}}));
    EXPECT_TRUE(
        std::get<AfterTrickFrame>(ReadServerFrame(FrameFromText("7FIN=======#1#"), 2)).dealOver);
    EXPECT_FALSE(
        std::get<AfterTrickFrame>(ReadServerFrame(FrameFromText("7FIN=======#0#"), 2)).dealOver);
    EXPECT_EQ(std::get<FinalFrame>(ReadServerFrame(FrameFromText("8"), 2)).count, 0);
}

}  // namespace
}  // namespace zanfaro::comms
