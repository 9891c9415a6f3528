#pragma once
// The mutations of the robustness tests, drawn from the seeded generator: every
// run walks the same inputs, so a failure found once is found again.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/seeded_random.h"

namespace zanfaro::robustez {

using support::SeededRandom;

// Bytes that often matter to the parsers of this system: digits at and past
// the ranges, the frame and line separators, NUL, high bytes.
inline char InterestingByte(SeededRandom& a) {
    static const char kBytes[] = {'0',    '1', '4', '5', '7',  '8',  '9',  '/',    ':',
                                  '#',    '&', '@', '-', 'X',  '=',  '>',  'N',    'I',
                                  'S',    'T', 'O', ' ', '\r', '\n', '\0', '\x7f', '\x80',
                                  '\xff', 'G', 'R', 'P', 'F',  '%',  '!'};
    return kBytes[a.Below(sizeof kBytes)];
}

// One mutation of a buffer of fixed size (a frame): the size never changes,
// so a truncation becomes NUL or junk filler.
inline void MutateFixed(SeededRandom& a, char* bytes, std::size_t n) {
    const std::size_t k = a.Below(n);
    switch (a.Below(8)) {
        case 0:  // flip bits
            bytes[k] = static_cast<char>(bytes[k] ^ static_cast<char>(1u << a.Below(8)));
            break;
        case 1:  // a byte the parsers look for
            bytes[k] = InterestingByte(a);
            break;
        case 2:  // truncate: the rest zero
            for (std::size_t i = k; i < n; ++i) bytes[i] = '\0';
            break;
        case 3:  // drop every NUL from k on: no terminator anywhere after it
            for (std::size_t i = k; i < n; ++i)
                if (bytes[i] == '\0') bytes[i] = static_cast<char>('A' + a.Below(26));
            break;
        case 4:  // a run of digits: huge numbers
            for (std::size_t i = k; i < n && i < k + 1 + a.Below(40); ++i)
                bytes[i] = static_cast<char>('0' + a.Below(10));
            break;
        case 5:  // random byte
            bytes[k] = static_cast<char>(a());
            break;
        case 6:  // an out-of-range digit
            bytes[k] = static_cast<char>('5' + a.Below(5));
            break;
        default:  // swap two bytes
            std::swap(bytes[k], bytes[a.Below(n)]);
            break;
    }
}

// One mutation of a text of any length: it may also grow or shrink.
inline void MutateText(SeededRandom& a, std::string& t) {
    if (t.empty() || a.OneIn(6)) {
        t.insert(a.Below(t.size() + 1), std::string(1 + a.Below(600), InterestingByte(a)));
        return;
    }
    switch (a.Below(4)) {
        case 0:
            t.resize(a.Below(t.size()));
            return;
        case 1:
            t.erase(a.Below(t.size()), 1 + a.Below(8));
            return;
        case 2:
            t.insert(a.Below(t.size() + 1), 1, InterestingByte(a));
            return;
        default:
            MutateFixed(a, t.data(), t.size());
            return;
    }
}

// The sizes of the pieces a stream of n bytes arrives in: one byte, a few,
// or many at once.
inline std::vector<std::size_t> Pieces(SeededRandom& a, std::size_t n) {
    std::vector<std::size_t> t;
    while (n > 0) {
        std::size_t k = a.OneIn(4) ? 1 : a.OneIn(2) ? 1 + a.Below(16) : 1 + a.Below(700);
        if (k > n) k = n;
        t.push_back(k);
        n -= k;
    }
    return t;
}

}  // namespace zanfaro::robustez
