/*
 * Turns one raw frame into the typed value the client's dispatch visits. The frame's kind picks
 * the parser, read tolerantly where the parser offers a choice, and the result is wrapped in the
 * type that names the kind. A parser that gives nothing yields an IgnoredFrame, so a caller has no
 * separate error path. No state is kept; the one thing the frame cannot tell, the cards per
 * player, comes from the caller.
 */
#include "comms/server_frame.h"

namespace zanfaro::comms {
namespace {

constexpr Reading kClient = Reading::Tolerant;

// A parser's answer as a frame of type T, or an ignored frame.
template <typename T, typename V>
ServerFrame Or(const std::optional<V>& v) {
    if (!v) return IgnoredFrame{};
    // T is either the parser's own type, which is copied, or a one-field struct around its number
    // or string.
    return T{*v};
}

template <typename T>
ServerFrame Turn(const std::optional<TurnFrame>& f) {
    if (!f) return IgnoredFrame{};
    T t;
    // Bids and plays share TurnFrame, so only the type T tells them apart in the variant; the
    // fields go into its base part.
    static_cast<TurnFrame&>(t) = *f;
    return t;
}

}  // namespace

ServerFrame ReadServerFrame(const mensaje& m, int cardsEach) {
    switch (ClassifyServerFrame(m)) {
        case ServerFrameKind::Roster:
            return Or<Roster>(ParseRoster(m, kClient));
        case ServerFrameKind::NewName:
            return Or<NewNameFrame>(ParseNewName(m, kClient));
        case ServerFrameKind::Dealer:
            return Or<DealerFrame>(ParseDealer(m));
        case ServerFrameKind::Deal:
            return Or<Deal>(ParseDeal(m, cardsEach, kClient));
        case ServerFrameKind::BidEnd:
            return Or<BidEnd>(ParseBidEnd(m, kClient));
        case ServerFrameKind::AuctionWinner:
            return Or<AuctionWinnerFrame>(ParseAuctionWinner(m));
        case ServerFrameKind::SecondTrump:
            return Or<SecondTrumpFrame>(ParseSecondTrump(m, kClient));
        case ServerFrameKind::Bids:
            return Turn<BidsFrame>(ParseBids(m, kClient));
        case ServerFrameKind::TrickComplete:
            return TrickCompleteFrame{};
        case ServerFrameKind::Plays:
            return Turn<PlaysFrame>(ParsePlays(m, kClient));
        case ServerFrameKind::AfterTrick:
            return AfterTrickFrame{ParseAfterTrick(m, kClient).value_or(true)};
        case ServerFrameKind::TrickWinner:
            return Or<TrickWinner>(ParseTrickWinner(m, kClient));
        case ServerFrameKind::Final: {
            FinalFrame f;
            // The count must be 0 in the fallback, since a plain Scores claims all five seats.
            static_cast<Scores&>(f) = ParseFinal(m, kClient).value_or(Scores{{}, 0});
            return f;
        }
        case ServerFrameKind::Chat:
            return Or<ChatLine>(ParseChatRelay(m, kClient));
        case ServerFrameKind::Wait:
            return WaitFrame{};
        case ServerFrameKind::Join:
            return Or<Join>(ParseJoin(m, kClient));
        case ServerFrameKind::Reconnect:
            return Or<Reconnect>(ParseReconnect(m, kClient));
        case ServerFrameKind::Left:
            return Or<LeftFrame>(ParseLeft(m));
        case ServerFrameKind::NothingWaiting:
            return NothingWaitingFrame{};
        case ServerFrameKind::Other:
            break;
    }
    return IgnoredFrame{};
}

}  // namespace zanfaro::comms
