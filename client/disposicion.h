#pragma once
// The layout and the colours of the table: every place the window draws at,
// and the colours it draws in, kept as data.

#include <QColor>

namespace zanfaro {

/// A rectangle: top-left corner and size in client pixels.
struct Rect {
    int x, y, w, h;
};

/// The felt (also the dark green of status lines) and a seat's box.
inline const QColor kFieltro(0, 128, 0);
inline const QColor kCaja(190, 255, 190);
/// The other colours of lettering and status lines.
inline const QColor kNegro(0, 0, 0);
inline const QColor kBlanco(255, 255, 255);
inline const QColor kRojoOscuro(128, 0, 0);
inline const QColor kAzulOscuro(0, 0, 128);
/// The marks on the own hand: playable cards, and the card the keys have chosen.
inline const QColor kMarcaJugable(255, 200, 0);
inline const QColor kMarcaResalte(0, 0, 160);
inline constexpr int kGrosorJugable = 2, kGrosorResalte = 4;

/// Seat boxes 0..4 (0 is the tall one at the bottom).
inline constexpr Rect kCajaAsiento[5] = {{283, 362, 70, 108},
                                         {418, 297, 120, 51},
                                         {464, 12, 120, 51},
                                         {48, 12, 120, 51},
                                         {100, 297, 120, 51}};

/// Table card place of each seat, 135 x 211.
inline constexpr Rect kCartaMesa[5] = {{253, 142, 135, 211},
                                       {413, 83, 135, 211},
                                       {322, 10, 135, 211},
                                       {180, 10, 135, 211},
                                       {95, 83, 135, 211}};

/// The cue "click to go on", left of the trick under the trump card, and its band's colour.
inline constexpr Rect kAvisoSeguir = {4, 266, 88, 58};
inline const QColor kFondoAvisoSeguir(0, 60, 0);

/// Hand slot k (1..8) at kHuecoX[(k-1)%4], kHuecoY[(k-1)/4], 55 x 54.
inline constexpr int kHuecoX[4] = {372, 430, 488, 546};
inline constexpr int kHuecoY[2] = {363, 417};
inline constexpr int kHuecoW = 55, kHuecoH = 54;

/// The rectangle of hand slot h (0..7).
constexpr Rect RectHueco(int h) {
    return {kHuecoX[h % 4], kHuecoY[h / 4], kHuecoW, kHuecoH};
}

/// A point in client pixels.
struct Punto {
    int x, y;
};

/// Lettering lines of seats 1..4 (name, bid, tricks): x and the three y.
inline constexpr int kLetrasX[5] = {287, 423, 471, 54, 105};
inline constexpr int kLetrasY[5][3] = {
    {0, 0, 0}, {303, 319, 334}, {18, 33, 48}, {18, 33, 48}, {303, 319, 334}};

/// The trump card's small picture in the balloon, by seat.
inline constexpr int kGlobo[5][2] = {{303, 372}, {463, 298}, {509, 13}, {93, 13}, {145, 298}};

/// Where a seat's new bid is written, by seat.
inline constexpr Punto kPuntoPuja[5] = {{303, 390}, {458, 307}, {504, 22}, {88, 22}, {140, 307}};

/// The outline around the trick winner's place, by seat.
inline constexpr Rect kMarcoGanador[5] = {{283, 362, 70, 108},
                                          {415, 293, 128, 57},
                                          {461, 8, 128, 57},
                                          {45, 8, 128, 57},
                                          {97, 293, 128, 57}};

/// The chat box, the bid total, the clock, the badge and the trump card.
inline constexpr Rect kChat = {13, 362, 267, 109};
inline constexpr int kTotalX = 14, kTotalY = 330;
inline constexpr Rect kReloj = {13, 250, 70, 81};
inline constexpr Rect kCopiaReloj = {13, 250, 80, 81};
inline constexpr Rect kInsignia = {0, 70, 93, 63};
inline constexpr Rect kPinta = {16, 155, 62, 81};
inline constexpr Rect kBoton = {425, 388, 130, 56};

}  // namespace zanfaro
