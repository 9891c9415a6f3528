// Server frames as a client reads them: the routing, then every strict parser. What a parser
// accepts must lie in range (client and robot index tables with it) and must survive being
// built again: the server's builders and the parsers agree on every frame.
#include <fuzzer/FuzzedDataProvider.h>

#include "comms/server_frames.h"
#include "fuzz/fuzz_comun.h"

using namespace zanfaro::comms;

namespace {

bool EnRango(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

void Turno(const std::optional<TurnFrame>& t, int hi, bool pujas) {
    if (!t) return;
    FUZZ_CHECK(EnRango(t->next, -1, kSeats - 1));
    FUZZ_CHECK(t->pairs.size() + t->skipped <= static_cast<std::size_t>(kSeats));
    for (const SeatValue& p : t->pairs)
        FUZZ_CHECK(EnRango(p.seat, 0, 4) && EnRango(p.value, 0, hi));
    if (t->skipped) return;  // the builders never write a pair with no seat
    auto m = pujas ? BuildBids(t->next, t->pairs) : BuildPlays(t->next, t->pairs);
    FUZZ_CHECK(m);
    auto otra = pujas ? ParseBids(*m) : ParsePlays(*m);
    FUZZ_CHECK(otra && otra->next == t->next && otra->pairs == t->pairs);
}

void Plantilla(const mensaje& m) {
    auto r = ParseRoster(m);
    if (!r) return;
    for (const RosterSeat& s : r->seats) FUZZ_CHECK(s.name.size() <= kMaxNameLength);
    FUZZ_CHECK(r->format.size() <= kMaxFormatLength);
    for (std::size_t k = 0; k < r->format.size(); ++k)
        FUZZ_CHECK(k == 0 ? IsDealLetter(r->format[k]) || r->format[k] == 'N'
                          : CardsForLetter(r->format[k]) > 0);
}

void Reparto(const mensaje& m, int nc) {
    auto d = ParseDeal(m, nc);
    if (!d) return;
    FUZZ_CHECK(d->cardsEach == nc);
    for (const auto& mano : d->hands) {
        FUZZ_CHECK(static_cast<int>(mano.size()) == nc);
        for (const FrameCard& c : mano)
            FUZZ_CHECK(EnRango(c.numero, 0, 9) && EnRango(c.palo, 0, 3));
    }
    auto otra = BuildDeal(*d);
    FUZZ_CHECK(otra);
    auto d2 = ParseDeal(*otra, nc);
    FUZZ_CHECK(d2 && d2->hands == d->hands && d2->trump == d->trump);
}

void Resto(const mensaje& m) {
    if (auto n = ParseNewName(m)) FUZZ_CHECK(n->size() <= kMaxNameLength);
    if (auto s = ParseDealer(m)) FUZZ_CHECK(EnRango(*s, 0, 4) && BuildDealer(*s));
    if (auto f = ParseBidEnd(m)) FUZZ_CHECK(EnRango(f->trump, -1, 3) && BuildBidEnd(f->trump));
    if (auto s = ParseAuctionWinner(m)) FUZZ_CHECK(EnRango(*s, 0, 4));
    if (auto s = ParseSecondTrump(m)) FUZZ_CHECK(EnRango(*s, 0, 3));
    if (auto w = ParseTrickWinner(m)) {
        FUZZ_CHECK(EnRango(w->seat, 0, 4));
        auto otra = BuildTrickWinner(w->seat, w->lastOfDeal);
        FUZZ_CHECK(otra && ParseTrickWinner(*otra)->lastOfDeal == w->lastOfDeal);
    }
    ParseAfterTrick(m);
    if (auto f = ParseFinal(m)) FUZZ_CHECK(ParseFinal(BuildFinal(f->scores))->scores == f->scores);
    if (auto c = ParseChatRelay(m)) FUZZ_CHECK(EnRango(c->seat, 0, 4));
    // A joiner's name of eight letters is taken whole, as the roster's name field holds it.
    if (auto j = ParseJoin(m)) FUZZ_CHECK(EnRango(j->seat, 0, 4) && j->name.size() <= 8);
    if (auto r = ParseReconnect(m)) {
        const auto otra = BuildReconnect(r->dealNumber, r->scores);
        FUZZ_CHECK(otra && ParseReconnect(*otra)->scores == r->scores);
    }
    if (auto s = ParseLeft(m)) FUZZ_CHECK(EnRango(*s, 0, 4) && BuildLeft(*s));
}

// The client's tolerant reading keeps what it can of a damaged frame; what it hands over
// still lies where the client's tables can take it (-1: a seat the frame damaged).
void Tolerante(const mensaje& m, int nc) {
    constexpr Reading t = Reading::Tolerant;
    if (auto r = ParseRoster(m, t)) FUZZ_CHECK(r->format.size() <= kMaxFormatLength + 1);
    if (auto n = ParseNewName(m, t)) FUZZ_CHECK(n->size() <= 8);
    if (auto d = ParseDeal(m, nc, t))
        for (const auto& mano : d->hands)
            for (const FrameCard& c : mano)
                FUZZ_CHECK((c.numero == -1 && c.palo == -1) ||
                           (EnRango(c.numero, 0, 9) && EnRango(c.palo, 0, 3)));
    for (auto f : {ParseBids(m, t), ParsePlays(m, t)})
        if (f) {
            FUZZ_CHECK(EnRango(f->next, -1, 4));
            for (const SeatValue& p : f->pairs) FUZZ_CHECK(EnRango(p.seat, -1, 4));
        }
    if (auto b = ParseBidEnd(m, t)) FUZZ_CHECK(EnRango(b->trump, -1, 3));
    if (auto s = ParseSecondTrump(m, t)) FUZZ_CHECK(EnRango(*s, -1, 3));
    if (auto w = ParseTrickWinner(m, t)) FUZZ_CHECK(EnRango(w->seat, -1, 4));
    ParseAfterTrick(m, t);
    if (auto f = ParseFinal(m, t)) FUZZ_CHECK(EnRango(f->count, 0, kSeats));
    if (auto c = ParseChatRelay(m, t)) FUZZ_CHECK(EnRango(c->seat, -1, 4));
    if (auto j = ParseJoin(m, t)) FUZZ_CHECK(EnRango(j->seat, -1, 4) && j->name.size() <= 8);
    if (auto r = ParseReconnect(m, t))
        FUZZ_CHECK(r->dealNumber >= 1 && EnRango(r->count, 0, kSeats));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    const int nc = 1 + datos[0] % 8;
    const mensaje m = zanfaro::fuzz::TramaDe(datos + 1, n - 1);
    ClassifyServerFrame(m);
    Plantilla(m);
    Reparto(m, nc);
    Turno(ParseBids(m), 8, true);
    Turno(ParsePlays(m), 7, false);
    Resto(m);
    Tolerante(m, nc);
    return 0;
}
