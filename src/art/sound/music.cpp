// The two tunes, and the jingles.
#include <array>
#include <map>
#include <string_view>

#include "art/sound/recipes.h"

namespace vandrell::art::synth {
namespace {

using Instrument = Samples (*)(float hz, float length);

Samples Bass(float hz, float length) {
    Oscillator saw, sub;
    Filter pluck;
    return Render(length, [&](float t) {
        const float growl = pluck.Low(saw.Saw(hz), 200 + 1300 * Strike(t, 0.003f, 0.07f), 1.5f);
        return (growl + 0.6f * sub.Sine(hz)) * Hold(t, 0.003f, length, 0.02f);
    });
}

// Two saws 0.8% apart beat slowly against each other, 3.5 times a second at 440 Hz, which thickens
// the tone. The extra 0.08 s lets the release run past the nominal length, so that short notes
// still speak.
Samples Brass(float hz, float length) {
    Oscillator one, two;
    Filter bite;
    return Render(length + 0.08, [&](float t) {
        const float pair = one.Saw(hz * 1.004f) + two.Saw(hz * 0.996f);
        return 0.5f * bite.Low(pair, 1300 + 2600 * Strike(t, 0.02f, 0.18f), 1.1f) *
               Hold(t, 0.01f, length + 0.08f, 0.1f);
    });
}

// One phase feeds both sines, so the modulator stays in step with the carrier at any pitch. Its
// depth shrinks with `ring`: a note begins bright and mellows towards a plain sine as it fades.
Samples Keys(float hz, float length) {
    Oscillator tine;
    return Render(length + 0.1, [&](float t) {
        const float angle = kTau * tine.Phase(hz), ring = Strike(t, 0.004f, 0.5f);
        return std::sin(angle + 1.4f * ring * std::sin(angle)) * ring *
               Hold(t, 0.001f, length + 0.1f, 0.1f);
    });
}

Samples Kick() {
    Oscillator skin;
    return Render(0.3, [&](float t) {
        return Drive(2 * skin.Sine(48 + 120 * std::exp(-t * 40)) * Strike(t, 0.001f, 0.06f));
    });
}

Samples Snare() {
    Noise noise(21);
    Filter wires;
    Oscillator skin;
    return Render(0.3, [&](float t) {
        return 1.3f * wires.Band(noise(), 3000, 0.5f) * Strike(t, 0.001f, 0.055f) +
               0.5f * skin.Sine(190) * Strike(t, 0.001f, 0.035f);
    });
}

Samples HiHat() {
    Noise noise(22);
    Filter metal;
    return Render(0.1,
                  [&](float t) { return metal.High(noise(), 8000) * Strike(t, 0.001f, 0.016f); });
}

/// A loop of eight bars of sixteen steps. In a pattern "x" strikes, "o" strikes an octave up, "-"
/// holds and "." rests.
class Score {
public:
    static constexpr int kBars = 8, kSteps = 16;
    // The step counts from the top of the tune, 0 to 127, not from the bar.
    struct Note {
        int step, key, steps;
    };

    // A beat is four steps, so a step lasts 60 / 4 = 15 over the tempo: 0.104 s at 144, and 13.3 s
    // for the eight bars. `mix_` is sized from `step_`, which must therefore stay declared before
    // it.
    explicit Score(double beatsPerMinute)
        : step_(15 / beatsPerMinute), mix_(SampleAt(step_ * kBars * kSteps)) {}

    // The pattern repeats through the tune, so it must not be empty, and its length should divide
    // 128 to come out even. 32 characters make a figure of two bars. Here "o" and "-" count as
    // rests.
    void Drum(const Samples& drum, std::string_view pattern, float level) {
        for (int step = 0; step < kBars * kSteps; ++step) {
            if (pattern[step % pattern.size()] == 'x') Add(mix_, drum, step * step_, level);
        }
    }
    /// Plays a pattern in one bar.
    void Riff(Instrument instrument, int bar, int key, std::string_view pattern, float level) {
        // Unlike Drum, this looks up each of the 16 steps without wrapping, so the pattern must be
        // a full bar long.
        for (int step = 0; step < kSteps; ++step) {
            if (pattern[step] != 'x' && pattern[step] != 'o') continue;
            // "x--." is one note of three steps. A hold stops at the bar line; a note that crosses
            // it has to come from Melody.
            int steps = 1;
            while (step + steps < kSteps && pattern[step + steps] == '-') ++steps;
            Play(instrument, {bar * kSteps + step, key + (pattern[step] == 'o' ? 12 : 0), steps},
                 level);
        }
    }
    /// Plays a line, each note with an echo three steps later.
    void Melody(Instrument instrument, const std::vector<Note>& notes, float level) {
        for (const Note& note : notes) {
            Play(instrument, note, level);
            // An echo may pass the end. That of the chase tune's last note begins at step 125 and
            // sounds for over five steps, so Add brings its tail in at the top of the loop.
            Play(instrument, {note.step + 3, note.key, note.steps}, level * 0.25f);
        }
    }
    // Call it last. It gives the mix away, and Add needs a mix with a length to wrap in.
    Samples Take() { return std::move(mix_); }

private:
    void Play(Instrument instrument, const Note& note, float level) {
        // Each pitch and length is rendered once for an instrument and mixed in wherever it
        // recurs. The map makes an empty entry on first use, which is the sign to render. The
        // level is no part of the key, as it is applied in the mixing.
        Samples& sound = played_[instrument][{note.key, note.steps}];
        if (sound.empty())
            sound = instrument(Pitch(note.key), static_cast<float>(note.steps * step_ * 0.9));
        // The time comes from the step number, not from a running sum, so rounding does not build
        // up over the tune.
        Add(mix_, sound, note.step * step_, level);
    }

    double step_;
    Samples mix_;
    std::map<Instrument, std::map<std::pair<int, int>, Samples>> played_;
};

struct Chord {
    int bass;
    std::array<int, 3> keys;
};

void Accompany(Score& score, const std::array<Chord, Score::kBars>& chords,
               std::string_view bassLine, Instrument instrument, std::string_view comping) {
    for (int bar = 0; bar < Score::kBars; ++bar) {
        score.Riff(Bass, bar, chords[bar].bass, bassLine, 0.36f);
        for (const int key : chords[bar].keys) score.Riff(instrument, bar, key, comping, 0.12f);
    }
}

Samples Chimes(const std::vector<int>& keys, double apart, float decay) {
    // The last bell starts one `apart` before the end of the row and lasts five decays, so it
    // fits. In a shorter mix its tail would wrap onto the first note. Coin gets 0.06 * 2 + 0.08 *
    // 5 = 0.52 s and its last bell ends at 0.46.
    Samples mix(SampleAt(apart * keys.size() + decay * 5));
    for (std::size_t i = 0; i < keys.size(); ++i) Add(mix, Bell(Pitch(keys[i]), decay), apart * i);
    return mix;
}

}  // namespace

Samples ChaseTune() {
    // The upper keys of all five chords lie between 57 and 67, so they move by small steps from
    // bar to bar while the bass leaps.
    constexpr Chord kEm{40, {59, 64, 67}}, kC{36, {60, 64, 67}}, kD{38, {57, 62, 66}};
    constexpr Chord kAm{33, {57, 60, 64}}, kB{35, {59, 63, 66}};
    Score score(144);
    score.Drum(Kick(), "x...x...x...x...x...x...x...x.x.", 0.7f);
    score.Drum(Snare(), "....x.......x.......x.......x..x", 0.45f);
    score.Drum(HiHat(), "..x...x...xx..x.", 0.25f);
    Accompany(score, {kEm, kEm, kC, kD, kEm, kEm, kAm, kB}, "x.xox.xox.xox.ox", Brass,
              "x..x..x.....x...");
    score.Melody(Brass,
                 {{0, 76, 3},  {3, 79, 3},  {6, 83, 4},   {10, 81, 2},  {12, 79, 2},  {14, 78, 2},
                  {16, 76, 6}, {26, 71, 2}, {28, 74, 4},  {32, 76, 3},  {35, 79, 3},  {38, 84, 6},
                  {44, 83, 4}, {48, 81, 6}, {54, 78, 4},  {58, 74, 6},  {64, 76, 3},  {67, 79, 3},
                  {70, 83, 4}, {74, 86, 2}, {76, 83, 2},  {78, 81, 2},  {80, 83, 8},  {92, 79, 4},
                  {96, 81, 3}, {99, 84, 3}, {102, 81, 4}, {108, 76, 4}, {112, 78, 6}, {118, 75, 4},
                  {122, 71, 6}},
                 0.24f);
    return score.Take();
}

Samples MenuTune() {
    constexpr Chord kAm{33, {60, 64, 67}}, kF{29, {57, 60, 64}}, kDm{38, {57, 60, 65}};
    constexpr Chord kG{31, {59, 62, 67}}, kE{28, {56, 62, 64}};
    Score score(106);
    score.Drum(Kick(), "x.....x...x.....", 0.6f);
    score.Drum(Snare(), "....x.......x...", 0.35f);
    score.Drum(HiHat(), "x.x.x.xxx.x.x.xx", 0.16f);
    Accompany(score, {kAm, kAm, kF, kG, kAm, kAm, kDm, kE}, "x--.o.x-..x.o.x.", Keys,
              "x-----x---..x-..");
    score.Melody(Keys,
                 {{2, 76, 2},   {4, 79, 2},   {6, 81, 6},  {14, 79, 2},  {16, 76, 4},  {22, 74, 2},
                  {24, 76, 6},  {34, 72, 2},  {36, 76, 2}, {38, 77, 6},  {46, 76, 2},  {48, 74, 6},
                  {56, 71, 6},  {66, 76, 2},  {68, 79, 2}, {70, 81, 4},  {76, 84, 4},  {80, 83, 2},
                  {82, 81, 4},  {88, 76, 6},  {98, 77, 2}, {100, 81, 2}, {102, 77, 4}, {108, 74, 4},
                  {112, 76, 6}, {120, 71, 4}, {124, 68, 4}},
                 0.26f);
    return score.Take();
}

Samples Coin() {
    return Chimes({88, 93}, 0.06, 0.08f);
}

Samples PickUp() {
    return Chimes({72, 76, 79, 84, 88}, 0.05, 0.12f);
}

Samples Points() {
    return Chimes({84, 91}, 0.05, 0.06f);
}

Samples Purchase() {
    return Chimes({79, 91, 96, 100}, 0.045, 0.16f);
}

Samples Stars() {
    return Chimes({72, 76, 79, 84, 79, 84, 88, 91}, 0.1, 0.28f);
}

Samples TallyTick() {
    return Chimes({86}, 0, 0.04f);
}

Samples Doorbell() {
    return Chimes({76, 72}, 0.35, 0.3f);
}

Samples EndSting() {
    Samples mix(SampleAt(1.6));
    // The same five notes, E and B without a third, come three semitones up, then two, then at
    // their own pitch, held and with the drums on top. That last chord ends at 1.38 s, inside the
    // 1.6, so nothing wraps.
    for (const int key : {40, 52, 59, 64, 71}) {
        Add(mix, Brass(Pitch(key + 3), 0.12f), 0);
        Add(mix, Brass(Pitch(key + 2), 0.12f), 0.2);
        Add(mix, Brass(Pitch(key), 0.9f), 0.4);
    }
    Add(mix, Snare(), 0.4, 2);
    Add(mix, Kick(), 0.4, 2);
    return mix;
}

Samples WrongClick() {
    Samples mix(SampleAt(0.4));
    Add(mix, Brass(Pitch(50), 0.06f), 0);
    Add(mix, Brass(Pitch(44), 0.14f), 0.14);
    return mix;
}

}  // namespace vandrell::art::synth
