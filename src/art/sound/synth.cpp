/*
 * Mixes parts into a buffer that wraps round, folds a tail into a head to close a loop, and makes
 * a bell from one sine bending the phase of another.
 */
#include "art/sound/synth.h"

namespace vandrell::art::synth {

void Add(Samples& mix, const Samples& part, double at, float level) {
    std::size_t to = SampleAt(at) % mix.size();
    for (const float sample : part) {
        mix[to] += sample * level;
        if (++to == mix.size()) to = 0;
    }
}

Samples Looped(Samples samples, double overlap) {
    const int blended = SampleAt(overlap);
    const std::size_t length = samples.size() - blended;
    for (int i = 0; i < blended; ++i) {
        // At i = 0 this is samples[length] alone, the very sample that followed the last one kept,
        // so the wave runs on across the seam.
        samples[i] = std::lerp(samples[length + i], samples[i], static_cast<float>(i) / blended);
    }
    samples.resize(length);
    return samples;
}

Samples Bell(float hz, float decay) {
    Oscillator carrier, modulator;
    return Render(decay * 5, [&](float t) {
        const float shimmer = modulator.Sine(hz * 3.5f) * Strike(t, 0.001f, decay / 3);
        return std::sin(kTau * carrier.Phase(hz) + shimmer) * Strike(t, 0.002f, decay) *
               Hold(t, 0.001f, decay * 5, decay);
    });
}

}  // namespace vandrell::art::synth
