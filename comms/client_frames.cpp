/*
 * Converts between raw client frames and typed values, in both directions. Reading tries the fixed
 * texts by whole match, then picks a parser by prefix, and that parser checks length, punctuation
 * and digits before filling a result. A frame that fails any check comes back as a default
 * ClientFrame, not as an error. The builders write the same layouts, and those taking a seat, bid,
 * suit or slot return nullopt when it is out of range. Limits and layouts therefore have to change
 * on both sides together.
 */
#include "comms/client_frames.h"

#include <cstdio>
#include <string>

#include "comms/frame_text.h"

namespace zanfaro::comms {
namespace {

struct Fixed {
    std::string_view text;
    ClientFrameKind kind;
};

constexpr Fixed kFixed[] = {
    {"1FINCONEXION#", ClientFrameKind::FinConexion},
    {"3QUIEN#", ClientFrameKind::Quien},
    {"4CARTAS#", ClientFrameKind::Cartas},
    {"5PEDIR#", ClientFrameKind::Pedir},
    {"6TIRARCARTAS#", ClientFrameKind::TirarCartas},
    {"7QUIENGANA#", ClientFrameKind::QuienGana},
    {"7CLICK#", ClientFrameKind::Click},
    {"ZDAMEMSG#", ClientFrameKind::DameMsg},
};

// "5P=s>sd#" and "6T=s>sd#": the seat twice, then one digit.
ClientFrame ParseSeatSeatDigit(std::string_view t, ClientFrameKind kind, int hi) {
    // With hi = 8, "5P=2>27#" gives seat 2 and value 7, while "5P=2>37#" is refused because the
    // two seats differ. The length test comes first, so the indexing after it stays inside the
    // view.
    ClientFrame f;
    if (t.size() != 8 || t[2] != '=' || t[4] != '>' || t[7] != '#') return f;
    const auto a = SeatDigit(t[3]);
    const auto b = SeatDigit(t[5]);
    const auto v = DigitIn(t[6], 0, hi);
    if (!a || !b || *a != *b || !v) return f;
    f.kind = kind;
    f.seat = *a;
    f.value = *v;
    return f;
}

ClientFrame ParseTrumpChoice(std::string_view t) {
    ClientFrame f;
    if (t.size() != 6 || t.substr(0, 4) != "5GP=" || t[5] != '#') return f;
    const auto s = DigitIn(t[4], 0, 3);
    if (!s) return f;
    f.kind = ClientFrameKind::TrumpChoice;
    f.value = *s;
    return f;
}

ClientFrame ParseChat(std::string_view t) {
    ClientFrame f;
    // There is no closing '#' to check: everything after the seat digit is text, so "C1hola" gives
    // seat 1 and "hola", and "C1" gives an empty text.
    const auto s = t.size() >= 2 ? SeatDigit(t[1]) : std::nullopt;
    if (!s) return f;
    f.kind = ClientFrameKind::Chat;
    f.seat = *s;
    f.text = std::string(t.substr(2));
    return f;
}

ClientFrame ParseRemove(std::string_view t) {
    ClientFrame f;
    // "X-1#" is one character longer than the seat form, so it is matched whole and leaves the
    // seat at its default.
    if (t == "X-1#") {
        f.kind = ClientFrameKind::Remove;
        return f;
    }
    const auto s = t.size() == 3 && t[2] == '#' ? SeatDigit(t[1]) : std::nullopt;
    if (!s) return f;
    f.kind = ClientFrameKind::Remove;
    f.seat = *s;
    return f;
}

mensaje Format(const char* fmt, int a, int b, int c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return FrameFromText(buf);
}

}  // namespace

ClientFrame ParseClientFrame(const mensaje& m) {
    const std::string_view t = FrameText(m);
    for (const Fixed& f : kFixed)
        if (t == f.text) return ClientFrame{f.kind, -1, -1, {}};
    if (t.starts_with("5P=")) return ParseSeatSeatDigit(t, ClientFrameKind::Bid, 8);
    if (t.starts_with("5GP=")) return ParseTrumpChoice(t);
    if (t.starts_with("6T=")) return ParseSeatSeatDigit(t, ClientFrameKind::Play, 7);
    if (t.starts_with("C")) return ParseChat(t);
    if (t.starts_with("X")) return ParseRemove(t);
    return ClientFrame{};
}

// A name carries no tag, so the caller must know that one is due; ParseClientFrame cannot
// recognise it. Strict refuses a name over kMaxNameLength, any other reading returns it uncut.
std::optional<std::string> ParseNameFrame(const mensaje& m, Reading lectura) {
    const std::string_view t = FrameText(m);
    if (lectura == Reading::Strict && t.size() > static_cast<std::size_t>(kMaxNameLength))
        return std::nullopt;
    return std::string(t);
}

mensaje BuildNameFrame(std::string_view name) {
    return FrameFromText(name.substr(0, kMaxNameLength));
}
mensaje BuildFinConexion() {
    return FrameFromText("1FINCONEXION#");
}
mensaje BuildQuien() {
    return FrameFromText("3QUIEN#");
}
mensaje BuildCartas() {
    return FrameFromText("4CARTAS#");
}
mensaje BuildPedir() {
    return FrameFromText("5PEDIR#");
}
mensaje BuildTirarCartas() {
    return FrameFromText("6TIRARCARTAS#");
}
mensaje BuildQuienGana() {
    return FrameFromText("7QUIENGANA#");
}
mensaje BuildClick() {
    return FrameFromText("7CLICK#");
}
mensaje BuildDameMsg() {
    return FrameFromText("ZDAMEMSG#");
}

std::optional<mensaje> BuildBid(int seat, int bid) {
    if (!SeatDigit(DigitChar(seat)) || bid < 0 || bid > 8) return std::nullopt;
    return Format("5P=%d>%d%d#", seat, seat, bid);
}

std::optional<mensaje> BuildTrumpChoice(int suit) {
    if (suit < 0 || suit > 3) return std::nullopt;
    // The X only holds the place of the digit at index 4: suit 2 gives "5GP=2#".
    mensaje m = FrameFromText("5GP=X#");
    m.contenido[4] = DigitChar(suit);
    return m;
}

std::optional<mensaje> BuildPlay(int seat, int slot) {
    if (!SeatDigit(DigitChar(seat)) || slot < 0 || slot > 7) return std::nullopt;
    return Format("6T=%d>%d%d#", seat, seat, slot);
}

std::optional<mensaje> BuildChat(int seat, std::string_view text) {
    if (!SeatDigit(DigitChar(seat))) return std::nullopt;
    std::string t = "C";
    t += DigitChar(seat);
    t += text;
    return FrameFromText(t);
}

std::optional<mensaje> BuildRemove(int seat) {
    // -1 is accepted besides the seats and yields the "X-1#" that ParseRemove matches separately.
    if (seat < -1 || seat >= kSeats) return std::nullopt;
    return Format("X%d#", seat, 0, 0);
}

}  // namespace zanfaro::comms
