#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/base/random.h"

// The small synthesiser that all the sounds are made with. Times are seconds, pitches are hertz.
namespace vandrell::art::synth {

using Samples = std::vector<float>;

inline constexpr float kTau = 6.2831853f;
inline constexpr float kRate = kSampleRate;

inline int SampleAt(double seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

/// Calls `voice(t)` once for each sample.
template <class Voice>
Samples Render(double seconds, Voice voice) {
    Samples samples(SampleAt(seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = voice(i / kRate);
    return samples;
}

/// Each call gives the next sample, so the pitch may glide.
class Oscillator {
public:
    /// The position in the cycle, 0 to 1.
    float Phase(float hz) {
        phase_ += hz / kRate;
        return phase_ -= static_cast<float>(phase_ >= 1);
    }
    float Sine(float hz) { return std::sin(kTau * Phase(hz)); }
    /// With its jump rounded off, so that high notes do not alias.
    float Saw(float hz) {
        const float phase = Phase(hz), step = hz / kRate;
        const float after = std::max(1 - phase / step, 0.f);
        const float before = std::max(1 - (1 - phase) / step, 0.f);
        return 2 * phase - 1 + after * after - before * before;
    }

private:
    float phase_ = 0;
};

class Noise {
public:
    explicit Noise(int seed) : chance_(seed) {}
    float operator()() { return chance_.Float(-1, 1); }

private:
    Random chance_;
};

/// A two-pole filter whose cutoff may sweep. Use one of its outputs, once a sample.
class Filter {
public:
    float Low(float in, float hz, float resonance = 0.7f) {
        Band(in, hz, resonance);
        return low_;
    }
    float High(float in, float hz) { return in - Band(in, hz, 0.7f) - low_; }
    /// Unit gain at `hz`; `resonance` narrows it.
    float Band(float in, float hz, float resonance) {
        const float g = kTau / 2 * hz / kRate;
        const float band = (first_ + g * (in - second_)) / (1 + g * (g + 1 / resonance));
        low_ = second_ + g * band;
        // The tiny offset keeps a silent filter out of the slow denormal range.
        first_ = 2 * band - first_ + 1e-18f;
        second_ = 2 * low_ - second_;
        return band / resonance;
    }

private:
    float first_ = 0, second_ = 0, low_ = 0;
};

/// Rises over `attack`, then falls to a third every `decay`.
inline float Strike(float t, float attack, float decay) {
    return t < attack ? t / attack : std::exp(-std::min((t - attack) / decay, 30.f));
}
/// Rises over `attack`, holds, and falls to nothing over the last `release` of `length`.
inline float Hold(float t, float attack, float length, float release) {
    return std::max(std::min({t / attack, 1.f, (length - t) / release}), 0.f);
}
/// Soft clipping.
inline float Drive(float x) {
    return x / std::sqrt(1 + x * x);
}
/// The pitch of a piano key; 69 is the A at 440.
inline float Pitch(int key) {
    return 440 * std::exp2((key - 69) / 12.f);
}

/// Adds `part` to `mix` from `at` on. What runs past the end comes in at the beginning, which is
/// what a loop wants.
void Add(Samples& mix, const Samples& part, double at, float level = 1);
/// Shortens it by `overlap`, blending the end into the beginning so that it loops without a seam.
Samples Looped(Samples samples, double overlap);
/// A struck bar of metal.
Samples Bell(float hz, float decay);

}  // namespace vandrell::art::synth
