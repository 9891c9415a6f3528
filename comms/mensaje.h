#pragma once
// The frame record of the game protocol: 255 bytes of text on the wire.

#include <cstdint>

// One frame. Only `contenido` travels; `tipo` is never set or sent and
// `longitud` is how many bytes the last receive brought.
#pragma pack(push, 1)
struct mensaje {
    char tipo;
    std::int32_t longitud;
    char contenido[255];
};
#pragma pack(pop)

static_assert(sizeof(mensaje) == 1 + 4 + 255, "mensaje must stay packed");

namespace zanfaro::comms {

// Bytes of every frame on the wire.
inline constexpr int kFrameSize = 255;
// Seats at a table.
inline constexpr int kSeats = 5;
// Longest player name a frame carries.
inline constexpr int kMaxNameLength = 7;
// Longest game format (deal 0's filler included) before its 'X'.
inline constexpr int kMaxFormatLength = 28;

}  // namespace zanfaro::comms
