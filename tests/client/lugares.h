// The places of the table a player clicks, taken from the table's layout (client pixels), so
// that a test clicks where the window draws and never keeps numbers of its own.
#pragma once

#include <utility>

#include "client/disposicion.h"

namespace prueba {

// The centre of a place of the layout.
constexpr std::pair<int, int> Centro(const zanfaro::Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// The centre of hand slot k (1..8).
constexpr std::pair<int, int> CentroHueco(int k) {
    return Centro(zanfaro::RectHueco(k - 1));
}

// The centre of the button that starts the game and continues after a trick.
constexpr std::pair<int, int> CentroBoton() {
    return Centro(zanfaro::kBoton);
}

}  // namespace prueba
