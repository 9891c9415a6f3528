// Building server frames, and routing them as the client does.
#include "comms/server_frames.h"

#include <cstring>

#include "comms/frame_layout.h"
#include "comms/frame_text.h"

namespace zanfaro::comms {
namespace {

using namespace layout;

bool IsSeat(int s) {
    return s >= 0 && s < kSeats;
}
// Only -1 becomes 'X'. BuildTurn checks the seat first, so the '?' of DigitChar does not reach a
// frame.
char SeatOrX(int s) {
    return s == -1 ? 'X' : DigitChar(s);
}
mensaje Text(const std::string& t) {
    return FrameFromText(t);
}

// Appends "%d&" for each score; a value is written with its sign.
void AppendScores(std::string& t, const std::array<int, kSeats>& scores) {
    for (int v : scores) t += std::to_string(v) + '&';
}

// Shared by bids and plays, which differ in the type byte, the letter after it and the highest
// digit. Bids with next 2 and pairs {0,3} and {1,0} give "5P=2>0310#"; no pairs and next -1 give
// "5P=X>#".
std::optional<mensaje> BuildTurn(char type, int next, const std::vector<SeatValue>& pairs, int hi) {
    if (!(next == -1 || IsSeat(next)) || pairs.size() > kMaxPairs) return std::nullopt;
    std::string t = {type, type == '5' ? 'P' : 'T', '=', SeatOrX(next), '>'};
    for (const SeatValue& p : pairs) {
        if (!IsSeat(p.seat) || p.value < 0 || p.value > hi) return std::nullopt;
        t += DigitChar(p.seat);
        t += DigitChar(p.value);
    }
    return Text(t + '#');
}

// A default FrameCard holds -1 in both fields, so a card left unset makes BuildDeal refuse the
// whole deal.
bool ValidCard(const FrameCard& c) {
    return c.numero >= 0 && c.numero <= 9 && c.palo >= 0 && c.palo <= 3;
}

// Only taken seats have their names checked; RosterFrame therefore limits the length itself.
bool RosterSeatsValid(const std::array<RosterSeat, kSeats>& seats) {
    for (const RosterSeat& s : seats)
        if (s.taken && !IsFrameSafeName(s.name)) return false;
    return true;
}

// Each seat has a block of ten bytes: its digit or '-', a kind byte and eight bytes of name. Seat
// 3 starts at byte 31 and its name at 33. The last block ends at byte 50, just before the end
// mark.
mensaje RosterFrame(const std::array<RosterSeat, kSeats>& seats, char end) {
    mensaje m = FrameFromText("1");
    for (int s = 0; s < kSeats; ++s) {
        const int base = 1 + kRosterBlock * s;
        m.contenido[base] = seats[s].taken ? DigitChar(s) : '-';
        // A person gets '0'; a computer player and an empty seat both get '1'.
        m.contenido[base + 1] = seats[s].taken && !seats[s].computer ? '0' : '1';
        // The frame starts zeroed and at most seven bytes are copied, so the eighth name byte
        // stays NUL.
        std::memcpy(m.contenido + base + 2, seats[s].name.data(),
                    std::min<std::size_t>(seats[s].name.size(), kMaxNameLength));
    }
    m.contenido[kRosterEnd] = end;
    return m;
}

}  // namespace

// The answer says which parser applies, not that the frame is well formed. Most branches look at
// one or two bytes, so the parsers still have to check the fields.
ServerFrameKind ClassifyServerFrame(const mensaje& m) {
    const char* c = m.contenido;
    const std::string_view t = FrameText(m);
    switch (c[0]) {
        case '1':
            return ServerFrameKind::Roster;
        case '2':
            return ServerFrameKind::NewName;
        case '3':
            return ServerFrameKind::Dealer;
        case '4':
            return ServerFrameKind::Deal;
        case '5':
            if (std::memcmp(c + 1, "FIN", 3) == 0) return ServerFrameKind::BidEnd;
            if (c[1] == 'G') return ServerFrameKind::AuctionWinner;
            if (c[1] == 'R') return ServerFrameKind::SecondTrump;
            return ServerFrameKind::Bids;
        case '6':
            // The whole text must match; with anything added or missing, the frame goes to the
            // plays parser.
            return t == "6FINCARTAS#" ? ServerFrameKind::TrickComplete : ServerFrameKind::Plays;
        case '7':
            // Both '#' marks are needed as well as "FIN". In "7FIN=======#0#" they stand at 11 and
            // 13, around the flag at 12.
            if (std::memcmp(c + 1, "FIN", 3) == 0 && c[11] == '#' && c[13] == '#')
                return ServerFrameKind::AfterTrick;
            return ServerFrameKind::TrickWinner;
        case '8':
            return ServerFrameKind::Final;
        case 'C':
            return ServerFrameKind::Chat;
        case 'W':
            // This test must come before the fallback, which would otherwise take the waiting
            // frame for a reconnection.
            if (t == "WWAIT#") return ServerFrameKind::Wait;
            if (c[1] == 'C') return ServerFrameKind::Join;
            return ServerFrameKind::Reconnect;
        case 'X':
            return ServerFrameKind::Left;
        case 'Y':
            return ServerFrameKind::NothingWaiting;
        default:
            return ServerFrameKind::Other;
    }
}

bool IsDealLetter(char c) {
    return CardsForLetter(c) > 0;
}

// Zero doubles as the answer for "not a deal letter", which is what IsDealLetter relies on. 'N'
// gives 0, so the format checks have to allow it separately.
int CardsForLetter(char c) {
    if (c >= '1' && c <= '8') return c - '0';
    if (c == 'I') return 1;
    if (c == 'S' || c == 'T' || c == 'O') return 8;
    return 0;
}

mensaje BuildWelcome() {
    return FrameFromText("0BIENVENIDO#");
}

std::optional<mensaje> BuildInterimRoster(const std::array<RosterSeat, kSeats>& seats,
                                          bool gameUnderWay) {
    if (!RosterSeatsValid(seats)) return std::nullopt;
    mensaje m = RosterFrame(seats, '#');
    // In an interim roster this byte follows the '#' and is part of the message, so it is set
    // after the common part is written.
    m.contenido[kRosterGameFlag] = gameUnderWay ? '1' : '0';
    return m;
}

std::optional<mensaje> BuildFinalRoster(const std::array<RosterSeat, kSeats>& seats,
                                        std::string_view format) {
    if (!RosterSeatsValid(seats) || format.empty() || format.size() > kMaxFormatLength)
        return std::nullopt;
    // 'N' passes only as the filler in first place: "N8" is accepted and "8N" is refused.
    for (std::size_t k = 0; k < format.size(); ++k)
        if (!IsDealLetter(format[k]) && !(k == 0 && format[k] == 'N')) return std::nullopt;
    mensaje m = RosterFrame(seats, '@');
    m.contenido[kRosterGameFlag] = '0';
    std::memcpy(m.contenido + kFormatStart, format.data(), format.size());
    // With the longest format the 'X' lands at 53 + 28 = 81, well inside the frame.
    m.contenido[kFormatStart + format.size()] = 'X';
    return m;
}

std::optional<mensaje> BuildNewName(std::string_view name) {
    if (!IsFrameSafeName(name)) return std::nullopt;
    // There is no closing '#': the name ends at the NUL, and the strict reader would refuse a '#'
    // as part of the name.
    return Text("2" + std::string(name));
}

std::optional<mensaje> BuildDealer(int seat) {
    if (!IsSeat(seat)) return std::nullopt;
    return Text(std::string("3R=") + DigitChar(seat) + '#');
}

std::optional<mensaje> BuildDeal(const Deal& deal) {
    const int nc = deal.cardsEach;
    if (nc < 1 || nc > 8 || !ValidCard(deal.trump)) return std::nullopt;
    std::string t = "4C";
    for (const auto& hand : deal.hands) {
        // Every hand must have exactly nc cards, because the reader finds cards by computed
        // position and one short hand would shift all that follow.
        if (static_cast<int>(hand.size()) != nc) return std::nullopt;
        for (const FrameCard& c : hand) {
            if (!ValidCard(c)) return std::nullopt;
            t += DigitChar(c.numero);
            t += DigitChar(c.palo);
        }
    }
    // The 'P' stands at 2 + 10 * nc. With eight cards each that is byte 82, and the whole text is
    // 86 bytes long.
    t += 'P';
    t += DigitChar(deal.trump.numero);
    t += DigitChar(deal.trump.palo);
    return Text(t + '#');
}

std::optional<mensaje> BuildBids(int next, const std::vector<SeatValue>& pairs) {
    return BuildTurn('5', next, pairs, 8);
}

std::optional<mensaje> BuildBidEnd(int trump) {
    if (trump == -1) return Text("5FIN#");
    if (trump < 0 || trump > 3) return std::nullopt;
    // This wording fixes positions: ParseBidEnd looks for the 'P' at byte 13 and the suit at byte
    // 15.
    return Text(std::string("5FIN#PINTAN: P=") + DigitChar(trump) + '#');
}

std::optional<mensaje> BuildAuctionWinner(int seat) {
    if (!IsSeat(seat)) return std::nullopt;
    return Text(std::string("5GAN") + DigitChar(seat) + '#');
}

std::optional<mensaje> BuildSecondTrump(int suit) {
    if (suit < 0 || suit > 3) return std::nullopt;
    // The run of '=' puts the suit at byte 13, where ParseSecondTrump reads it.
    return Text(std::string("5RPINTA======") + DigitChar(suit) + '#');
}

std::optional<mensaje> BuildPlays(int next, const std::vector<SeatValue>& pairs) {
    return BuildTurn('6', next, pairs, 7);
}

mensaje BuildTrickComplete() {
    return FrameFromText("6FINCARTAS#");
}

std::optional<mensaje> BuildTrickWinner(int seat, bool lastOfDeal) {
    if (!IsSeat(seat)) return std::nullopt;
    // Seat 2 on the last trick gives "7G=2#1#", with the seat at byte 3 and the flag at byte 5.
    return Text(std::string("7G=") + DigitChar(seat) + '#' + (lastOfDeal ? '1' : '0') + '#');
}

mensaje BuildAfterTrick(bool dealOver) {
    return Text(std::string("7FIN=======#") + (dealOver ? '1' : '0') + '#');
}

mensaje BuildFinal(const std::array<int, kSeats>& scores) {
    std::string t = "8FIN=";
    // Each score ends in '&', the last one too, so scores 10, -5, 0, 20 and 3 give
    // "8FIN=10&-5&0&20&3&#".
    AppendScores(t, scores);
    return Text(t + '#');
}

std::optional<mensaje> BuildChatRelay(int seat, std::string_view text) {
    if (!IsSeat(seat)) return std::nullopt;
    return Text(std::string("C") + DigitChar(seat) + std::string(text));
}

mensaje BuildWait() {
    return FrameFromText("WWAIT#");
}

std::optional<mensaje> BuildJoin(int seat, std::string_view name) {
    if (!IsSeat(seat) || !IsFrameSafeName(name)) return std::nullopt;
    return Text(std::string("WC") + DigitChar(seat) + std::string(name) + '#');
}

std::optional<mensaje> BuildReconnect(int dealNumber, const std::array<int, kSeats>& scores) {
    // Letter 0 of a format is the filler, so a format of 28 letters has deals 1 to 27.
    if (dealNumber < 1 || dealNumber >= kMaxFormatLength) return std::nullopt;
    // The digit after 'W' is what keeps this frame apart from a join, which has 'C' there.
    std::string t = "W" + std::to_string(dealNumber) + '&';
    AppendScores(t, scores);
    return Text(t + '#');
}

std::optional<mensaje> BuildLeft(int seat) {
    // Unlike BuildRemove on the client side, -1 is refused here.
    if (!IsSeat(seat)) return std::nullopt;
    return Text(std::string("X") + DigitChar(seat) + '#');
}

mensaje BuildNothingWaiting() {
    return FrameFromText("YNADAENCOLA#");
}

}  // namespace zanfaro::comms
