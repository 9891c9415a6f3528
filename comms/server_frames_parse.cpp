// Reading server frames: strictly, every field range-checked, or tolerantly,
// as the game client keeps what it can of a damaged frame.
#include <cstring>

#include "comms/frame_layout.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"

namespace zanfaro::comms {
namespace {

using namespace layout;

// The pairs from position 5 up to the '#' (at most five pairs).
std::optional<TurnFrame> ParseTurn(const mensaje& m, int hi) {
    TurnFrame f;
    const char next = m.contenido[3];
    if (next != 'X' && !SeatDigit(next)) return std::nullopt;
    f.next = next == 'X' ? -1 : next - '0';
    int k = kPairsStart;
    for (int n = 0; n < kMaxPairs && m.contenido[k] != '#'; ++n, k += 2) {
        // The digit is checked before the seat, so a bad digit refuses the frame even in a pair
        // that would be skipped.
        const auto v = DigitIn(m.contenido[k + 1], 0, hi);
        if (!v) return std::nullopt;
        const auto s = SeatDigit(m.contenido[k]);
        if (!s) {
            ++f.skipped;
            continue;
        }
        f.pairs.push_back({*s, *v});
        // Places count skipped pairs too: "029114#" gives pairs {0,2} and {1,4} with places 0 and
        // 2, and skipped 1.
        f.places.push_back(n);
    }
    // After five full pairs k is 15, so the '#' is required there as well; a list that runs on is
    // refused.
    if (m.contenido[k] != '#') return std::nullopt;
    return f;
}

// A next byte that is no seat and no 'X', or a pair with a byte out of range, leaves the
// frame unread: a repeat check counting the pairs of such a frame would take the next real
// turn, which may list no more pairs, for a repeat.
std::optional<TurnFrame> ReadTurnTolerantly(const mensaje& m, int hi) {
    TurnFrame f;
    const char next = m.contenido[3];
    const auto siguiente = SeatDigit(next);
    if (next != 'X' && !siguiente) return std::nullopt;
    f.next = siguiente.value_or(-1);
    for (int n = 0, k = kPairsStart; n < kMaxPairs; ++n, k += 2) {
        const char seat = m.contenido[k], value = m.contenido[k + 1];
        // The list ends at a '#' in either byte, or where the frame's text ends.
        if (seat == '#' || value == '#' || seat == '\0' || value == '\0') break;
        const auto s = SeatDigit(seat);
        const auto v = DigitIn(value, 0, hi);
        if (!s || !v) return std::nullopt;
        f.pairs.push_back({*s, *v});
        f.places.push_back(n);
    }
    return f;
}

// Bids and plays share this layout and differ in `hi`, the largest digit allowed: 8 for a bid, 7
// for a hand slot.
std::optional<TurnFrame> ReadTurn(const mensaje& m, int hi, Reading reading) {
    if (reading == Reading::Tolerant) return ReadTurnTolerantly(m, hi);
    return ParseTurn(m, hi);
}

// "-?digits&" from `pos`; advances `pos` past the '&'.
std::optional<int> ReadScore(const mensaje& m, int& pos) {
    bool negative = false;
    if (FrameByte(m, pos) == '-') {
        negative = true;
        ++pos;
    }
    int value = 0, digits = 0;
    while (pos < kFrameSize && FrameByte(m, pos) >= '0' && FrameByte(m, pos) <= '9') {
        // Nine digits at most, 999999999, fit an int, so neither the sum nor the negation can
        // overflow.
        if (++digits > 9) return std::nullopt;
        value = value * 10 + (FrameByte(m, pos++) - '0');
    }
    // A lone '-' or an empty run is no score, and the '&' must lie inside the frame. On failure
    // `pos` may already have moved, so the caller must give up rather than read on.
    if (digits == 0 || pos >= kFrameSize || FrameByte(m, pos) != '&') return std::nullopt;
    ++pos;
    return negative ? -value : value;
}

// Takes five scores back to back, each leaving `pos` on the start of the next, and then wants the
// '#' at once: a sixth score or a missing one refuses the frame.
std::optional<Scores> ReadScoresStrictly(const mensaje& m, int pos) {
    Scores scores;
    for (int& s : scores.scores) {
        const auto v = ReadScore(m, pos);
        if (!v) return std::nullopt;
        s = *v;
    }
    if (FrameByte(m, pos) != '#') return std::nullopt;
    return scores;
}

// Every '&' up to the '#' (or the frame's end) closes a seat's score: its
// digits so far, negative when a '-' came anywhere in its run. Other bytes are
// passed over; a run stops growing at nine digits.
Scores ReadScoresTolerantly(const mensaje& m, int pos) {
    Scores scores;
    // Scores starts with a count of five; here it must grow from 0 with each '&', so that it tells
    // which entries were read.
    scores.count = 0;
    int value = 0;
    bool negative = false;
    // Digits with no closing '&' are dropped: "12&-7&3#" gives 12 and -7 with a count of 2.
    for (; pos < kFrameSize && scores.count < kSeats && m.contenido[pos] != '#'; ++pos) {
        const char c = m.contenido[pos];
        // Once value reaches 100000000 further digits are dropped, which keeps it inside an int:
        // the largest result is 999999999.
        if (c >= '0' && c <= '9' && value < 100000000) value = value * 10 + (c - '0');
        if (c == '-') negative = true;
        if (c == '&') {
            scores.scores[scores.count++] = negative ? -value : value;
            value = 0;
            negative = false;
        }
    }
    return scores;
}

std::optional<Scores> ReadScores(const mensaje& m, int pos, Reading reading) {
    if (reading == Reading::Tolerant) return ReadScoresTolerantly(m, pos);
    return ReadScoresStrictly(m, pos);
}

// The value digit comes first and the suit digit second; one bad digit spoils the whole card. The
// tolerant {-1, -1} holds the slot, so the later cards keep their places in the hand.
std::optional<FrameCard> ReadCard(const mensaje& m, int pos, Reading reading) {
    const auto v = DigitIn(m.contenido[pos], 0, 9);
    const auto s = DigitIn(m.contenido[pos + 1], 0, 3);
    if (v && s) return FrameCard{*v, *s};
    if (reading == Reading::Tolerant) return FrameCard{};
    return std::nullopt;
}

std::optional<RosterSeat> ReadRosterSeat(const mensaje& m, int s, Reading reading) {
    // Each seat has a block of ten bytes: its own digit, the kind, then eight of name. Seat 4
    // starts at 41 and ends at 50, just before the end mark at 51.
    const int base = 1 + kRosterBlock * s;
    RosterSeat seat;
    // Any other byte in place of the seat's digit means an empty seat, in strict reading too.
    if (m.contenido[base] != DigitChar(s)) return seat;
    const char kind = m.contenido[base + 1];
    const bool valid = kind == '0' || kind == '1';
    if (!valid && reading == Reading::Strict) return std::nullopt;
    seat.taken = true;
    seat.damaged = !valid;
    seat.computer = kind == '1';
    const char* name = m.contenido + base + 2;
    const void* nul = std::memchr(name, '\0', kRosterNameBytes);
    const std::size_t len = nul ? static_cast<const char*>(nul) - name : kRosterNameBytes;
    seat.name.assign(name, std::min<std::size_t>(len, kMaxNameLength));
    return seat;
}

std::optional<std::string> ReadFormat(const mensaje& m) {
    std::string format;
    // One step more than the longest format, so that after 28 letters the 'X' at byte 81 is still
    // found; without an 'X' by then the format is refused.
    for (int k = kFormatStart; k < kFormatStart + kMaxFormatLength + 1; ++k) {
        const char c = m.contenido[k];
        if (c == 'X') return format;
        if (!IsDealLetter(c) && !(k == kFormatStart && c == 'N')) return std::nullopt;
        format += c;
    }
    return std::nullopt;
}

// Digits up to the '&' (no sign; reading stops growing past three digits);
// advances `pos` past the '&'.
std::optional<int> ReadDealNumberTolerantly(const mensaje& m, int& pos) {
    int n = 0;
    // "12345&" stops on the 5 after reading 1234 and is refused for want of an '&'; with no digits
    // before the '&' the result is 0, which ParseReconnect turns down.
    while (pos < kFrameSize && m.contenido[pos] >= '0' && m.contenido[pos] <= '9' && n < 1000)
        n = n * 10 + (m.contenido[pos++] - '0');
    if (pos >= kFrameSize || m.contenido[pos] != '&') return std::nullopt;
    ++pos;
    return n;
}

std::string ReadFormatTolerantly(const mensaje& m) {
    std::string format;
    for (int k = kFormatStart; k < kFormatStart + kMaxFormatLength && m.contenido[k] != 'X'; ++k)
        format += m.contenido[k];
    return format;
}

// Bytes from `from` up to a NUL or `stop`, at most `most` of them.
std::string ReadNameTolerantly(const mensaje& m, int from, int most, char stop) {
    std::string name;
    for (int k = from; k < from + most && m.contenido[k] != '\0' && m.contenido[k] != stop; ++k)
        name += m.contenido[k];
    return name;
}

}  // namespace

std::optional<Roster> ParseRoster(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Roster) return std::nullopt;
    const char end = m.contenido[kRosterEnd];
    // Byte 51 tells the two rosters apart: after '@' the format is read from byte 53, after '#'
    // the game flag from byte 52.
    if (end != '#' && end != '@') return std::nullopt;
    Roster r;
    r.final = end == '@';
    for (int s = 0; s < kSeats; ++s) {
        const auto seat = ReadRosterSeat(m, s, reading);
        if (!seat) return std::nullopt;
        r.seats[s] = *seat;
    }
    const bool tolerant = reading == Reading::Tolerant;
    if (!r.final) {
        const auto flag = DigitIn(m.contenido[kRosterGameFlag], 0, 1);
        if (!flag && !tolerant) return std::nullopt;
        // An empty optional is not equal to 1, so a damaged flag reads as no game under way.
        r.gameUnderWay = flag == 1;
        return r;
    }
    if (tolerant) {
        r.format = ReadFormatTolerantly(m);
        return r;
    }
    auto format = ReadFormat(m);
    if (!format) return std::nullopt;
    r.format = std::move(*format);
    return r;
}

std::optional<std::string> ParseNewName(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::NewName) return std::nullopt;
    if (reading == Reading::Tolerant) return ReadNameTolerantly(m, 1, kRosterNameBytes, '\0');
    // A frame of this kind has its '2' in byte 0, so the text holds at least one byte and
    // substr(1) cannot throw.
    const std::string_view name = FrameText(m).substr(1);
    if (!IsFrameSafeName(name)) return std::nullopt;
    return std::string(name);
}

std::optional<int> ParseDealer(const mensaje& m) {
    const char* c = m.contenido;
    if (c[0] != '3' || c[1] != 'R' || c[2] != '=' || c[4] != '#') return std::nullopt;
    return SeatDigit(c[3]);
}

std::optional<Deal> ParseDeal(const mensaje& m, int cardsEach, Reading reading) {
    if (m.contenido[0] != '4' || cardsEach < 1 || cardsEach > 8) return std::nullopt;
    Deal d;
    d.cardsEach = cardsEach;
    for (int s = 0; s < kSeats; ++s) {
        for (int k = 0; k < cardsEach; ++k) {
            // Hands follow one another with no separator: with 8 cards each, seat 1 begins at byte
            // 18 and seat 4 ends at byte 81.
            const auto c = ReadCard(m, 2 + 2 * cardsEach * s + 2 * k, reading);
            if (!c) return std::nullopt;
            d.hands[s].push_back(*c);
        }
    }
    // One byte after the hands is passed over unread, so the trump starts at byte 83 for 8 cards
    // each and at 13 for 1.
    const auto trump = ReadCard(m, 3 + 10 * cardsEach, reading);
    if (!trump) return std::nullopt;
    d.trump = *trump;
    return d;
}

std::optional<TurnFrame> ParseBids(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Bids) return std::nullopt;
    return ReadTurn(m, 8, reading);
}

std::optional<BidEnd> ParseBidEnd(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::BidEnd) return std::nullopt;
    BidEnd e;
    // A 'P' in byte 13 is what marks a named suit. A caller must test `named` and not `trump`, as
    // a damaged digit read tolerantly leaves `trump` at -1 with `named` true.
    if (m.contenido[13] == 'P') {
        const auto s = DigitIn(m.contenido[15], 0, 3);
        if (!s && reading == Reading::Strict) return std::nullopt;
        e.named = true;
        e.trump = s.value_or(-1);
    }
    return e;
}

std::optional<int> ParseAuctionWinner(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::AuctionWinner) return std::nullopt;
    return SeatDigit(m.contenido[4]);
}

std::optional<int> ParseSecondTrump(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::SecondTrump) return std::nullopt;
    const auto s = DigitIn(m.contenido[13], 0, 3);
    // The -1 tells a damaged suit from a frame of another kind, which gives nothing.
    if (reading == Reading::Tolerant) return s.value_or(-1);
    return s;
}

std::optional<TurnFrame> ParsePlays(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Plays) return std::nullopt;
    return ReadTurn(m, 7, reading);
}

std::optional<TrickWinner> ParseTrickWinner(const mensaje& m, Reading reading) {
    const char* c = m.contenido;
    if (ClassifyServerFrame(m) != ServerFrameKind::TrickWinner) return std::nullopt;
    const auto s = SeatDigit(c[3]);
    const bool wellFormed = c[1] == 'G' && c[2] == '=' && c[4] == '#' && s;
    if (!wellFormed && reading == Reading::Strict) return std::nullopt;
    // "7G=2#1" gives seat 2 and the last trick; "7G=9#1" read tolerantly gives seat -1, and byte 5
    // still counts.
    return TrickWinner{wellFormed ? *s : -1, c[5] == '1'};
}

std::optional<bool> ParseAfterTrick(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::AfterTrick) return std::nullopt;
    if (reading == Reading::Tolerant) return m.contenido[12] != '0';
    const auto d = DigitIn(m.contenido[12], 0, 9);
    if (!d) return std::nullopt;
    return *d != 0;
}

std::optional<Scores> ParseFinal(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Final) return std::nullopt;
    return ReadScores(m, 5, reading);
}

std::optional<ChatLine> ParseChatRelay(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Chat) return std::nullopt;
    const auto s = SeatDigit(m.contenido[1]);
    if (!s && reading == Reading::Strict) return std::nullopt;
    // Read tolerantly, the sender byte may be the frame's end.
    const std::string_view t = FrameText(m);
    // A frame cut right after its type has a text of one byte, and substr(2) would throw on it.
    return ChatLine{s.value_or(-1), std::string(t.size() > 2 ? t.substr(2) : "")};
}

std::optional<Join> ParseJoin(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Join) return std::nullopt;
    const auto s = SeatDigit(m.contenido[2]);
    if (reading == Reading::Tolerant) {
        if (!s) return std::nullopt;
        return Join{*s, ReadNameTolerantly(m, 3, kRosterNameBytes, '#')};
    }
    const std::string_view t = FrameText(m);
    // find gives npos when the text is shorter than 3, so the substr below runs only on a text
    // that holds its '#'.
    const std::size_t hash = t.find('#', 3);
    if (!s || hash == std::string_view::npos || hash - 3 > kRosterNameBytes) return std::nullopt;
    return Join{*s, std::string(t.substr(3, hash - 3))};
}

std::optional<Reconnect> ParseReconnect(const mensaje& m, Reading reading) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Reconnect) return std::nullopt;
    int pos = 1;
    // Either reader leaves `pos` after the '&', where the scores begin: in "W3&10&" the deal is 3
    // and `pos` becomes 3. ReadScore accepts a sign, so a negative number gets as far as the test
    // for less than 1.
    const auto deal =
        reading == Reading::Tolerant ? ReadDealNumberTolerantly(m, pos) : ReadScore(m, pos);
    if (!deal || *deal < 1) return std::nullopt;
    // Deal numbers index the per-deal rows of 28: the strict reading refuses one past the
    // longest format, as the builder does.
    if (reading != Reading::Tolerant && *deal >= kMaxFormatLength) return std::nullopt;
    const auto scores = ReadScores(m, pos, reading);
    if (!scores) return std::nullopt;
    Reconnect r;
    static_cast<Scores&>(r) = *scores;
    r.dealNumber = *deal;
    return r;
}

std::optional<int> ParseLeft(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Left) return std::nullopt;
    // A seat byte out of range gives nothing, as for the dealer and the auction winner; these
    // three have no tolerant reading.
    return SeatDigit(m.contenido[1]);
}

}  // namespace zanfaro::comms
