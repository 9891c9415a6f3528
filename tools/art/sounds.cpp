/*
 * Computes each sound sample by sample as a sum of decaying sines and filtered noise. Every
 * generator fills a buffer of doubles at kSampleRate and passes it to a common last step, which
 * fades the ends and sets the loudness. The levels inside a generator therefore matter only
 * relative to each other. Noise seeds are constants and each call creates its own generators and
 * filters, so a sound comes out the same on every call.
 */
#include "tools/art/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/art/wavfile.h"

namespace zanfaro::art {
namespace {

constexpr double kTwoPi = 2 * M_PI;
constexpr double kFadeIn = 0.003, kFadeOut = 0.020;

int samplesFor(double seconds) {
    return int(seconds * kSampleRate);
}
double timeOf(int i) {
    return double(i) / kSampleRate;
}

// The same noise on every machine: a 32-bit linear congruential generator.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits run from 0 to 16777215; divided by 8388608, less 1, they give -1 up to
        // just under 1.
        return double(state_ >> 8) / double(1u << 23) - 1.0;
    }

  private:
    uint32_t state_;
};

// Raised-cosine ramps at both ends so that no sound starts or stops with a jump, then
// scales the loudest sample to `peak`.
std::vector<float> finish(std::vector<double> s, double peak) {
    const int n = int(s.size());
    const int in = samplesFor(kFadeIn), out = samplesFor(kFadeOut);
    for (int i = 0; i < n; ++i) {
        double g = 1;
        // The gain is exactly 0 at the first sample, and by the next line at the last one too.
        if (i < in) g *= 0.5 - 0.5 * std::cos(M_PI * i / in);
        if (i >= n - out) g *= 0.5 - 0.5 * std::cos(M_PI * (n - 1 - i) / out);
        s[size_t(i)] *= g;
    }
    // The tiny start value avoids a division by zero for silence. Measuring after the fades makes
    // the peak hold for the finished sound.
    double loudest = 1e-9;
    for (double v : s) loudest = std::max(loudest, std::abs(v));
    std::vector<float> result(s.size());
    for (size_t i = 0; i < s.size(); ++i) result[i] = float(s[i] * peak / loudest);
    return result;
}

// A one-pole low-pass filter, cutoff in Hz.
class LowPass {
  public:
    explicit LowPass(double cutoff) : a_(1 - std::exp(-kTwoPi * cutoff / kSampleRate)) {}
    // Moves the output a fixed fraction of the way towards the input. The state carries over
    // between calls, so each signal needs its own filter, fed in sample order.
    double operator()(double x) { return y_ += a_ * (x - y_); }

  private:
    double a_;
    double y_ = 0;
};

// A struck tone: partials with their own decay times.
double bell(double t, double f, const double (&ratios)[4], const double (&levels)[4],
            double decay) {
    // Here decay is a rate per second, not a time. Partial k fades 1 + k times as fast, so a decay
    // of 7 gives 7, 14, 21 and 28 and the high partials die first.
    double v = 0;
    for (int k = 0; k < 4; ++k)
        v += levels[k] * std::sin(kTwoPi * f * ratios[k] * t) * std::exp(-t * decay * (1 + k));
    return v;
}

}  // namespace

std::vector<float> soundCardThrown() {
    const int n = samplesFor(0.16);
    std::vector<double> s(static_cast<size_t>(n));
    Noise noise(7);
    LowPass body(2400), low(500);
    for (int i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.028);
        const double x = noise.next();
        // Subtracting part of the lower band thins out the bass of the noise; the 170 Hz sine
        // added below supplies a separate thump.
        const double slap = body(x) - 0.6 * low(x);
        s[size_t(i)] = env * slap + 0.35 * std::sin(kTwoPi * 170 * t) * std::exp(-t / 0.03);
    }
    return finish(s, 0.8);
}

std::vector<float> soundNoTricks() {
    const int n = samplesFor(0.5);
    std::vector<double> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const bool second = t >= 0.22;
        const double f = second ? 262 : 392;
        // Time restarts with the second note, so its phase and its attack both begin at zero.
        const double local = second ? t - 0.22 : t;
        const double env = std::min(1.0, local / 0.01) * std::exp(-local / (second ? 0.12 : 0.09));
        const double ph = kTwoPi * f * local;
        s[size_t(i)] = env * (std::sin(ph) + 0.3 * std::sin(3 * ph) + 0.12 * std::sin(5 * ph));
    }
    return finish(s, 0.7);
}

std::vector<float> soundCoin() {
    const int n = samplesFor(0.7);
    std::vector<double> s(static_cast<size_t>(n));
    const double ratios[4] = {1.0, 1.47, 2.09, 2.76};
    const double levels[4] = {1.0, 0.6, 0.4, 0.25};
    for (int i = 0; i < n; ++i) {
        const double t = timeOf(i);
        double v = bell(t, 1900, ratios, levels, 7);
        // The second strike is added to the first, which is still ringing, at 0.8 of its level.
        if (t >= 0.075) v += 0.8 * bell(t - 0.075, 2530, ratios, levels, 6);
        s[size_t(i)] = v;
    }
    return finish(s, 0.75);
}

std::vector<float> soundArpeggio() {
    const int n = samplesFor(0.8);
    std::vector<double> s(static_cast<size_t>(n));
    const double notes[4] = {523.25, 659.26, 783.99, 1046.5};
    for (int i = 0; i < n; ++i) {
        const double t = timeOf(i);
        double v = 0;
        for (int k = 0; k < 4; ++k) {
            const double start = 0.1 * k;
            if (t < start) continue;
            const double u = t - start;
            // Notes start 0.1 s apart and overlap. The last one decays more slowly, 0.22 s against
            // 0.14 s, so the chord ends on it.
            const double env = std::min(1.0, u / 0.004) * std::exp(-u / (k == 3 ? 0.22 : 0.14));
            const double ph = kTwoPi * notes[k] * u;
            v += env * (std::sin(ph) + 0.35 * std::sin(2 * ph) + 0.12 * std::sin(3 * ph));
        }
        s[size_t(i)] = v;
    }
    return finish(s, 0.7);
}

std::vector<float> soundTick() {
    const int n = samplesFor(0.07);
    std::vector<double> s(static_cast<size_t>(n));
    Noise noise(3);
    LowPass lp(5000);
    for (int i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // Three layers with separate decay times: the noise click goes first (4 ms), then the 1750
        // Hz tone (8 ms), then the 900 Hz one (12 ms).
        s[size_t(i)] = std::sin(kTwoPi * 1750 * t) * std::exp(-t / 0.008) +
                       0.5 * std::sin(kTwoPi * 900 * t) * std::exp(-t / 0.012) +
                       0.3 * lp(noise.next()) * std::exp(-t / 0.004);
    }
    return finish(s, 0.7);
}

std::vector<float> soundBang() {
    const int n = samplesFor(0.85);
    std::vector<double> s(static_cast<size_t>(n));
    Noise noise(11);
    LowPass lp(320), lp2(320);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const double f = 40 + 90 * std::exp(-t / 0.08);
        // The pitch changes all the time, falling from 130 Hz towards 40 Hz, so the phase is
        // summed step by step. Multiplying the current f by t would bend the sweep.
        phase += kTwoPi * f / kSampleRate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.18);
        // Two filters in series cut the high noise more steeply than one, and each keeps its own
        // state.
        s[size_t(i)] = env * (0.9 * std::sin(phase) + 1.6 * lp2(lp(noise.next())));
    }
    return finish(s, 0.9);
}

std::vector<float> soundLaser() {
    const int n = samplesFor(0.5);
    std::vector<double> s(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // Falls from 2580 Hz at the start to about 474 Hz at 0.5 s, with a wobble of 40 Hz either
        // way, 30 times a second.
        const double f = 2400 * std::exp(-t * 4.2) + 180 + 40 * std::sin(kTwoPi * 30 * t);
        phase += kTwoPi * f / kSampleRate;
        const double env = std::exp(-t / 0.3);
        s[size_t(i)] =
            env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase));
    }
    return finish(s, 0.6);
}

}  // namespace zanfaro::art
