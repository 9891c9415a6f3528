// Every frame parser over mutated frames: no read outside the frame (the
// sanitizer build checks), and whatever a parser accepts lies in range, since
// client and server index their seat and card tables with it.
#include <gtest/gtest.h>

#include <cstring>

#include "comms/client_frames.h"
#include "comms/frame_gatherer.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "tests/robustness/mutations.h"

namespace zanfaro::robustez {
namespace {

using namespace comms;

// Builds sample frames for both directions, damages copies of them and runs each through three
// readers: the strict server-frame parsers, many of the same parsers in tolerant mode, and the
// client-frame parsers. A refused frame is a good outcome, so the readers check only what a parser
// hands back. Two tests drive these readers, one with mutated samples and one with random bytes; a
// third compares FrameGatherer's output with the stream it was fed. Each test makes its own
// SeededRandom, so they share no state.
constexpr int kVueltas = 20000;

// The starred results are dereferenced without a test, so a sample added here must be one that its
// builder accepts.
std::vector<mensaje> TramasDeServidor() {
    std::array<RosterSeat, kSeats> plazas;
    plazas[0] = {true, false, "ANA"};
    plazas[2] = {true, true, "BOTELLO"};
    Deal d;
    d.cardsEach = 8;
    // Cards need only be in range, not distinct: seat 0 with k = 4 and seat 4 with k = 0 both get
    // {4, 0}. The modulo turns seat 4 with k = 7 into {1, 3}.
    for (int s = 0; s < kSeats; ++s)
        for (int k = 0; k < 8; ++k) d.hands[s].push_back({(s + k) % 10, k % 4});
    d.trump = {9, 3};
    std::vector<mensaje> v = {
        BuildWelcome(),
        *BuildInterimRoster(plazas, true),
        *BuildFinalRoster(plazas, "O12345678ITSO12345678ITSOOOO"),
        *BuildNewName("PEPE1"),
        *BuildDealer(4),
        *BuildDeal(d),
        *BuildBids(2, {{0, 8}, {1, 0}, {4, 3}, {3, 1}, {2, 2}}),
        *BuildBids(-1, {}),
        *BuildBidEnd(-1),
        *BuildBidEnd(3),
        *BuildAuctionWinner(1),
        *BuildSecondTrump(2),
        *BuildPlays(0, {{1, 7}, {2, 0}}),
        BuildTrickComplete(),
        *BuildTrickWinner(3, true),
        BuildAfterTrick(true),
        BuildAfterTrick(false),
        BuildFinal({-999999, 0, 123456789, -5, 40}),
        *BuildChatRelay(4, "hola # que tal & @ X"),
        BuildWait(),
        *BuildJoin(2, "LUISITO"),
        *BuildReconnect(27, {1, -2, 300, -4000, 5}),
        *BuildLeft(0),
        BuildNothingWaiting(),
    };
    return v;
}

// Bid 8, play 7 and trump 3 are the highest values LeeComoCliente accepts, so a small change can
// push a field past its limit.
std::vector<mensaje> TramasDeCliente() {
    return {BuildNameFrame("ELENA"), BuildFinConexion(), BuildQuien(),
            BuildCartas(),           BuildPedir(),       *BuildBid(3, 8),
            *BuildTrumpChoice(3),    BuildTirarCartas(), *BuildPlay(4, 7),
            BuildQuienGana(),        BuildClick(),       *BuildChat(1, "C3 X-1# 5P=0>08#"),
            *BuildRemove(-1),        *BuildRemove(4),    BuildDameMsg()};
}

// A valid frame with a few mutations on top.
mensaje Mutada(SeededRandom& a, const std::vector<mensaje>& base) {
    mensaje m = base[a.Below(base.size())];
    // Below(4) gives 0 to 3, so each frame gets one to four mutations; they act on a copy and
    // leave the base list valid.
    const int veces = 1 + static_cast<int>(a.Below(4));
    for (int i = 0; i < veces; ++i) MutateFixed(a, m.contenido, kFrameSize);
    return m;
}

bool Asiento(int s) {
    return s >= 0 && s < kSeats;
}

// Serves bids with hi = 8 and plays with hi = 7, in both readings. An empty optional is a refusal
// and passes.
void CompruebaTurno(const std::optional<TurnFrame>& t, int hi) {
    if (!t) return;
    EXPECT_TRUE(t->next == -1 || Asiento(t->next));
    // Entries read and entries skipped together may not exceed five: three read and two skipped
    // pass, four read and two skipped fail.
    EXPECT_LE(t->pairs.size() + static_cast<std::size_t>(t->skipped), 5u);
    EXPECT_EQ(t->pairs.size(), t->places.size());
    for (const SeatValue& p : t->pairs) {
        EXPECT_TRUE(Asiento(p.seat));
        EXPECT_TRUE(p.value >= 0 && p.value <= hi);
    }
    for (int lugar : t->places) {
        EXPECT_TRUE(lugar >= 0 && lugar < kSeats);
    }
}

void CompruebaCarta(const FrameCard& c) {
    EXPECT_TRUE(c.numero >= 0 && c.numero <= 9);
    EXPECT_TRUE(c.palo >= 0 && c.palo <= 3);
}

// Every server-frame parser over one frame.
void LeeComoServidor(const mensaje& m) {
    // The kind found here is dropped and selects nothing: the parsers below all run on the frame,
    // so each also meets frames of other kinds.
    ClassifyServerFrame(m);
    if (const auto r = ParseRoster(m)) {
        for (const RosterSeat& s : r->seats) {
            EXPECT_LE(s.name.size(), 7u);
        }
        EXPECT_LE(r->format.size(), static_cast<std::size_t>(kMaxFormatLength));
        for (char c : r->format) {
            EXPECT_TRUE(IsDealLetter(c) || c == 'N') << int(c);
        }
    }
    if (const auto n = ParseNewName(m)) {
        EXPECT_TRUE(IsFrameSafeName(*n));
    }
    if (const auto s = ParseDealer(m)) {
        EXPECT_TRUE(Asiento(*s));
    }
    // The card count comes from the caller, not from the frame, so counts outside 1 to 8 are tried
    // too: -1, 0 and 9 must be refused whatever the frame holds.
    for (int nc = -1; nc <= 9; ++nc) {
        const auto d = ParseDeal(m, nc);
        if (!d) continue;
        EXPECT_TRUE(nc >= 1 && nc <= 8);
        for (const auto& mano : d->hands) {
            // Each hand must be full, so a caller may index it from 0 to nc - 1.
            EXPECT_EQ(mano.size(), static_cast<std::size_t>(nc));
            for (const FrameCard& c : mano) CompruebaCarta(c);
        }
        CompruebaCarta(d->trump);
    }
    CompruebaTurno(ParseBids(m), 8);
    CompruebaTurno(ParsePlays(m), 7);
    if (const auto e = ParseBidEnd(m)) {
        EXPECT_TRUE(e->trump >= -1 && e->trump <= 3);
    }
    if (const auto s = ParseAuctionWinner(m)) {
        EXPECT_TRUE(Asiento(*s));
    }
    if (const auto s = ParseSecondTrump(m)) {
        EXPECT_TRUE(*s >= 0 && *s <= 3);
    }
    if (const auto w = ParseTrickWinner(m)) {
        EXPECT_TRUE(Asiento(w->seat));
    }
    ParseAfterTrick(m);
    ParseFinal(m);
    if (const auto c = ParseChatRelay(m)) {
        EXPECT_TRUE(Asiento(c->seat));
        EXPECT_LE(c->text.size(), 253u);
    }
    if (const auto j = ParseJoin(m)) {
        EXPECT_TRUE(Asiento(j->seat));
        EXPECT_LE(j->name.size(), 8u);
    }
    if (const auto r = ParseReconnect(m)) {
        EXPECT_GE(r->dealNumber, 1);
    }
    if (const auto s = ParseLeft(m)) {
        EXPECT_TRUE(Asiento(*s));
    }
}

// The game client's tolerant reading: whatever it hands on is in range or
// says plainly that it is missing (-1).
void LeeComoVentana(const mensaje& m) {
    constexpr Reading kT = Reading::Tolerant;
    if (const auto r = ParseRoster(m, kT)) {
        for (const RosterSeat& s : r->seats) {
            EXPECT_LE(s.name.size(), 7u);
        }
        EXPECT_LE(r->format.size(), static_cast<std::size_t>(kMaxFormatLength));
    }
    if (const auto n = ParseNewName(m, kT)) {
        EXPECT_LE(n->size(), 8u);
    }
    for (int nc = 1; nc <= 8; ++nc) {
        const auto d = ParseDeal(m, nc, kT);
        if (!d) continue;
        for (const auto& mano : d->hands) {
            EXPECT_EQ(mano.size(), static_cast<std::size_t>(nc));
            for (const FrameCard& c : mano) {
                // A negative numero counts as a missing card and its palo is not looked at; from 0
                // up, both fields must be in range.
                if (c.numero >= 0) CompruebaCarta(c);
            }
        }
    }
    CompruebaTurno(ParseBids(m, kT), 8);
    CompruebaTurno(ParsePlays(m, kT), 7);
    if (const auto e = ParseBidEnd(m, kT)) {
        EXPECT_TRUE(e->trump >= -1 && e->trump <= 3);
    }
    if (const auto s = ParseSecondTrump(m, kT)) {
        EXPECT_TRUE(*s >= -1 && *s <= 3);
    }
    if (const auto w = ParseTrickWinner(m, kT)) {
        EXPECT_TRUE(w->seat == -1 || Asiento(w->seat));
    }
    ParseAfterTrick(m, kT);
    if (const auto f = ParseFinal(m, kT)) {
        // No values at all is a legal result here; more than one per seat is not.
        EXPECT_TRUE(f->count >= 0 && f->count <= kSeats);
    }
    if (const auto c = ParseChatRelay(m, kT)) {
        EXPECT_TRUE(c->seat == -1 || Asiento(c->seat));
    }
    if (const auto j = ParseJoin(m, kT)) {
        EXPECT_TRUE(Asiento(j->seat));
        EXPECT_LE(j->name.size(), 8u);
    }
    if (const auto r = ParseReconnect(m, kT)) {
        EXPECT_GE(r->dealNumber, 1);
        EXPECT_TRUE(r->count >= 0 && r->count <= kSeats);
    }
}

void LeeComoCliente(const mensaje& m) {
    const ClientFrame f = ParseClientFrame(m);
    // Which fields are checked depends on the kind: TrumpChoice by value alone, Chat and Remove by
    // seat alone, and the kinds under default by neither.
    switch (f.kind) {
        case ClientFrameKind::Bid:
            EXPECT_TRUE(Asiento(f.seat) && f.value >= 0 && f.value <= 8);
            break;
        case ClientFrameKind::Play:
            EXPECT_TRUE(Asiento(f.seat) && f.value >= 0 && f.value <= 7);
            break;
        case ClientFrameKind::TrumpChoice:
            EXPECT_TRUE(f.value >= 0 && f.value <= 3);
            break;
        case ClientFrameKind::Chat:
            EXPECT_TRUE(Asiento(f.seat));
            break;
        case ClientFrameKind::Remove:
            EXPECT_TRUE(f.seat == -1 || Asiento(f.seat));
            break;
        default:
            break;
    }
    // Tried whatever f.kind says, so the name parser also meets frames that are not name frames.
    if (const auto n = ParseNameFrame(m)) {
        EXPECT_LE(n->size(), 7u);
    }
}

TEST(MutatedFrames, EveryParserStaysInsideTheFrameAndInRange) {
    const std::vector<mensaje> servidor = TramasDeServidor();
    const std::vector<mensaje> cliente = TramasDeCliente();
    // Both sides' samples go into one list, so each side's parsers also read the other side's
    // frames.
    std::vector<mensaje> todas = servidor;
    todas.insert(todas.end(), cliente.begin(), cliente.end());
    SeededRandom a(0x5eed0001);
    for (int i = 0; i < kVueltas && !HasFailure(); ++i) {
        const mensaje m = Mutada(a, todas);
        LeeComoServidor(m);
        LeeComoVentana(m);
        LeeComoCliente(m);
    }
}

// Frames with no NUL at all: text readers must stop at byte 254.
TEST(MutatedFrames, FramesWithoutAnyTerminator) {
    SeededRandom a(0x5eed0002);
    for (int i = 0; i < 2000 && !HasFailure(); ++i) {
        mensaje m{};
        // Below(255) gives 0 to 254, so adding 1 gives 1 to 255 and never a zero byte.
        for (char& c : m.contenido) c = static_cast<char>(1 + a.Below(255));
        // The index stops at 11, before the literal's own closing zero at index 12, so the frame
        // still has no terminator.
        m.contenido[0] = "12345678CWXY"[a.Below(12)];
        EXPECT_EQ(FrameText(m).size(), 255u);
        LeeComoServidor(m);
        LeeComoVentana(m);
        LeeComoCliente(m);
    }
}

// Whatever the pieces, the gatherer gives back the frames sent, in order,
// and keeps exactly the unfinished rest.
TEST(MutatedFrames, GathererRebuildsFramesFromRandomPieces) {
    SeededRandom a(0x5eed0003);
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        const std::size_t tramas = a.Below(12);
        std::string flujo;
        for (std::size_t i = 0; i < tramas; ++i)
            for (int k = 0; k < kFrameSize; ++k) flujo += static_cast<char>(a());
        // At most kFrameSize - 1 bytes, so the tail can never complete another frame.
        const std::size_t resto = a.Below(kFrameSize);
        flujo.append(resto, 'z');
        FrameGatherer g;
        std::size_t pos = 0, salidas = 0;
        for (std::size_t t : Pieces(a, flujo.size())) {
            g.Feed(flujo.data() + pos, t);
            pos += t;
            // One piece may complete several frames, so Next is called until it comes back empty.
            while (const auto m = g.Next()) {
                // ASSERT leaves the test before the memcmp below could run past the whole frames
                // in flujo.
                ASSERT_LT(salidas, tramas);
                // The braces copy longitud into a temporary, because EXPECT_EQ takes its arguments
                // by reference and would otherwise bind to the member.
                EXPECT_EQ(std::int32_t{m->longitud}, kFrameSize);
                EXPECT_EQ(
                    std::memcmp(m->contenido, flujo.data() + salidas * kFrameSize, kFrameSize), 0);
                ++salidas;
            }
        }
        // An empty feed with a null pointer must leave the partial and ready counts as they were.
        g.Feed(nullptr, 0);
        EXPECT_EQ(salidas, tramas);
        EXPECT_EQ(g.PartialBytes(), resto);
        EXPECT_EQ(g.Ready(), 0u);
    }
}

}  // namespace
}  // namespace zanfaro::robustez
