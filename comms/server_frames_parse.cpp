// Reading server frames: strict, every field range-checked.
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
        const auto v = DigitIn(m.contenido[k + 1], 0, hi);
        if (!v) return std::nullopt;
        const auto s = SeatDigit(m.contenido[k]);
        if (s)
            f.pairs.push_back({*s, *v});
        else
            ++f.skipped;
    }
    if (m.contenido[k] != '#') return std::nullopt;
    return f;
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
        if (++digits > 9) return std::nullopt;
        value = value * 10 + (FrameByte(m, pos++) - '0');
    }
    if (digits == 0 || pos >= kFrameSize || FrameByte(m, pos) != '&') return std::nullopt;
    ++pos;
    return negative ? -value : value;
}

std::optional<std::array<int, kSeats>> ReadScores(const mensaje& m, int pos) {
    std::array<int, kSeats> scores{};
    for (int& s : scores) {
        const auto v = ReadScore(m, pos);
        if (!v) return std::nullopt;
        s = *v;
    }
    if (FrameByte(m, pos) != '#') return std::nullopt;
    return scores;
}

std::optional<FrameCard> ReadCard(const mensaje& m, int pos) {
    const auto v = DigitIn(m.contenido[pos], 0, 9);
    const auto s = DigitIn(m.contenido[pos + 1], 0, 3);
    if (!v || !s) return std::nullopt;
    return FrameCard{*v, *s};
}

std::optional<RosterSeat> ReadRosterSeat(const mensaje& m, int s) {
    const int base = 1 + kRosterBlock * s;
    RosterSeat seat;
    if (m.contenido[base] != DigitChar(s)) return seat;
    const char kind = m.contenido[base + 1];
    if (kind != '0' && kind != '1') return std::nullopt;
    seat.taken = true;
    seat.computer = kind == '1';
    const char* name = m.contenido + base + 2;
    const void* nul = std::memchr(name, '\0', kRosterNameBytes);
    const std::size_t len = nul ? static_cast<const char*>(nul) - name : kRosterNameBytes;
    seat.name.assign(name, std::min<std::size_t>(len, kMaxNameLength));
    return seat;
}

std::optional<std::string> ReadFormat(const mensaje& m) {
    std::string format;
    for (int k = kFormatStart; k < kFormatStart + kMaxFormatLength + 1; ++k) {
        const char c = m.contenido[k];
        if (c == 'X') return format;
        if (!IsDealLetter(c) && !(k == kFormatStart && c == 'N')) return std::nullopt;
        format += c;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Roster> ParseRoster(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Roster) return std::nullopt;
    const char end = m.contenido[kRosterEnd];
    if (end != '#' && end != '@') return std::nullopt;
    Roster r;
    r.final = end == '@';
    for (int s = 0; s < kSeats; ++s) {
        const auto seat = ReadRosterSeat(m, s);
        if (!seat) return std::nullopt;
        r.seats[s] = *seat;
    }
    if (!r.final) {
        const auto flag = DigitIn(m.contenido[kRosterGameFlag], 0, 1);
        if (!flag) return std::nullopt;
        r.gameUnderWay = *flag == 1;
        return r;
    }
    auto format = ReadFormat(m);
    if (!format) return std::nullopt;
    r.format = std::move(*format);
    return r;
}

std::optional<std::string> ParseNewName(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::NewName) return std::nullopt;
    const std::string_view name = FrameText(m).substr(1);
    if (!IsFrameSafeName(name)) return std::nullopt;
    return std::string(name);
}

std::optional<int> ParseDealer(const mensaje& m) {
    const char* c = m.contenido;
    if (c[0] != '3' || c[1] != 'R' || c[2] != '=' || c[4] != '#') return std::nullopt;
    return SeatDigit(c[3]);
}

std::optional<Deal> ParseDeal(const mensaje& m, int cardsEach) {
    if (m.contenido[0] != '4' || cardsEach < 1 || cardsEach > 8) return std::nullopt;
    Deal d;
    d.cardsEach = cardsEach;
    for (int s = 0; s < kSeats; ++s) {
        for (int k = 0; k < cardsEach; ++k) {
            const auto c = ReadCard(m, 2 + 2 * cardsEach * s + 2 * k);
            if (!c) return std::nullopt;
            d.hands[s].push_back(*c);
        }
    }
    const auto trump = ReadCard(m, 3 + 10 * cardsEach);
    if (!trump) return std::nullopt;
    d.trump = *trump;
    return d;
}

std::optional<TurnFrame> ParseBids(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Bids) return std::nullopt;
    return ParseTurn(m, 8);
}

std::optional<BidEnd> ParseBidEnd(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::BidEnd) return std::nullopt;
    BidEnd e;
    if (m.contenido[13] == 'P') {
        const auto s = DigitIn(m.contenido[15], 0, 3);
        if (!s) return std::nullopt;
        e.trump = *s;
    }
    return e;
}

std::optional<int> ParseAuctionWinner(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::AuctionWinner) return std::nullopt;
    return SeatDigit(m.contenido[4]);
}

std::optional<int> ParseSecondTrump(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::SecondTrump) return std::nullopt;
    return DigitIn(m.contenido[13], 0, 3);
}

std::optional<TurnFrame> ParsePlays(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Plays) return std::nullopt;
    return ParseTurn(m, 7);
}

std::optional<TrickWinner> ParseTrickWinner(const mensaje& m) {
    const char* c = m.contenido;
    if (ClassifyServerFrame(m) != ServerFrameKind::TrickWinner) return std::nullopt;
    if (c[1] != 'G' || c[2] != '=' || c[4] != '#') return std::nullopt;
    const auto s = SeatDigit(c[3]);
    if (!s) return std::nullopt;
    return TrickWinner{*s, c[5] == '1'};
}

std::optional<bool> ParseAfterTrick(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::AfterTrick) return std::nullopt;
    const auto d = DigitIn(m.contenido[12], 0, 9);
    if (!d) return std::nullopt;
    return *d != 0;
}

std::optional<std::array<int, kSeats>> ParseFinal(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Final) return std::nullopt;
    return ReadScores(m, 5);
}

std::optional<ChatLine> ParseChatRelay(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Chat) return std::nullopt;
    const auto s = SeatDigit(m.contenido[1]);
    if (!s) return std::nullopt;
    return ChatLine{*s, std::string(FrameText(m).substr(2))};
}

std::optional<Join> ParseJoin(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Join) return std::nullopt;
    const auto s = SeatDigit(m.contenido[2]);
    const std::string_view t = FrameText(m);
    const std::size_t hash = t.find('#', 3);
    if (!s || hash == std::string_view::npos || hash - 3 > kRosterNameBytes) return std::nullopt;
    return Join{*s, std::string(t.substr(3, hash - 3))};
}

std::optional<Reconnect> ParseReconnect(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Reconnect) return std::nullopt;
    int pos = 1;
    const auto deal = ReadScore(m, pos);
    // Deal numbers index the per-deal rows of 28: one past the longest format is refused.
    if (!deal || *deal < 1 || *deal >= kMaxFormatLength) return std::nullopt;
    const auto scores = ReadScores(m, pos);
    if (!scores) return std::nullopt;
    return Reconnect{*deal, *scores};
}

std::optional<int> ParseLeft(const mensaje& m) {
    if (ClassifyServerFrame(m) != ServerFrameKind::Left) return std::nullopt;
    return SeatDigit(m.contenido[1]);
}

}  // namespace zanfaro::comms
