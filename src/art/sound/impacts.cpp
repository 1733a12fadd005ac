// Things that hit, break, burn and fire.
#include "art/sound/recipes.h"

namespace vandrell::art::synth {
namespace {

/// A falling thud under a burst of noise that dulls as it dies.
Samples Blast(float thudHz, float brightHz, float decay) {
    // The noise, the filter and the oscillator live outside the lambda because they carry their
    // state from sample to sample. The fixed seed gives the same sound each time.
    Noise noise(11);
    Filter dulling;
    Oscillator thud;
    return Render(decay * 5, [&](float t) {
        // The filter closes over 0.6 of the decay, so the noise turns dull before it has died
        // away.
        const float roar = dulling.Low(noise(), 120 + brightHz * Strike(t, 0.002f, decay * 0.6f));
        // Starts at 2.5 times thudHz and drops within a few hundredths of a second: 58 Hz begins
        // at 145.
        const float boom = thud.Sine(thudHz * (1 + 1.5f * std::exp(-t * 25)));
        return Drive(5 * roar + boom) * Strike(t, 0.002f, decay) *
               Hold(t, 0.001f, decay * 5, decay);
    });
}

/// A knock on something that rings at `hz`.
Samples Knock(float hz, float decay, float ring, int seed = 12) {
    Noise noise(seed);
    Filter body;
    return Render(decay * 6, [&](float t) {
        // A sharper band lets less noise through, so the root of `ring` makes up the level: about
        // 9.5 times at 90, but 1.2 at 1.5.
        return std::sqrt(ring) * body.Band(noise(), hz, ring) * Strike(t, 0.001f, decay);
    });
}

struct Debris {
    int pieces;
    double within;  ///< Seconds; most come early.
    float lowHz, highHz, decay, ring, level;
};

void Scatter(Samples& mix, const Debris& debris) {
    // The count is also the seed, so changing it deals new times and pitches to the pieces.
    Random chance(debris.pieces);
    for (int i = 0; i < debris.pieces; ++i) {
        const float late = chance.Float(0, 1);
        const float hz = chance.Float(debris.lowHz, debris.highHz);
        // Squaring brings pieces forward: a draw of 0.5 lands at a quarter of `within`, so about
        // half of them fall in that first quarter. Later pieces are also quieter, down to a tenth
        // of the level.
        Add(mix, Knock(hz, debris.decay, debris.ring, i), late * late * debris.within,
            debris.level * (1.1f - late));
    }
}

Samples TwoKnocks(float firstHz, float secondHz, double apart) {
    // Leaves room for the second knock, which lasts 0.015 * 6 = 0.09 seconds.
    Samples mix(SampleAt(apart + 0.1));
    Add(mix, Knock(firstHz, 0.012f, 6), 0);
    Add(mix, Knock(secondHz, 0.015f, 6), apart);
    return mix;
}

}  // namespace

Samples CrashBig() {
    // Longer than its longest part: the last splinter can start at 0.9 and rings for 0.03 * 6 =
    // 0.18.
    Samples mix(SampleAt(1.3));
    Add(mix, Blast(58, 4500, 0.16f), 0);
    Scatter(mix, {26, 0.5, 250, 1600, 0.05f, 14, 0.9f});
    Scatter(mix, {18, 0.9, 3000, 7000, 0.03f, 40, 0.25f});
    return mix;
}

Samples CrashSmall() {
    Samples mix(SampleAt(0.5));
    Add(mix, Blast(85, 1800, 0.06f), 0);
    Scatter(mix, {7, 0.15, 300, 1200, 0.04f, 12, 0.7f});
    return mix;
}

Samples Explosion() {
    Samples mix = Blast(38, 2800, 0.45f);
    Scatter(mix, {30, 1.5, 400, 2500, 0.02f, 3, 0.3f});
    return mix;
}

Samples Glass() {
    Samples mix(SampleAt(1.1));
    Add(mix, Knock(3800, 0.05f, 0.7f), 0, 1.5f);
    Scatter(mix, {48, 0.8, 2600, 8500, 0.04f, 90, 0.7f});
    return mix;
}

Samples Splash() {
    Noise noise(13);
    Filter spray;
    Samples mix = Render(1.5, [&](float t) {
        // The band rises and falls more slowly than the loudness, so the spray seems to open after
        // the hit.
        return spray.Band(noise(), 900 + 2600 * Strike(t, 0.1f, 0.5f), 0.6f) *
               Strike(t, 0.05f, 0.3f);
    });
    Add(mix, Blast(70, 500, 0.1f), 0, 0.5f);
    Scatter(mix, {24, 1.1, 450, 1400, 0.02f, 30, 0.35f});
    return mix;
}

Samples Burning() {
    Noise noise(14);
    Filter roar;
    // The roar is looped before the crackles go in. Their starts run up to 2.5, which is the 2.7
    // rendered less the 0.2 given to Looped.
    Samples mix = Looped(Render(2.7, [&](float) { return 2 * roar.Low(noise(), 260); }), 0.2);
    Random chance(15);
    for (int i = 0; i < 50; ++i) {
        const Samples crackle = Knock(chance.Float(1200, 4500), 0.003f, 1.5f, i);
        const double at = chance.Real(0, 2.5);
        Add(mix, crackle, at, chance.Float(0.2f, 1));
    }
    return mix;
}

Samples GunShot() {
    return Blast(110, 6000, 0.05f);
}

Samples GunLoop() {
    constexpr int kShots = 6;
    constexpr double kApart = 0.09;
    // A whole number of gaps, so the beat holds across the seam: the last shot is at 0.45 and the
    // next round begins at 0.54.
    Samples mix(SampleAt(kShots * kApart));
    const Samples shot = Blast(95, 4200, 0.03f);
    for (int i = 0; i < kShots; ++i) Add(mix, shot, i * kApart, i % 2 ? 0.8f : 1);
    return mix;
}

Samples RocketLaunch() {
    Noise noise(16);
    Filter jet;
    Samples mix = Render(1, [&](float t) {
        // The pitch peaks after the loudness does, which gives the sweep of something leaving.
        return 2 * jet.Band(noise(), 500 + 2400 * Strike(t, 0.12f, 0.4f), 1.2f) *
               Strike(t, 0.04f, 0.22f);
    });
    Add(mix, Blast(70, 1500, 0.06f), 0, 0.7f);
    return mix;
}

Samples WeaponChange() {
    return TwoKnocks(1500, 850, 0.11);
}

Samples CameraZoom() {
    return TwoKnocks(3200, 2300, 0.06);
}

Samples Click() {
    Oscillator tone;
    return Render(0.08, [&](float t) {
        // Falls from 1600 Hz to 700 with a time constant of 11 ms, so it is heard as a tick and
        // not as a note.
        return tone.Sine(700 + 900 * std::exp(-t * 90)) * Strike(t, 0.001f, 0.014f);
    });
}

}  // namespace vandrell::art::synth
