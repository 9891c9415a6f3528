#pragma once
// The (seat, digit) pairs of the bid and play frames, read leniently: a pair
// whose seat is no seat or whose digit is out of range is skipped.

#include <vector>

#include "comms/mensaje.h"

namespace zanfaro {

/// One pair as read: its place in the frame's list (0 for position 5), the
/// seat and the digit (a bid or a hand slot).
struct Pareja {
    int lugar;
    int asiento;
    int valor;
};

/// Pairs from position 5 up to '#' or position 14 (five at most) whose seat is
/// 0..4 and whose digit is 0..maximo.
std::vector<Pareja> LeerParejas(const mensaje& m, int maximo);

/// The seat digit at position 3 of a bid or play frame; -1 for 'X' or any
/// other byte.
int SiguienteAsiento(const mensaje& m);

}  // namespace zanfaro
