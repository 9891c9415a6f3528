#pragma once
// The game's sounds, synthesised from fixed formulas and a fixed noise generator.

#include <vector>

namespace zanfaro::art {

std::vector<float> soundCardThrown();  // ctira: a card slapped on the felt
std::vector<float> soundNoTricks();    // nobaz: a bid of nothing, two falling notes
std::vector<float> soundCoin();        // moneda: a coin ringing twice
std::vector<float> soundArpeggio();    // arpegio: a rising arpeggio for a won trick
std::vector<float> soundTick();        // tocks: one wooden tick
std::vector<float> soundBang();        // bomba: a dull bang
std::vector<float> soundLaser();       // laser: a falling laser sweep

}  // namespace zanfaro::art
