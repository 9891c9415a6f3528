#pragma once
// Fixed positions of the server frames, shared by their builders and parsers.

namespace zanfaro::comms::layout {

inline constexpr int kRosterBlock = 10;
inline constexpr int kRosterNameBytes = 8;
inline constexpr int kRosterEnd = 51;
inline constexpr int kRosterGameFlag = 52;
inline constexpr int kFormatStart = 53;
inline constexpr int kMaxPairs = 5;
inline constexpr int kPairsStart = 5;

}  // namespace zanfaro::comms::layout
