#pragma once
// A server frame read once into one typed value, as the game client reads it
// (tolerantly): the client's dispatch visits it instead of reading bytes.

#include <variant>

#include "comms/mensaje.h"
#include "comms/server_frames.h"

namespace zanfaro::comms {

// The kinds whose parsers give a plain number, a flag or nothing, each as a
// type of its own so that a visit tells them apart.
struct NewNameFrame {
    std::string name;
};
struct DealerFrame {
    int seat = -1;
};
struct AuctionWinnerFrame {
    int seat = -1;
};
// The second trump of a 'T' deal; -1 when its digit was out of range.
struct SecondTrumpFrame {
    int suit = -1;
};
struct BidsFrame : TurnFrame {};
struct PlaysFrame : TurnFrame {};
struct TrickCompleteFrame {};
// What follows a trick: the deal is over, or another trick.
struct AfterTrickFrame {
    bool dealOver = true;
};
struct FinalFrame : Scores {};
struct WaitFrame {};
struct LeftFrame {
    int seat = -1;
};
struct NothingWaitingFrame {};

// A frame the client does not act on: of a kind it ignores (the greeting among
// them), or one it could not read.
struct IgnoredFrame {};

using ServerFrame =
    std::variant<IgnoredFrame, Roster, NewNameFrame, DealerFrame, Deal, BidEnd, AuctionWinnerFrame,
                 SecondTrumpFrame, BidsFrame, TrickCompleteFrame, PlaysFrame, AfterTrickFrame,
                 TrickWinner, FinalFrame, ChatLine, WaitFrame, Join, Reconnect, LeftFrame,
                 NothingWaitingFrame>;

// Reads a frame as the client does. The deal frame does not say its size:
// `cardsEach` is the current deal's.
ServerFrame ReadServerFrame(const mensaje& m, int cardsEach);

}  // namespace zanfaro::comms
