// Frames the server sends: the routing of the client's dispatch, the fixed
// positions of every layout, and the parsers' refusals.
#include "comms/server_frames.h"

#include <gtest/gtest.h>

#include <cstring>

#include "comms/frame_text.h"

namespace zanfaro::comms {
namespace {

// Makes a frame from raw bytes. The frame starts zeroed, so a shorter text ends in a terminator,
// and the copy stops at kFrameSize so a longer one cannot write past the frame.
mensaje Bytes(const std::string& b) {
    mensaje m{};
    std::memcpy(m.contenido, b.data(), std::min<std::size_t>(b.size(), kFrameSize));
    return m;
}

TEST(ServerFrames, ClassifyFollowsTheDispatchTable) {
    // Classifying is routing, not validation: a bare 1 is already a Roster and 4C a Deal, and the
    // parsers refuse bad contents later. Frames of one type byte are told apart by what follows
    // it, as with WWAIT#, WC3 and W3&. Case counts, so c1hola is Other.
    const std::pair<const char*, ServerFrameKind> casos[] = {
        {"1", ServerFrameKind::Roster},
        {"2PEPE", ServerFrameKind::NewName},
        {"3R=2#", ServerFrameKind::Dealer},
        {"4C", ServerFrameKind::Deal},
        {"5FIN#", ServerFrameKind::BidEnd},
        {"5GAN3#", ServerFrameKind::AuctionWinner},
        {"5RPINTA======2#", ServerFrameKind::SecondTrump},
        {"5P=1>#", ServerFrameKind::Bids},
        {"6FINCARTAS#", ServerFrameKind::TrickComplete},
        {"6FINCARTAS#X", ServerFrameKind::Plays},  // the whole text must match
        {"6T=0>#", ServerFrameKind::Plays},
        {"7FIN=======#1#", ServerFrameKind::AfterTrick},
        {"7FIN=======X1#", ServerFrameKind::TrickWinner},  // [11] is not '#'
        {"7G=3#1#", ServerFrameKind::TrickWinner},
        {"8FIN=1&2&3&4&5&#", ServerFrameKind::Final},
        {"C1hola", ServerFrameKind::Chat},
        {"WWAIT#", ServerFrameKind::Wait},
        {"WC3PEPE#", ServerFrameKind::Join},
        {"W3&0&0&0&0&0&#", ServerFrameKind::Reconnect},
        {"X2#", ServerFrameKind::Left},
        {"YNADAENCOLA#", ServerFrameKind::NothingWaiting},
        {"ZDAMEMSG#", ServerFrameKind::Other},
        {"c1hola", ServerFrameKind::Other},
        {"0BIENVENIDO#", ServerFrameKind::Other},
    };
    for (const auto& [texto, kind] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(ClassifyServerFrame(FrameFromText(texto)), kind);
    }
}

// Builders and parsers are checked against each other here, which would miss a position wrong in
// both; the next test pins the positions themselves.
TEST(ServerFrames, EveryBuilderIsReadBackByItsParser) {
    EXPECT_EQ(ParseDealer(*BuildDealer(4)), 4);
    EXPECT_EQ(ParseNewName(*BuildNewName("PEPE1")), "PEPE1");
    EXPECT_EQ(ParseAuctionWinner(*BuildAuctionWinner(3)), 3);
    EXPECT_EQ(ParseSecondTrump(*BuildSecondTrump(2)), 2);
    // A trump of -1 is a value the builder accepts and the parser gives back, not a refusal.
    EXPECT_EQ(ParseBidEnd(*BuildBidEnd(-1))->trump, -1);
    EXPECT_EQ(ParseBidEnd(*BuildBidEnd(1))->trump, 1);
    EXPECT_EQ(ParseLeft(*BuildLeft(0)), 0);
    const auto w = ParseTrickWinner(*BuildTrickWinner(2, true));
    EXPECT_EQ(w->seat, 2);
    EXPECT_TRUE(w->lastOfDeal);
    EXPECT_FALSE(ParseTrickWinner(*BuildTrickWinner(2, false))->lastOfDeal);
    EXPECT_EQ(ParseAfterTrick(BuildAfterTrick(true)), true);
    EXPECT_EQ(ParseAfterTrick(BuildAfterTrick(false)), false);
    const auto j = ParseJoin(*BuildJoin(3, "ABCDEFG"));
    EXPECT_EQ(j->seat, 3);
    EXPECT_EQ(j->name, "ABCDEFG");
    // The chat text runs to the terminator, so a '#' inside it does not cut it short.
    const auto c = ParseChatRelay(*BuildChatRelay(1, "a # b"));
    EXPECT_EQ(c->seat, 1);
    EXPECT_EQ(c->text, "a # b");
}

TEST(ServerFrames, SpecialFramesKeepTheirFixedPositions) {
    // Readers find these fields by index, not by searching: in 5FIN=========P=2# the nine '='
    // signs put the P at 13 and the trump at 15. Changing the padding would move the digit away
    // from where it is read.
    const mensaje fin = *BuildBidEnd(2);
    EXPECT_EQ(std::string(fin.contenido, 4), "5FIN");
    EXPECT_EQ(fin.contenido[13], 'P');
    EXPECT_EQ(fin.contenido[15], '2');
    EXPECT_EQ(BuildSecondTrump(3)->contenido[13], '3');
    EXPECT_EQ(BuildAuctionWinner(4)->contenido[4], '4');
    const mensaje tras = BuildAfterTrick(false);
    EXPECT_EQ(tras.contenido[11], '#');
    EXPECT_EQ(tras.contenido[12], '0');
    EXPECT_EQ(tras.contenido[13], '#');
    // The seat stands at index 3 and the mark for the last trick of the deal at index 5.
    const mensaje g = *BuildTrickWinner(1, true);
    EXPECT_EQ(std::string(g.contenido, 6), "7G=1#1");
}

TEST(ServerFrames, DealFramesCarryHandsAndTrumpAtTheirPositions) {
    // The hand size moves every later position, so the shortest and the longest hand are both
    // tried. Cards are two characters each and five hands follow the two-byte head: the trump's
    // value lands at 13 for one card each and at 83 for eight.
    for (int nc : {1, 8}) {
        SCOPED_TRACE(nc);
        Deal d;
        d.cardsEach = nc;
        // Numbers the dealt cards from 0 and splits each number into a value (remainder by 10) and
        // a suit (quotient), so no two are equal. With eight each the last is 39, value 9 of suit
        // 3.
        for (int s = 0; s < kSeats; ++s)
            for (int k = 0; k < nc; ++k)
                d.hands[s].push_back({(s * nc + k) % 10, (s * nc + k) / 10});
        d.trump = {9, 3};
        const mensaje m = *BuildDeal(d);
        EXPECT_EQ(m.contenido[3 + 10 * nc], '9');
        EXPECT_EQ(m.contenido[4 + 10 * nc], '3');
        // This is the first card of the fifth hand. With eight cards each it stands at 2 + 64 = 66
        // and is card 32, so the character is 2.
        EXPECT_EQ(m.contenido[2 + 2 * nc * 4], char('0' + (4 * nc) % 10));
        const auto leido = ParseDeal(m, nc);
        ASSERT_TRUE(leido);
        EXPECT_EQ(leido->hands, d.hands);
        EXPECT_EQ(leido->trump, d.trump);
    }
    Deal malo;
    malo.cardsEach = 1;
    // Suit 4 is one past the highest suit dealt above, while the trump stays in range; the builder
    // refuses the whole deal.
    for (auto& h : malo.hands) h = {{0, 4}};
    malo.trump = {0, 0};
    EXPECT_FALSE(BuildDeal(malo));
    // One card each needs ten digits after the head, and this frame has four.
    EXPECT_FALSE(ParseDeal(FrameFromText("4C0001"), 1));
}

TEST(ServerFrames, TurnFramesListPairsInOrderUpToFive) {
    // Each pair is written as seat and then value, in the order given. A next seat of -1 is
    // written as X.
    EXPECT_EQ(FrameText(*BuildBids(3, {{0, 2}, {1, 3}})), "5P=3>0213#");
    EXPECT_EQ(FrameText(*BuildPlays(-1, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}})),
              "6T=X>0112233445#");
    EXPECT_FALSE(BuildBids(0, std::vector<SeatValue>(6, {0, 0})));
    EXPECT_FALSE(BuildBids(0, {{0, 9}}));
    EXPECT_FALSE(BuildPlays(0, {{5, 0}}));
    // The strict reading drops a pair whose seat does not exist and counts it: 01 is kept, 72
    // names seat 7 and only raises skipped. A bid out of range, as in 09 below, refuses the whole
    // frame instead.
    const auto t = ParsePlays(FrameFromText("6T=X>0172#"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->next, -1);
    EXPECT_EQ(t->pairs, (std::vector<SeatValue>{{0, 1}}));
    EXPECT_EQ(t->skipped, 1);
    EXPECT_FALSE(ParseBids(FrameFromText("5P=3>02")));   // no terminator
    EXPECT_FALSE(ParseBids(FrameFromText("5P=3>09#")));  // bid 9
    EXPECT_FALSE(ParsePlays(FrameFromText("6T=7>#")));   // no seat 7
}

TEST(ServerFrames, ScoreListsNeedEveryAmpersand) {
    // The deal number and each of the five scores are closed by their own '&', the last score too;
    // leaving out that final one is enough for a refusal.
    const auto r = ParseReconnect(FrameFromText("W3&10&-5&0&20&15&#"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->dealNumber, 3);
    EXPECT_EQ(r->scores, (std::array<int, 5>{10, -5, 0, 20, 15}));
    EXPECT_FALSE(ParseReconnect(FrameFromText("W3&10&-5&0&20&15#")));
    EXPECT_EQ(ParseFinal(FrameFromText("8FIN=-15&30&0&120&5&#"))->scores,
              (std::array<int, 5>{-15, 30, 0, 120, 5}));
    EXPECT_EQ(ParseFinal(BuildFinal({-15, 30, 0, 120, 5}))->scores,
              ParseFinal(FrameFromText("8FIN=-15&30&0&120&5&#"))->scores);
    EXPECT_FALSE(ParseFinal(FrameFromText("8FIN=1&2&3&4&#")));
    EXPECT_FALSE(ParseFinal(FrameFromText("8FIN=1&2&3&4&9999999999&#")));  // overflow
    // 27 is the highest deal number taken, since 28 is refused below; 0 is refused as well.
    EXPECT_EQ(ParseReconnect(*BuildReconnect(27, {1, 2, 3, 4, -5}))->scores[4], -5);
    EXPECT_FALSE(BuildReconnect(0, {}));
    // A deal number no format reaches is refused, as the builder refuses it: readers index
    // their per-deal rows with it.
    EXPECT_FALSE(ParseReconnect(FrameFromText("W28&1&-2&30&-4000&5&#")));
    EXPECT_FALSE(ParseReconnect(FrameFromText("W1200127&1&-2&30&-4000&5&#")));
}

TEST(ServerFrames, RostersRoundTripAndRefuseBadKinds) {
    // Seats 2 and 4 keep their default, which is an empty seat.
    std::array<RosterSeat, kSeats> seats;
    seats[0] = {true, false, "ABCDEFG"};
    seats[1] = {true, true, "ORDE"};
    seats[3] = {true, false, "X"};
    const auto interim = ParseRoster(*BuildInterimRoster(seats, true));
    ASSERT_TRUE(interim);
    EXPECT_FALSE(interim->final);
    EXPECT_TRUE(interim->gameUnderWay);
    EXPECT_EQ(interim->seats[0].name, "ABCDEFG");
    EXPECT_TRUE(interim->seats[1].computer);
    EXPECT_FALSE(interim->seats[2].taken);
    EXPECT_TRUE(interim->seats[3].taken);
    // Index 52 tells whether the game is under way; the five seats of ten bytes each take up
    // indexes 1 to 50.
    EXPECT_EQ(BuildInterimRoster(seats, false)->contenido[52], '0');

    const mensaje fin = *BuildFinalRoster(seats, "O12ST");
    EXPECT_EQ(fin.contenido[51], '@');
    // The format starts at index 53 and is closed by an X, so O12ST takes six bytes.
    EXPECT_EQ(std::string(fin.contenido + 53, 6), "O12STX");
    EXPECT_EQ(ParseRoster(fin)->format, "O12ST");

    mensaje roto = fin;
    // Seat blocks start at index 1 and hold the kind in their second byte, so index 2 belongs to
    // the first seat.
    roto.contenido[2] = '7';  // kind of a taken seat neither '0' nor '1'
    EXPECT_FALSE(ParseRoster(roto));
    // The character 1 is valid in a format, so it is the length of 29 that is refused; in the next
    // line it is the letter Z.
    EXPECT_FALSE(BuildFinalRoster(seats, std::string(29, '1')));
    EXPECT_FALSE(BuildFinalRoster(seats, "O1Z"));
    // A '#' in a name makes the builder refuse the whole roster.
    seats[4] = {true, false, "A#B"};
    EXPECT_FALSE(BuildInterimRoster(seats, false));
    // Dashes throughout the seat blocks are read as a valid roster, and an X right at the start of
    // the format gives an empty one.
    EXPECT_EQ(ParseRoster(Bytes("1" + std::string(50, '-') + "@" + "0X"))->format, "");
    EXPECT_FALSE(ParseRoster(Bytes("1" + std::string(50, '-') + "@" + "0" + std::string(30, '1'))));
}

TEST(ServerFrames, AJoinNameOfEightLettersIsTakenWhole) {
    // The parser takes eight letters, one more than the longest name built above; nine are
    // refused.
    EXPECT_EQ(ParseJoin(FrameFromText("WC3ABCDEFGH#"))->name, "ABCDEFGH");
    EXPECT_FALSE(ParseJoin(FrameFromText("WC3ABCDEFGHI#")));
    EXPECT_FALSE(ParseJoin(FrameFromText("WC7PEPE#")));
}

// The game client's reading keeps what a damaged frame still says where the
// strict reading refuses the whole frame.
TEST(ServerFrames, TheTolerantReadingKeepsWhatADamagedFrameStillSays) {
    constexpr Reading kT = Reading::Tolerant;
    // A turn frame's list ends at a '#' in either byte, or at the frame's end.
    const mensaje pujas = FrameFromText("5P=X>23049#99");
    EXPECT_FALSE(ParseBids(pujas));
    const auto t = ParseBids(pujas, kT);
    EXPECT_EQ(t->next, -1);
    EXPECT_EQ(t->pairs, (std::vector<SeatValue>{{2, 3}, {0, 4}}));
    EXPECT_EQ(t->places, (std::vector<int>{0, 1}));
    // With no '#' at all, the list ends where the text does and the complete pair 10 still counts.
    EXPECT_EQ(ParsePlays(FrameFromText("6T=2>10"), kT)->pairs, (std::vector<SeatValue>{{1, 0}}));
    // A pair or a next seat out of range leaves nothing to go by: the frame is not read, so
    // that no repeat check counts pairs that are not there.
    for (const char* danada : {"5P=Z>2304#", "5P=X>3491#", "5P=1>x2#"})
        EXPECT_FALSE(ParseBids(FrameFromText(danada), kT)) << danada;
    // Here the tolerant reading is the stricter one: 6T=2>1783# is refused for the seat 8 in its
    // second pair, where the strict reading would skip such a pair and count it.
    for (const char* danada : {"6T=X>3290#", "6T=7>#", "6T=2>1783#"})
        EXPECT_FALSE(ParsePlays(FrameFromText(danada), kT)) << danada;

    mensaje fin = Bytes("5FIN=========P=9#");
    EXPECT_FALSE(ParseBidEnd(fin));
    // named separates the two cases that both give no usable trump: a frame that has the trump
    // field with a bad digit, and a bare 5FIN# without the field.
    EXPECT_TRUE(ParseBidEnd(fin, kT)->named);
    EXPECT_EQ(ParseBidEnd(fin, kT)->trump, -1);
    EXPECT_FALSE(ParseBidEnd(FrameFromText("5FIN#"), kT)->named);
    EXPECT_EQ(ParseSecondTrump(Bytes("5RPINTA======7#"), kT), -1);
    // An unreadable mark counts as the deal being over; the character 0 gives false.
    EXPECT_EQ(ParseAfterTrick(FrameFromText("7FIN=======#x#"), kT), true);
    EXPECT_EQ(ParseAfterTrick(FrameFromText("7FIN=======#0#"), kT), false);
    const auto g = ParseTrickWinner(FrameFromText("7G=9#1#"), kT);
    // A bad seat becomes -1 while the rest of the frame is kept, so a caller must check the seat
    // before indexing with it.
    EXPECT_EQ(g->seat, -1);
    EXPECT_TRUE(g->lastOfDeal);
    EXPECT_FALSE(ParseTrickWinner(FrameFromText("7G=9#1#")));

    // The x before the 3 is passed over and the score still read, but the '#' ends the list, so
    // the 4 is not. count tells how many entries of scores were really read.
    const auto final = ParseFinal(FrameFromText("8FIN=1&-2&x3&#4&"), kT);
    EXPECT_EQ(final->count, 3);
    EXPECT_EQ(final->scores[1], -2);
    EXPECT_EQ(final->scores[2], 3);
    const auto r = ParseReconnect(FrameFromText("W3&5&#"), kT);
    EXPECT_EQ(r->dealNumber, 3);
    EXPECT_EQ(r->count, 1);
    // The deal number gets no tolerance, since it is used as an index: 0 and 12345 are refused in
    // this reading too.
    EXPECT_FALSE(ParseReconnect(FrameFromText("W0&5&#"), kT));
    EXPECT_FALSE(ParseReconnect(FrameFromText("W12345&5&#"), kT));

    // A chat line from a seat that does not exist keeps its text with seat -1, whereas a join with
    // a bad seat, below, is refused.
    EXPECT_EQ(ParseChatRelay(FrameFromText("C9hola"), kT)->seat, -1);
    EXPECT_EQ(ParseChatRelay(FrameFromText("C9hola"), kT)->text, "hola");
    EXPECT_EQ(ParseJoin(FrameFromText("WC2ANA"), kT)->name, "ANA");
    // The tolerant reading cuts a long name to eight letters where the strict one refuses the
    // frame.
    EXPECT_EQ(ParseJoin(FrameFromText("WC2ABCDEFGHIJ#"), kT)->name, "ABCDEFGH");
    EXPECT_FALSE(ParseJoin(FrameFromText("WC7ANA#"), kT));
    EXPECT_EQ(ParseNewName(FrameFromText("2ABCDEFGHI"), kT), "ABCDEFGH");

    std::array<RosterSeat, kSeats> seats;
    seats[0] = {true, false, "ANA"};
    seats[1] = {true, true, "ORDE"};
    mensaje roster = *BuildFinalRoster(seats, "N12");
    // Damage is marked seat by seat, so the first seat stays usable although the second has a bad
    // kind.
    roster.contenido[12] = '7';  // the second seat's kind
    roster.contenido[55] = 'Z';
    const auto leido = ParseRoster(roster, kT);
    EXPECT_FALSE(leido->seats[0].damaged);
    EXPECT_TRUE(leido->seats[1].damaged);
    EXPECT_EQ(leido->format, "N1Z");  // unchecked: the game's reader stops at the 'Z'
    mensaje interino = *BuildInterimRoster(seats, false);
    // Any doubt about this mark refuses the strict reading; the tolerant one takes the q as a game
    // not under way.
    interino.contenido[52] = 'q';
    EXPECT_FALSE(ParseRoster(interino));
    EXPECT_FALSE(ParseRoster(interino, kT)->gameUnderWay);

    mensaje reparto = FrameFromText("4C0010203040P11#");
    // Only the trump is spoilt: it comes back as a default FrameCard, and the five hands are still
    // read.
    reparto.contenido[13] = '?';  // the trump's value
    EXPECT_FALSE(ParseDeal(reparto, 1));
    const auto d = ParseDeal(reparto, 1, kT);
    EXPECT_EQ(d->trump, FrameCard{});
    EXPECT_EQ(d->hands[4], (std::vector<FrameCard>{{4, 0}}));
}

}  // namespace
}  // namespace zanfaro::comms

namespace zanfaro::comms {
namespace {

// Random frames, mostly starting with a type byte of the catalogue, through
// every parser: nothing may read outside the frame (the sanitizer build
// watches), and whatever a parser accepts must be in range.
TEST(ServerFrames, RandomFramesNeverBreakAParser) {
    // A xorshift generator with a fixed seed, so each run makes the same frames and a failure can
    // be repeated. The state must not start at zero, which these steps would leave at zero.
    std::uint64_t x = 88172645463325252ull;
    const auto siguiente = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    const char tipos[] = "12345678CWXY";
    const char alfabeto[] = "0123456789#&-=>PXFINGRC@";
    for (int i = 0; i < 20000; ++i) {
        mensaje m{};
        // The length stays below kFrameSize, so the zeroed last byte is left as a terminator even
        // in the longest frame.
        const int largo = static_cast<int>(siguiente() % kFrameSize);
        for (int k = 0; k < largo; ++k)
            m.contenido[k] = alfabeto[siguiente() % (sizeof alfabeto - 1)];
        // About three frames in four get a real type byte, as the alphabet alone would seldom lead
        // past the first checks. It is set even when the length is 0, giving a one-byte frame.
        if (siguiente() % 4) m.contenido[0] = tipos[siguiente() % (sizeof tipos - 1)];
        if (const auto r = ParseRoster(m)) {
            for (const auto& s : r->seats) EXPECT_LE(s.name.size(), 7u);
        }
        // The hand size is not read from the frame but passed by the caller, so every size is
        // tried on the same bytes. The fifth hand is checked because it lies furthest into the
        // frame.
        for (int nc = 1; nc <= 8; ++nc) {
            if (const auto d = ParseDeal(m, nc)) {
                EXPECT_EQ(d->hands[4].size(), static_cast<std::size_t>(nc));
            }
        }
        for (const auto& t : {ParseBids(m), ParsePlays(m)})
            if (t) {
                // Skipped pairs count towards the limit of five too, so bad seats cannot stretch
                // the list.
                EXPECT_LE(t->pairs.size() + static_cast<std::size_t>(t->skipped), 5u);
                for (const auto& p : t->pairs) EXPECT_TRUE(p.seat >= 0 && p.seat < kSeats);
            }
        if (const auto s = ParseDealer(m)) {
            EXPECT_TRUE(*s >= 0 && *s < kSeats);
        }
        // From here on the results are dropped: the calls only have to finish without reading out
        // of bounds. All parsers run in their default, strict reading.
        ParseNewName(m);
        ParseBidEnd(m);
        ParseAuctionWinner(m);
        ParseSecondTrump(m);
        ParseTrickWinner(m);
        ParseAfterTrick(m);
        ParseFinal(m);
        ParseChatRelay(m);
        ParseJoin(m);
        ParseReconnect(m);
        ParseLeft(m);
    }
}

}  // namespace
}  // namespace zanfaro::comms
