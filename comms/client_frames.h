#pragma once
// Frames a game client sends to the server: builders for the client and
// one parser for the server, which must check every field it is given.

#include <optional>
#include <string>
#include <string_view>

#include "comms/mensaje.h"
#include "comms/server_frames.h"

namespace zanfaro::comms {

// The kinds of client-to-server frames after the name.
enum class ClientFrameKind {
    Unknown,      // anything not in the catalogue, or a field out of range
    FinConexion,  // "1FINCONEXION#"
    Quien,        // "3QUIEN#"
    Cartas,       // "4CARTAS#"
    Pedir,        // "5PEDIR#"
    Bid,          // "5P=%d>%d%d#": seat, seat, bid 0..8
    TrumpChoice,  // "5GP=s#": suit 0..3
    TirarCartas,  // "6TIRARCARTAS#"
    Play,         // "6T=%d>%d%d#": seat, seat, hand slot 0..7
    QuienGana,    // "7QUIENGANA#"
    Click,        // "7CLICK#"
    Chat,         // "C%d%s": seat, text
    Remove,       // "X%d#": seat 0..4 (a client not yet seated sends -1)
    DameMsg,      // "ZDAMEMSG#"
};

// A parsed client frame. `seat` is the seat the frame names (-1 where it
// names none), `value` the bid, suit or hand slot, `text` the chat text.
struct ClientFrame {
    ClientFrameKind kind = ClientFrameKind::Unknown;
    int seat = -1;
    int value = -1;
    std::string text;
};

// Reads any client frame but the name. Fields out of range give Unknown;
// "X-1#" gives Remove with seat -1.
ClientFrame ParseClientFrame(const mensaje& m);

// The registration frame: the name alone, the text before the first NUL.
// Strict: nullopt when it is longer than 7 bytes. Tolerant: any length, for a
// reader (the server) that cuts and cleans the name itself and tells the
// client the name it ends up with.
std::optional<std::string> ParseNameFrame(const mensaje& m, Reading lectura = Reading::Strict);

// Builders. Those with fields return nullopt when a field is out of range.
mensaje BuildNameFrame(std::string_view name);  // cut to 7 bytes
mensaje BuildFinConexion();
mensaje BuildQuien();
mensaje BuildCartas();
mensaje BuildPedir();
std::optional<mensaje> BuildBid(int seat, int bid);
std::optional<mensaje> BuildTrumpChoice(int suit);
mensaje BuildTirarCartas();
std::optional<mensaje> BuildPlay(int seat, int slot);
mensaje BuildQuienGana();
mensaje BuildClick();
// The text is sent unchanged (a '#' included) and cut to fit the frame.
std::optional<mensaje> BuildChat(int seat, std::string_view text);
// Seat -1 is allowed: it is what a client sends when it quits unseated.
std::optional<mensaje> BuildRemove(int seat);
mensaje BuildDameMsg();

}  // namespace zanfaro::comms
