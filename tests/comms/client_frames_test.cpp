// Frames a client sends: what the server reads out of each, field by field.
#include "comms/client_frames.h"

#include <gtest/gtest.h>

#include "comms/frame_text.h"

namespace zanfaro::comms {
namespace {

// A seat or value of -1 stands for a field the frame does not give, except that X-1# really
// carries the number -1. A refused frame leaves both at -1 and the text empty.
struct Caso {
    const char* texto;
    ClientFrameKind kind;
    int seat;
    int value;
    const char* chat;
};

TEST(ClientFrames, ParseTable) {
    // A bid or a play names its seat twice, on both sides of the '>', and then gives one digit:
    // 5P=4>48# is seat 4 bidding 8, while 5P=1>23# is refused because 1 and 2 differ. Among the
    // frames accepted here, chat alone has no closing '#': its text runs to the end, so a '#'
    // inside it is kept.
    const Caso casos[] = {
        {"1FINCONEXION#", ClientFrameKind::FinConexion, -1, -1, ""},
        {"3QUIEN#", ClientFrameKind::Quien, -1, -1, ""},
        {"4CARTAS#", ClientFrameKind::Cartas, -1, -1, ""},
        {"5PEDIR#", ClientFrameKind::Pedir, -1, -1, ""},
        {"5P=4>48#", ClientFrameKind::Bid, 4, 8, ""},
        {"5P=0>00#", ClientFrameKind::Bid, 0, 0, ""},
        {"5GP=3#", ClientFrameKind::TrumpChoice, -1, 3, ""},
        {"6TIRARCARTAS#", ClientFrameKind::TirarCartas, -1, -1, ""},
        {"6T=2>27#", ClientFrameKind::Play, 2, 7, ""},
        {"7QUIENGANA#", ClientFrameKind::QuienGana, -1, -1, ""},
        {"7CLICK#", ClientFrameKind::Click, -1, -1, ""},
        {"C3hola # que tal", ClientFrameKind::Chat, 3, -1, "hola # que tal"},
        {"C0", ClientFrameKind::Chat, 0, -1, ""},
        {"X4#", ClientFrameKind::Remove, 4, -1, ""},
        {"X-1#", ClientFrameKind::Remove, -1, -1, ""},
        {"ZDAMEMSG#", ClientFrameKind::DameMsg, -1, -1, ""},
        // Out of range or malformed: the server must never act on these.
        {"5P=1>23#", ClientFrameKind::Unknown, -1, -1, ""},  // two different seats
        {"5P=5>53#", ClientFrameKind::Unknown, -1, -1, ""},  // no seat 5
        {"5P=1>19#", ClientFrameKind::Unknown, -1, -1, ""},  // bid above 8
        {"5P=1>1a#", ClientFrameKind::Unknown, -1, -1, ""},
        {"5P=1>12", ClientFrameKind::Unknown, -1, -1, ""},
        {"6T=2>28#", ClientFrameKind::Unknown, -1, -1, ""},  // no hand slot 8
        {"5GP=4#", ClientFrameKind::Unknown, -1, -1, ""},
        {"5GP=X#", ClientFrameKind::Unknown, -1, -1, ""},
        {"C5hola", ClientFrameKind::Unknown, -1, -1, ""},
        {"C", ClientFrameKind::Unknown, -1, -1, ""},
        {"X5#", ClientFrameKind::Unknown, -1, -1, ""},
        {"X-2#", ClientFrameKind::Unknown, -1, -1, ""},
        {"3QUIEN", ClientFrameKind::Unknown, -1, -1, ""},
        {"3QUIEN#x", ClientFrameKind::Unknown, -1, -1, ""},
        {"", ClientFrameKind::Unknown, -1, -1, ""},
        {"7click#", ClientFrameKind::Unknown, -1, -1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const ClientFrame f = ParseClientFrame(FrameFromText(c.texto));
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.seat, c.seat);
        EXPECT_EQ(f.value, c.value);
        EXPECT_EQ(f.text, c.chat);
    }
}

TEST(ClientFrames, BuildersWriteTheCatalogueTextAndRefuseBadFields) {
    // The builders that can refuse return an empty result, so these dereferences rely on fields in
    // range: seats up to 4, bids up to 8, hand slots up to 7, trump choices up to 3.
    EXPECT_EQ(FrameText(*BuildBid(2, 3)), "5P=2>23#");
    EXPECT_EQ(FrameText(*BuildPlay(4, 0)), "6T=4>40#");
    EXPECT_EQ(FrameText(*BuildTrumpChoice(1)), "5GP=1#");
    EXPECT_EQ(FrameText(*BuildRemove(-1)), "X-1#");
    EXPECT_EQ(FrameText(*BuildChat(1, "a#b")), "C1a#b");
    // A long name is cut, not refused: ten letters become seven, which leaves the eighth byte for
    // the terminator.
    EXPECT_EQ(FrameText(BuildNameFrame("ABCDEFGHIJ")), "ABCDEFG");
    EXPECT_FALSE(BuildBid(5, 1));
    EXPECT_FALSE(BuildBid(0, 9));
    EXPECT_FALSE(BuildBid(-1, 0));
    EXPECT_FALSE(BuildPlay(0, 8));
    EXPECT_FALSE(BuildTrumpChoice(4));
    EXPECT_FALSE(BuildRemove(5));
    EXPECT_FALSE(BuildChat(7, "x"));
}

TEST(ClientFrames, TheNameFrameNeedsItsTerminatorWithinEightBytes) {
    EXPECT_EQ(ParseNameFrame(FrameFromText("PEPE")), "PEPE");
    EXPECT_EQ(ParseNameFrame(FrameFromText("")), "");
    // Twelve letters put the terminator in the thirteenth byte, so the strict reading refuses the
    // frame. The tolerant one takes the whole name, and callers of it must expect more than seven
    // letters.
    EXPECT_FALSE(ParseNameFrame(FrameFromText("PEPITOGRILLO")));
    EXPECT_EQ(ParseNameFrame(FrameFromText("PEPITOGRILLO"), Reading::Tolerant), "PEPITOGRILLO");
}

TEST(ClientFrames, AChatTextIsCutToFitTheFrameWithItsTerminator) {
    const mensaje m = *BuildChat(0, std::string(400, 'a'));
    // The two bytes C0 and 252 of the 400 letters fill indexes 0 to 253, and the terminator
    // follows at 254.
    EXPECT_EQ(FrameText(m).size(), 254u);
    EXPECT_EQ(m.contenido[254], '\0');
}

}  // namespace
}  // namespace zanfaro::comms
