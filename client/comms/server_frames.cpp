/*
 * Translates between the server's text frames and typed values, in both directions. A Build
 * function that is given values it cannot express returns nullopt instead of a frame. A Parse
 * function first checks the kind of frame, mostly through ClassifyServerFrame, then reads digits
 * at fixed positions and returns nullopt when one is out of range. Both directions rely on the
 * same positions, so a change of layout must be made in the builder and the parser together. No
 * state is kept between calls.
 */
#include "client/comms/server_frames.h"

#include <cstring>

#include "client/comms/frame_text.h"

namespace zanfaro::comms {
namespace {

// A seat's block is its digit, a kind byte and 8 name bytes. After the leading '1', five blocks
// fill bytes 1 to 50, which puts the end mark at 51, the game flag at 52 and the format at 53.
constexpr int kRosterBlock = 10;
constexpr int kRosterNameBytes = 8;
constexpr int kRosterEnd = 51;
constexpr int kRosterGameFlag = 52;
constexpr int kFormatStart = 53;
constexpr int kMaxPairs = 5;
// The bytes before it are the type, a letter, '=', the next seat and '>'.
constexpr int kPairsStart = 5;

bool IsSeat(int s) { return s >= 0 && s < kSeats; }
// -1 stands for no next seat and is written as 'X'; ParseTurn turns it back into -1.
char SeatOrX(int s) { return s == -1 ? 'X' : DigitChar(s); }

mensaje Text(const std::string& t) { return FrameFromText(t); }

// Appends "%d&" for each score; a value is written with its sign.
void AppendScores(std::string& t, const std::array<int, kSeats>& scores) {
  for (int v : scores) t += std::to_string(v) + '&';
}

// Shared by bids and plays, which differ in the type and in the highest value `hi`. Type '5', next
// seat 2 and the pairs (0, 3) and (1, 0) give "5P=2>0310#". Each number takes one character, so
// the range tests also keep the pairs aligned.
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

// The pairs from position 5 up to the '#' (at most five pairs).
std::optional<TurnFrame> ParseTurn(const mensaje& m, int hi) {
  TurnFrame f;
  const char next = m.contenido[3];
  if (next != 'X' && !SeatDigit(next)) return std::nullopt;
  f.next = next == 'X' ? -1 : next - '0';
  int k = kPairsStart;
  for (int n = 0; n < kMaxPairs && m.contenido[k] != '#'; ++n, k += 2) {
    // A bad value rejects the whole frame, while a pair with a good value but an unknown seat is
    // only counted in `skipped`.
    const auto v = DigitIn(m.contenido[k + 1], 0, hi);
    if (!v) return std::nullopt;
    const auto s = SeatDigit(m.contenido[k]);
    if (s) f.pairs.push_back({*s, *v});
    else ++f.skipped;
  }
  // After five pairs the loop stops without having looked for the end, so the '#' is required
  // here.
  if (m.contenido[k] != '#') return std::nullopt;
  return f;
}

// "-?digits&" from `pos`; advances `pos` past the '&'.
std::optional<int> ReadScore(const mensaje& m, int& pos) {
  // For "-25&" at position 1 the result is -25 and `pos` ends at 5, on the first byte of the next
  // score.
  bool negative = false;
  if (FrameByte(m, pos) == '-') {
    negative = true;
    ++pos;
  }
  int value = 0, digits = 0;
  while (pos < kFrameSize && FrameByte(m, pos) >= '0' && FrameByte(m, pos) <= '9') {
    // Nine digits at most keep the value below 1,000,000,000, which fits a 32-bit int.
    if (++digits > 9) return std::nullopt;
    value = value * 10 + (FrameByte(m, pos++) - '0');
  }
  // Refuses a lone sign or an empty number, and one that is not closed by '&'.
  if (digits == 0 || pos >= kFrameSize || FrameByte(m, pos) != '&') return std::nullopt;
  ++pos;
  return negative ? -value : value;
}

// Reads one score per seat and wants the '#' right after the last '&', so a frame with too many or
// too few scores is refused. `pos` is a copy; the caller's position does not move.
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

// These ranges keep both parts of a card to one digit, which the position arithmetic of ParseDeal
// needs.
bool ValidCard(const FrameCard& c) { return c.numero >= 0 && c.numero <= 9 && c.palo >= 0 && c.palo <= 3; }

std::optional<FrameCard> ReadCard(const mensaje& m, int pos) {
  const auto v = DigitIn(m.contenido[pos], 0, 9);
  const auto s = DigitIn(m.contenido[pos + 1], 0, 3);
  if (!v || !s) return std::nullopt;
  return FrameCard{*v, *s};
}

// Has three outcomes: nullopt for a malformed block, a seat with `taken` unset for an empty one,
// and a filled seat.
std::optional<RosterSeat> ReadRosterSeat(const mensaje& m, int s) {
  const int base = 1 + kRosterBlock * s;
  RosterSeat seat;
  // Any byte other than the seat's own digit means an empty seat, and the rest of the block is not
  // looked at. RosterFrame writes '-' there.
  if (m.contenido[base] != DigitChar(s)) return seat;
  const char kind = m.contenido[base + 1];
  if (kind != '0' && kind != '1') return std::nullopt;
  seat.taken = true;
  seat.computer = kind == '1';
  const char* name = m.contenido + base + 2;
  const void* nul = std::memchr(name, '\0', kRosterNameBytes);
  // A name that fills all 8 bytes has no closing zero, so the length must not be searched for
  // beyond the block.
  const std::size_t len = nul ? static_cast<const char*>(nul) - name : kRosterNameBytes;
  seat.name.assign(name, std::min<std::size_t>(len, kMaxNameLength));
  return seat;
}

std::optional<std::string> ReadFormat(const mensaje& m) {
  std::string format;
  // Goes one place past the longest format, so that the 'X' after a full-length one is still
  // found. Without an 'X' the format is refused.
  for (int k = kFormatStart; k < kFormatStart + kMaxFormatLength + 1; ++k) {
    const char c = m.contenido[k];
    if (c == 'X') return format;
    // 'N' stands for no number of cards of its own and is accepted only as the first letter.
    if (!IsDealLetter(c) && !(k == kFormatStart && c == 'N')) return std::nullopt;
    format += c;
  }
  return std::nullopt;
}

// Only taken seats are checked; the name of an empty seat is ignored by the reader.
bool RosterSeatsValid(const std::array<RosterSeat, kSeats>& seats) {
  for (const RosterSeat& s : seats)
    if (s.taken && !IsFrameSafeName(s.name)) return false;
  return true;
}

mensaje RosterFrame(const std::array<RosterSeat, kSeats>& seats, char end) {
  mensaje m = FrameFromText("1");
  for (int s = 0; s < kSeats; ++s) {
    const int base = 1 + kRosterBlock * s;
    m.contenido[base] = seats[s].taken ? DigitChar(s) : '-';
    // An empty seat gets kind '1' as well; the '-' before it is what tells it from a computer
    // player.
    m.contenido[base + 1] = seats[s].taken && !seats[s].computer ? '0' : '1';
    std::memcpy(m.contenido + base + 2, seats[s].name.data(), std::min<std::size_t>(seats[s].name.size(), kMaxNameLength));
  }
  m.contenido[kRosterEnd] = end;
  return m;
}

}  // namespace

// Names the kind from the first bytes only and does not promise that the rest is well formed; the
// Parse functions check that.
ServerFrameKind ClassifyServerFrame(const mensaje& m) {
  const char* c = m.contenido;
  const std::string_view t = FrameText(m);
  switch (c[0]) {
    case '1': return ServerFrameKind::Roster;
    case '2': return ServerFrameKind::NewName;
    case '3': return ServerFrameKind::Dealer;
    case '4': return ServerFrameKind::Deal;
    case '5':
      if (std::memcmp(c + 1, "FIN", 3) == 0) return ServerFrameKind::BidEnd;
      if (c[1] == 'G') return ServerFrameKind::AuctionWinner;
      if (c[1] == 'R') return ServerFrameKind::SecondTrump;
      // Every other '5' frame counts as bids, so a damaged one is left for ParseTurn to refuse.
      return ServerFrameKind::Bids;
    case '6': return t == "6FINCARTAS#" ? ServerFrameKind::TrickComplete : ServerFrameKind::Plays;
    case '7':
      // The marks at 11 and 13 surround the digit that ParseAfterTrick reads at 12.
      if (std::memcmp(c + 1, "FIN", 3) == 0 && c[11] == '#' && c[13] == '#') return ServerFrameKind::AfterTrick;
      return ServerFrameKind::TrickWinner;
    case '8': return ServerFrameKind::Final;
    case 'C': return ServerFrameKind::Chat;
    case 'W':
      // Must be tested before the fallback below, or the wait frame would be taken for a
      // reconnect.
      if (t == "WWAIT#") return ServerFrameKind::Wait;
      if (c[1] == 'C') return ServerFrameKind::Join;
      return ServerFrameKind::Reconnect;
    case 'X': return ServerFrameKind::Left;
    case 'Y': return ServerFrameKind::NothingWaiting;
    default: return ServerFrameKind::Other;
  }
}

bool IsDealLetter(char c) { return CardsForLetter(c) > 0; }

// 0 means that the letter is no deal letter, and IsDealLetter depends on that. 'N' also gives 0,
// which is why the format checks name it separately.
int CardsForLetter(char c) {
  if (c >= '1' && c <= '8') return c - '0';
  if (c == 'I') return 1;
  if (c == 'S' || c == 'T' || c == 'O') return 8;
  return 0;
}

mensaje BuildWelcome() { return FrameFromText("0BIENVENIDO#"); }

// The end mark '#' tells ParseRoster to read the game flag; the '@' of the final roster tells it
// to read the format instead.
std::optional<mensaje> BuildInterimRoster(const std::array<RosterSeat, kSeats>& seats, bool gameUnderWay) {
  if (!RosterSeatsValid(seats)) return std::nullopt;
  mensaje m = RosterFrame(seats, '#');
  m.contenido[kRosterGameFlag] = gameUnderWay ? '1' : '0';
  return m;
}

std::optional<mensaje> BuildFinalRoster(const std::array<RosterSeat, kSeats>& seats, std::string_view format) {
  if (!RosterSeatsValid(seats) || format.empty() || format.size() > kMaxFormatLength) return std::nullopt;
  for (std::size_t k = 0; k < format.size(); ++k)
    if (!IsDealLetter(format[k]) && !(k == 0 && format[k] == 'N')) return std::nullopt;
  mensaje m = RosterFrame(seats, '@');
  m.contenido[kRosterGameFlag] = '0';
  std::memcpy(m.contenido + kFormatStart, format.data(), format.size());
  // The size test above leaves room for this mark within the range that ReadFormat scans.
  m.contenido[kFormatStart + format.size()] = 'X';
  return m;
}

std::optional<mensaje> BuildNewName(std::string_view name) {
  if (!IsFrameSafeName(name)) return std::nullopt;
  // There is no closing '#': the name runs to the end of the text, and ParseNewName takes
  // everything after the first byte.
  return Text("2" + std::string(name));
}

std::optional<mensaje> BuildDealer(int seat) {
  if (!IsSeat(seat)) return std::nullopt;
  return Text(std::string("3R=") + DigitChar(seat) + '#');
}

// Writes the hands in seat order without separators, two digits for each card. The reader finds a
// card by arithmetic alone, so every hand must hold exactly `cardsEach` cards.
std::optional<mensaje> BuildDeal(const Deal& deal) {
  const int nc = deal.cardsEach;
  if (nc < 1 || nc > 8 || !ValidCard(deal.trump)) return std::nullopt;
  std::string t = "4C";
  for (const auto& hand : deal.hands) {
    if (static_cast<int>(hand.size()) != nc) return std::nullopt;
    for (const FrameCard& c : hand) {
      if (!ValidCard(c)) return std::nullopt;
      t += DigitChar(c.numero);
      t += DigitChar(c.palo);
    }
  }
  t += 'P';
  t += DigitChar(deal.trump.numero);
  t += DigitChar(deal.trump.palo);
  return Text(t + '#');
}

std::optional<mensaje> BuildBids(int next, const std::vector<SeatValue>& pairs) { return BuildTurn('5', next, pairs, 8); }

std::optional<mensaje> BuildBidEnd(int trump) {
  // A deal without trump has the short form; the long one puts 'P' at 13 and the suit at 15, where
  // ParseBidEnd looks for them.
  if (trump == -1) return Text("5FIN#");
  if (trump < 0 || trump > 3) return std::nullopt;
  return Text(std::string("5FIN#PINTAN: P=") + DigitChar(trump) + '#');
}

std::optional<mensaje> BuildAuctionWinner(int seat) {
  if (!IsSeat(seat)) return std::nullopt;
  return Text(std::string("5GAN") + DigitChar(seat) + '#');
}

std::optional<mensaje> BuildSecondTrump(int suit) {
  if (suit < 0 || suit > 3) return std::nullopt;
  // The filler signs bring the suit to position 13, where ParseSecondTrump reads it.
  return Text(std::string("5RPINTA======") + DigitChar(suit) + '#');
}

std::optional<mensaje> BuildPlays(int next, const std::vector<SeatValue>& pairs) { return BuildTurn('6', next, pairs, 7); }

mensaje BuildTrickComplete() { return FrameFromText("6FINCARTAS#"); }

std::optional<mensaje> BuildTrickWinner(int seat, bool lastOfDeal) {
  if (!IsSeat(seat)) return std::nullopt;
  return Text(std::string("7G=") + DigitChar(seat) + '#' + (lastOfDeal ? '1' : '0') + '#');
}

mensaje BuildAfterTrick(bool dealOver) { return Text(std::string("7FIN=======#") + (dealOver ? '1' : '0') + '#'); }

mensaje BuildFinal(const std::array<int, kSeats>& scores) {
  std::string t = "8FIN=";
  AppendScores(t, scores);
  return Text(t + '#');
}

std::optional<mensaje> BuildChatRelay(int seat, std::string_view text) {
  if (!IsSeat(seat)) return std::nullopt;
  // The text has no end mark, so a '#' typed by a player is kept as part of the line.
  return Text(std::string("C") + DigitChar(seat) + std::string(text));
}

mensaje BuildWait() { return FrameFromText("WWAIT#"); }

std::optional<mensaje> BuildJoin(int seat, std::string_view name) {
  if (!IsSeat(seat) || !IsFrameSafeName(name)) return std::nullopt;
  return Text(std::string("WC") + DigitChar(seat) + std::string(name) + '#');
}

// Deal 3 with scores 10, -5, 0, 0 and 20 gives "W3&10&-5&0&0&20&#".
std::optional<mensaje> BuildReconnect(int dealNumber, const std::array<int, kSeats>& scores) {
  if (dealNumber < 1 || dealNumber >= kMaxFormatLength) return std::nullopt;
  std::string t = "W" + std::to_string(dealNumber) + '&';
  AppendScores(t, scores);
  return Text(t + '#');
}

std::optional<mensaje> BuildLeft(int seat) {
  if (!IsSeat(seat)) return std::nullopt;
  return Text(std::string("X") + DigitChar(seat) + '#');
}

mensaje BuildNothingWaiting() { return FrameFromText("YNADAENCOLA#"); }

std::optional<Roster> ParseRoster(const mensaje& m) {
  if (ClassifyServerFrame(m) != ServerFrameKind::Roster) return std::nullopt;
  const char end = m.contenido[kRosterEnd];
  // The end mark is checked before the seats because it also decides which tail the frame has.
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

// The frame does not say how many cards each hand has, so the caller must pass the number for the
// current deal. A wrong number would make the positions below point at other cards.
std::optional<Deal> ParseDeal(const mensaje& m, int cardsEach) {
  if (m.contenido[0] != '4' || cardsEach < 1 || cardsEach > 8) return std::nullopt;
  Deal d;
  d.cardsEach = cardsEach;
  for (int s = 0; s < kSeats; ++s) {
    for (int k = 0; k < cardsEach; ++k) {
      // With 3 cards each, card 1 of seat 2 starts at 2 + 12 + 2 = 16.
      const auto c = ReadCard(m, 2 + 2 * cardsEach * s + 2 * k);
      if (!c) return std::nullopt;
      d.hands[s].push_back(*c);
    }
  }
  // Five hands of two-digit cards take 10 * cardsEach bytes after "4C", and one more is the 'P'.
  // With 3 cards each the trump starts at 33.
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
  // Without the 'P' the frame is the short form, and `trump` keeps the default that BidEnd gives
  // it.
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
  // Any digit other than 0 counts as the end of the deal, though BuildAfterTrick writes only 0 or
  // 1.
  return *d != 0;
}

std::optional<std::array<int, kSeats>> ParseFinal(const mensaje& m) {
  if (ClassifyServerFrame(m) != ServerFrameKind::Final) return std::nullopt;
  // The scores start right after "8FIN=".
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
  // For "WC2ANA#" the '#' is at 6, so the name has 6 - 3 = 3 bytes. A name longer than a roster
  // block can hold is refused.
  if (!s || hash == std::string_view::npos || hash - 3 > kRosterNameBytes) return std::nullopt;
  return Join{*s, std::string(t.substr(3, hash - 3))};
}

std::optional<Reconnect> ParseReconnect(const mensaje& m) {
  if (ClassifyServerFrame(m) != ServerFrameKind::Reconnect) return std::nullopt;
  int pos = 1;
  // The deal number has the same "digits&" form as a score, so ReadScore reads it and leaves `pos`
  // on the first score. A negative number passes there and is refused by the test that follows.
  const auto deal = ReadScore(m, pos);
  if (!deal || *deal < 1) return std::nullopt;
  const auto scores = ReadScores(m, pos);
  if (!scores) return std::nullopt;
  return Reconnect{*deal, *scores};
}

std::optional<int> ParseLeft(const mensaje& m) {
  if (ClassifyServerFrame(m) != ServerFrameKind::Left) return std::nullopt;
  return SeatDigit(m.contenido[1]);
}

}  // namespace zanfaro::comms
