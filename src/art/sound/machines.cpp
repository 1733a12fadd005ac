// Engines, the siren and the rush of air.
#include <array>

#include "art/sound/recipes.h"

namespace vandrell::art::synth {
namespace {

// Loops are rendered this much too long and folded over. Their pitches are multiples of 1/2 Hz, so
// that the two ends are in phase.
constexpr double kLoop = 2, kFold = 0.2;

/// Cylinders that fire a little unevenly into a ringing exhaust.
class Engine {
public:
    Engine(float exhaustHz, float rasp) : exhaustHz_(exhaustHz), rasp_(rasp) {}

    // The crank turns once for four firings. Its phase, stretched to 0 to 4, names the cylinder in
    // its whole part and tells in its fraction how far that stroke has gone towards the next. At
    // phase 0.4 the turn is 1.6: cylinder 1, level 0.72, six tenths through. Crank and filters
    // carry on from call to call, so call it once a sample and in order.
    float operator()(float firingHz) {
        constexpr std::array kCylinders{1.f, 0.72f, 0.93f, 0.6f, 1.f};
        const float turn = crank_.Phase(firingHz / 4) * 4;
        const int cylinder = static_cast<int>(turn);
        const float pulse = Strike(turn - cylinder, 0.06f, 0.22f) * kCylinders[cylinder];
        // The pulses average about 0.2, as Strike comes to 0.247 over a stroke and the four levels
        // to 0.81. Taking that out keeps a steady offset from leaning on one side of Drive. The
        // noise is scaled by the pulse, so it rasps as the gas bursts out.
        const float gas = (pulse - 0.2f) + noise_() * pulse * rasp_;
        return Drive(2.5f * body_.Low(gas, exhaustHz_, 1.6f) +
                     1.5f * pipe_.Band(gas, exhaustHz_ * 2.7f, 3));
    }

private:
    float exhaustHz_, rasp_;
    Oscillator crank_;
    Noise noise_{1};
    Filter body_, pipe_;
};

// `firingHz` has to be even: the crank turns at a quarter of it and needs whole turns in the two
// seconds left after the fold. 58 gives 14.5 turns a second, hence 29.
Samples EngineLoop(Engine engine, float firingHz, float rushHz, float rush) {
    Noise noise(2);
    Filter air;
    return Looped(
        Render(kLoop + kFold,
               [&](float) { return engine(firingHz) + rush * air.Band(noise(), rushHz, 0.6f); }),
        kFold);
}

Samples Rev(float fromHz, float toHz) {
    constexpr float kLength = 1.2f;
    Engine engine(300, 0.7f);
    return Render(kLength, [&](float t) {
        return engine(std::lerp(toHz, fromHz, std::exp(-t * 3))) * Hold(t, 0.05f, kLength, 0.4f);
    });
}

Samples AirSweep(float length, float fromHz, float toHz) {
    Noise noise(3);
    Filter band;
    Oscillator whine;
    return Render(length, [&](float t) {
        // Equal times give equal ratios, as the ear hears pitch: 300 to 2600 passes 883 half way,
        // not 1450.
        const float hz = fromHz * std::pow(toHz / fromHz, t / length);
        return (band.Band(noise(), hz, 2) + 0.04f * whine.Sine(hz / 2)) *
               Hold(t, length * 0.3f, length, length * 0.6f);
    });
}

}  // namespace

Samples CarEngine() {
    return EngineLoop({340, 0.45f}, 88, 900, 0.25f);
}

Samples BikeEngine() {
    return EngineLoop({620, 0.6f}, 124, 1400, 0.25f);
}

Samples BoatEngine() {
    return EngineLoop({230, 0.7f}, 58, 1800, 0.45f);
}

Samples BoatEngineChasing() {
    return EngineLoop({300, 0.7f}, 84, 2400, 0.6f);
}

Samples RevUp() {
    return Rev(58, 110);
}

Samples RevDown() {
    return Rev(100, 48);
}

Samples EngineStart() {
    constexpr float kCatches = 0.55f, kLength = 1.8f;
    Engine engine(560, 0.6f);
    Oscillator starter, compression;
    return Render(kLength, [&](float t) {
        // Zero until the engine catches, which keeps its Hold shut though the crank already turns.
        // The starter then fades from 0.55 s to 0.65 s, under the engine's rise.
        const float running = std::max(t - kCatches, 0.f);
        const float cranking = 0.2f * starter.Saw(190 + 50 * compression.Sine(11)) *
                               Hold(t, 0.02f, kCatches + 0.1f, 0.1f);
        // Strike is a curve of pitch here: a flare from 40 to 150 in a quarter of a second, then
        // back to about 46.
        const float revs = 40 + 110 * Strike(running, 0.25f, 0.35f);
        return cranking + engine(revs) * Hold(running, 0.05f, kLength - kCatches, 0.3f);
    });
}

Samples Rotor() {
    Noise noise(4);
    Oscillator blade, thump, turbine;
    Filter slap, wash;
    return Looped(
        Render(kLoop + kFold,
               [&](float) {
                   // The phase stands in for time, so attack and decay are fractions of a beat.
                   // The thump's 78 Hz is six times 13 and meets each beat at the same point of
                   // its wave.
                   const float beat = Strike(blade.Phase(13), 0.05f, 0.2f);
                   return beat * (3 * slap.Low(noise(), 650, 1.2f) + 0.6f * thump.Sine(78)) +
                          0.25f * wash.Band(noise(), 1200, 0.7f) + 0.012f * turbine.Sine(2600);
               }),
        kFold);
}

Samples Siren() {
    Oscillator tone, pace;
    Filter glide, horn;
    return Looped(Render(kLoop + kFold,
                         [&](float) {
                             // The filter turns the jump between the notes into a short slide.
                             // Half a second of each makes a mean of 647.5 Hz, or 1295 whole
                             // cycles in the two seconds of the loop.
                             const float hz = glide.Low(pace.Phase(1) < 0.5f ? 740 : 555, 30);
                             return horn.Band(Drive(3 * tone.Sine(hz) + 0.5f), 1100, 0.8f);
                         }),
                  kFold);
}

Samples Boost() {
    Noise noise(5);
    Filter flame;
    Oscillator pop;
    return Render(0.5, [&](float t) {
        return 2.5f * flame.Low(noise(), 300 + 2200 * Strike(t, 0.04f, 0.1f), 1.3f) *
                   Strike(t, 0.015f, 0.11f) +
               0.6f * pop.Sine(55 + 90 * std::exp(-t * 30)) * Strike(t, 0.003f, 0.06f);
    });
}

Samples Skid() {
    constexpr float kLength = 0.32f;
    Noise noise(6);
    Filter wobble, hiss;
    Oscillator squeal, overtone;
    return Render(kLength, [&](float t) {
        const float hz = 1150 - 500 * t + 1500 * wobble.Low(noise(), 70);
        return (squeal.Sine(hz) + 0.4f * overtone.Sine(hz * 2.02f) +
                2 * hiss.Band(noise(), 1900, 2)) *
               Hold(t, 0.03f, kLength, 0.22f);
    });
}

Samples Spray() {
    return AirSweep(0.4f, 3200, 1400);
}

Samples Whoosh() {
    return AirSweep(1.3f, 300, 2600);
}

Samples SlowDown() {
    return AirSweep(0.9f, 1800, 220);
}

Samples Ambience() {
    Noise noise(7);
    Filter traffic, wind;
    Oscillator gust;
    // Four seconds instead of kLoop, since the gust needs that long for one swing at 0.25 Hz. A
    // shorter loop would cut it in the middle.
    return Looped(Render(4 + kFold,
                         [&](float) {
                             return 2 * traffic.Low(noise(), 140) +
                                    0.25f * wind.Band(noise(), 520 + 180 * gust.Sine(0.25f), 1.5f);
                         }),
                  kFold);
}

}  // namespace vandrell::art::synth
