#pragma once
// Frames the game server sends to a client: builders for the server and
// parsers (with the routing of the client's dispatch) for client and robot.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comms/mensaje.h"

namespace zanfaro::comms {

// What a server frame is, decided as the client's dispatch decides it.
enum class ServerFrameKind {
    Other,           // a type the client ignores (the server's first frame too)
    Roster,          // '1', interim or final
    NewName,         // '2'
    Dealer,          // '3'
    Deal,            // '4'
    BidEnd,          // '5' "FIN"
    AuctionWinner,   // '5' [1] 'G'
    SecondTrump,     // '5' [1] 'R'
    Bids,            // '5' any other
    TrickComplete,   // "6FINCARTAS#"
    Plays,           // '6' any other
    AfterTrick,      // '7' "FIN", [11] '#', [13] '#'
    TrickWinner,     // '7' any other
    Final,           // '8'
    Chat,            // 'C'
    Wait,            // "WWAIT#"
    Join,            // 'W' [1] 'C'
    Reconnect,       // 'W' any other
    Left,            // 'X'
    NothingWaiting,  // 'Y'
};

// Routes a frame by its type byte the way the client does.
ServerFrameKind ClassifyServerFrame(const mensaje& m);

// How a parser reads a frame. Strict refuses a frame with any field out of
// range: the robot checks the server with it. Tolerant is the game client's
// reading: it keeps what it can of a damaged frame, as each parser says.
enum class Reading { Strict, Tolerant };

// One seat of a roster frame.
struct RosterSeat {
    bool taken = false;
    bool computer = false;
    std::string name;  // at most 7 bytes
    // Read tolerantly: a taken seat whose kind byte is neither '0' nor '1'.
    bool damaged = false;
};

// A roster frame. `format` holds the deal letters from deal 0 (the filler)
// up to, not including, the 'X'; empty for an interim roster. Read
// tolerantly, `format` is the bytes as sent (at most 28, up to the 'X'),
// unchecked: the game's format reader stops at the first that is no letter.
struct Roster {
    std::array<RosterSeat, kSeats> seats;
    bool final = false;
    bool gameUnderWay = false;  // byte 52 of an interim roster
    std::string format;
};

// A card as the deal frame carries it: value index 0..9, suit 0..3.
struct FrameCard {
    int numero = -1;
    int palo = -1;
    bool operator==(const FrameCard&) const = default;
};

// The five hands (nc cards each, slot order) and the trump card.
struct Deal {
    int cardsEach = 0;
    std::array<std::vector<FrameCard>, kSeats> hands;
    FrameCard trump;
};

// A (seat, digit) pair of a bid or play frame: the bid or the hand slot.
struct SeatValue {
    int seat = -1;
    int value = -1;
    bool operator==(const SeatValue&) const = default;
};

// A bid or play frame: who acts next (-1 for 'X') and the pairs so far.
// `pairs` keeps every pair read and `places` each one's place in the frame's
// list (0 for position 5); `skipped` counts pairs left out. Strict reading
// skips a pair whose seat byte is no seat and refuses a digit out of range;
// tolerant reading ends the list at a '#' or a NUL in either byte and refuses the
// frame for a next byte that is neither a seat nor 'X' or a pair with either
// byte out of range, so that it never skips one.
struct TurnFrame {
    int next = -1;
    std::vector<SeatValue> pairs;
    std::vector<int> places;
    int skipped = 0;
};

// The end-of-bidding frame; `named` when it carries the suit an 'S' deal's
// winner chose, `trump` that suit (-1 when it carries none, or read
// tolerantly, when its digit is out of range).
struct BidEnd {
    bool named = false;
    int trump = -1;
};

// The trick winner frame. Read tolerantly, a malformed winner gives seat -1
// and the last-of-deal flag is still read.
struct TrickWinner {
    int seat = -1;
    bool lastOfDeal = false;
};

// Each seat's score, as the final and the reconnection frames carry them.
// `count` says how many seats the frame gave: strict reading wants all five;
// tolerant reading takes "-?digits&" runs up to the '#' and may stop short.
struct Scores {
    std::array<int, kSeats> scores{};
    int count = kSeats;
};

// The reconnection frame: current deal number and each seat's score in it.
struct Reconnect : Scores {
    int dealNumber = 0;
};

// The join frame: a player took `seat` during a game. Read tolerantly, the
// name is what stands before a '#' or a NUL in bytes 3..10.
struct Join {
    int seat = -1;
    std::string name;
};

// A chat frame as relayed: the sender's seat and the text. Read tolerantly,
// a sender byte that is no seat gives seat -1.
struct ChatLine {
    int seat = -1;
    std::string text;
};

// True when a deal letter may appear in a format ('1'..'8', 'I', 'S',
// 'T', 'O'; the filler of deal 0 may be any of them or 'N').
bool IsDealLetter(char c);
// Cards per player for a deal letter (8 for 'S', 'T', 'O'; 1 for 'I');
// 0 for a letter that is not a deal.
int CardsForLetter(char c);

// ---- Builders. Those with fields return nullopt when a field is out of range.

mensaje BuildWelcome();  // the first frame: the client ignores its content
std::optional<mensaje> BuildInterimRoster(const std::array<RosterSeat, kSeats>& seats,
                                          bool gameUnderWay);
// `format` as in Roster: deal 0's filler first, at most 28 letters.
std::optional<mensaje> BuildFinalRoster(const std::array<RosterSeat, kSeats>& seats,
                                        std::string_view format);
std::optional<mensaje> BuildNewName(std::string_view name);
std::optional<mensaje> BuildDealer(int seat);
std::optional<mensaje> BuildDeal(const Deal& deal);
// `next` -1 writes 'X'; at most five pairs, bids 0..8.
std::optional<mensaje> BuildBids(int next, const std::vector<SeatValue>& pairs);
// `trump` -1 for every deal but 'S'.
std::optional<mensaje> BuildBidEnd(int trump);
std::optional<mensaje> BuildAuctionWinner(int seat);
std::optional<mensaje> BuildSecondTrump(int suit);
// `next` -1 writes 'X'; at most five pairs, slots 0..7.
std::optional<mensaje> BuildPlays(int next, const std::vector<SeatValue>& pairs);
mensaje BuildTrickComplete();
std::optional<mensaje> BuildTrickWinner(int seat, bool lastOfDeal);
// `dealOver` false: another trick follows.
mensaje BuildAfterTrick(bool dealOver);
mensaje BuildFinal(const std::array<int, kSeats>& scores);
std::optional<mensaje> BuildChatRelay(int seat, std::string_view text);
mensaje BuildWait();
std::optional<mensaje> BuildJoin(int seat, std::string_view name);
std::optional<mensaje> BuildReconnect(int dealNumber, const std::array<int, kSeats>& scores);
std::optional<mensaje> BuildLeft(int seat);
mensaje BuildNothingWaiting();

// ---- Parsers: nullopt when the frame is not of that kind or (read strictly)
// a field is out of range. Where no reading is asked for, the game client
// reads as strictly as the robot.

// Tolerant: a taken seat's broken kind byte marks it damaged; the game flag
// is on only for '1'.
std::optional<Roster> ParseRoster(const mensaje& m, Reading reading = Reading::Strict);
// Tolerant: the bytes after the '2' up to a NUL, at most 8, unchecked.
std::optional<std::string> ParseNewName(const mensaje& m, Reading reading = Reading::Strict);
std::optional<int> ParseDealer(const mensaje& m);
// The deal frame does not say its own size: the reader knows the deal's nc.
// Tolerant: a card with a digit out of range is read as {-1, -1}.
std::optional<Deal> ParseDeal(const mensaje& m, int cardsEach, Reading reading = Reading::Strict);
std::optional<TurnFrame> ParseBids(const mensaje& m, Reading reading = Reading::Strict);
std::optional<BidEnd> ParseBidEnd(const mensaje& m, Reading reading = Reading::Strict);
std::optional<int> ParseAuctionWinner(const mensaje& m);
// Tolerant: a suit digit out of range gives -1.
std::optional<int> ParseSecondTrump(const mensaje& m, Reading reading = Reading::Strict);
std::optional<TurnFrame> ParsePlays(const mensaje& m, Reading reading = Reading::Strict);
std::optional<TrickWinner> ParseTrickWinner(const mensaje& m, Reading reading = Reading::Strict);
// True when the deal is over, false when another trick follows. Tolerant:
// any byte but '0' says the deal is over.
std::optional<bool> ParseAfterTrick(const mensaje& m, Reading reading = Reading::Strict);
std::optional<Scores> ParseFinal(const mensaje& m, Reading reading = Reading::Strict);
std::optional<ChatLine> ParseChatRelay(const mensaje& m, Reading reading = Reading::Strict);
std::optional<Join> ParseJoin(const mensaje& m, Reading reading = Reading::Strict);
// Tolerant: the deal number is the digits before the first '&' (1 at least).
std::optional<Reconnect> ParseReconnect(const mensaje& m, Reading reading = Reading::Strict);
std::optional<int> ParseLeft(const mensaje& m);

}  // namespace zanfaro::comms
