#pragma once
// Helpers of the table aids (keyboard play, the turn cue, the last trick, game events in the
// chat box) that need no window: the texts and colours they use.

#include <QColor>
#include <string>

namespace zanfaro::ayudas {

/// The colour of a seat's lettering on the light seat boxes and the white chat box: the seat's
/// colour, darkened where it would read below a contrast of 4.5:1 there.
QColor ColorTextoAsiento(int asiento);

/// The contrast ratio of two colours (1 to 21), as the readability guidelines measure it.
double Contraste(QColor a, QColor b);

/// The chat lines of the game events.
std::string LineaPuja(const char* nombre, int puja);
std::string LineaBaza(const char* nombre);
std::string LineaPuntos(const char* nombre, int incremento, int total);

/// Why a bid was refused: the last bidder would make the sum equal to the tricks, or the
/// answer is above the highest bid allowed.
std::string TextoSumaProhibida(int bazas);
std::string TextoFueraDeRango(int maximo);

/// The status line of the own turn.
inline constexpr const char* kTeTocaPedir = "TE TOCA PEDIR";
inline constexpr const char* kTeTocaJugar = "TE TOCA JUGAR";

}  // namespace zanfaro::ayudas
