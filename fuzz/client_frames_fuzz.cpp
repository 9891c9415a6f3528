// Client frames as the server reads them: the name frame and every other frame. What the
// parser accepts lies in range, and a frame the client's builders make again reads the same.
#include "comms/client_frames.h"
#include "fuzz/fuzz_comun.h"

using namespace zanfaro::comms;

namespace {

// Takes the input as one frame and tries it both as a name frame and as a general client frame. An
// accepted frame is first checked against the limits of its kind, then Otra rebuilds it from the
// parsed fields and the parser reads it again, so that builders and parser are held to the same
// format. Kinds without a builder in Otra give nullopt and skip that second reading.
std::optional<mensaje> Otra(const ClientFrame& f) {
    switch (f.kind) {
        case ClientFrameKind::Bid:
            return BuildBid(f.seat, f.value);
        case ClientFrameKind::Play:
            return BuildPlay(f.seat, f.value);
        case ClientFrameKind::TrumpChoice:
            return BuildTrumpChoice(f.value);
        case ClientFrameKind::Remove:
            return BuildRemove(f.seat);
        case ClientFrameKind::Chat:
            return BuildChat(f.seat, f.text);
        default:
            return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const mensaje m = zanfaro::fuzz::TramaDe(datos, n);
    if (auto nombre = ParseNameFrame(m)) {
        FUZZ_CHECK(nombre->size() <= kMaxNameLength);
        // Compares optionals, so a rebuilt name that the parser rejects fails too.
        FUZZ_CHECK(ParseNameFrame(BuildNameFrame(*nombre)) == nombre);
    }
    const ClientFrame f = ParseClientFrame(m);
    switch (f.kind) {
        case ClientFrameKind::Bid:
            FUZZ_CHECK(f.value >= 0 && f.value <= 8);
            // A bid also needs the seat check of a play.
            [[fallthrough]];
        case ClientFrameKind::Play:
            FUZZ_CHECK(f.seat >= 0 && f.seat < kSeats && f.value >= 0 && f.value <= 8);
            break;
        case ClientFrameKind::TrumpChoice:
            FUZZ_CHECK(f.value >= 0 && f.value <= 3);
            break;
        case ClientFrameKind::Remove:
            // Unlike the other kinds with a seat, a removal may carry -1.
            FUZZ_CHECK(f.seat >= -1 && f.seat < kSeats);
            break;
        case ClientFrameKind::Chat:
            FUZZ_CHECK(f.seat >= 0 && f.seat < kSeats);
            break;
        default:
            break;
    }
    if (auto otra = Otra(f)) {
        const ClientFrame g = ParseClientFrame(*otra);
        FUZZ_CHECK(g.kind == f.kind && g.seat == f.seat && g.value == f.value);
        // The rebuilt text may be shorter, so it only has to be a prefix of the first.
        if (f.kind == ClientFrameKind::Chat) FUZZ_CHECK(f.text.starts_with(g.text));
    }
    return 0;
}
