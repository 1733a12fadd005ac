// The police radio: a squelch, a voice that says nothing, and a closing beep.
#include <array>

#include "art/sound/recipes.h"

namespace vandrell::art::synth {
namespace {

constexpr float kVoiceBegins = 0.3f, kVoiceEnds = 3.2f, kLength = 3.7f;

struct Vowel {
    float first, second;  ///< The two resonances of the mouth, Hz.
};
constexpr std::array<Vowel, 6> kVowels{
    {{730, 1100}, {530, 1840}, {300, 2250}, {570, 850}, {330, 900}, {660, 1700}}};

/// Strings random syllables together, the mouth gliding from each to the next.
class Babbler {
public:
    // RadioCall passes its seed plus one, so calls 2, 5 and 8 get the higher voice.
    explicit Babbler(int seed) : chance_(seed), noise_(seed), voiceHz_(seed % 3 ? 115.f : 195.f) {}

    // At t = 0 the lengths are still zero, so the first call starts a syllable at once. The mouth
    // and the pitch then cover 0.12% of what remains at each sample, which makes the glide depend
    // on being called once a sample.
    float operator()(float t) {
        if (t >= began_ + length_ + rest_) NextSyllable(t);
        const float into = t - began_;
        constexpr float kGlide = 0.0012f;
        mouth_.first += (vowel_.first - mouth_.first) * kGlide;
        mouth_.second += (vowel_.second - mouth_.second) * kGlide;
        hz_ += (voiceHz_ * stress_ * (1.1f - 0.07f * t) - hz_) * kGlide;

        const float cords = cords_.Saw(hz_) * Hold(into, 0.04f, length_, 0.04f);
        return first_.Band(cords, mouth_.first, 6) + 1.2f * second_.Band(cords, mouth_.second, 9) +
               hiss_ * noise_() * Hold(into, 0.005f, 0.045f, 0.02f);
    }

private:
    // The draws share one generator, so adding, dropping or moving one changes the whole babble of
    // every seed.
    void NextSyllable(float t) {
        began_ = t;
        length_ = chance_.Float(0.09f, 0.21f);
        rest_ = chance_.Int(0, 5) == 0 ? chance_.Float(0.08f, 0.22f) : 0;
        vowel_ = kVowels[chance_.Int(0, kVowels.size())];
        stress_ = chance_.Float(0.9f, 1.2f);
        hiss_ = chance_.Int(0, 2) * 0.12f;
    }

    Random chance_;
    Noise noise_;
    float voiceHz_;
    float hz_ = voiceHz_;
    float began_ = 0, length_ = 0, rest_ = 0, stress_ = 1, hiss_ = 0;
    Vowel vowel_{}, mouth_ = kVowels[0];
    Oscillator cords_;
    Filter first_, second_;
};

}  // namespace

Samples RadioCall(int seed) {
    Babbler babbler(seed + 1);
    Noise noise(seed);
    Oscillator beep;
    Filter speaker;
    return Render(kLength, [&](float t) {
        const float voice =
            babbler(t) * Hold(t - kVoiceBegins, 0.02f, kVoiceEnds - kVoiceBegins, 0.1f);
        // Hold gives zero for negative time, so subtracting a start delays it. After the voice
        // stops at 3.2 s come the beep, 3.32 to 3.43, and the second burst of noise, 3.48 to 3.68,
        // just inside the 3.7 s rendered.
        const float squelch = Hold(t, 0.005f, 0.16f, 0.05f) + Hold(t - 3.48f, 0.005f, 0.2f, 0.01f);
        const float roger = Hold(t - 3.32f, 0.005f, 0.11f, 0.005f);
        const float beeping = roger > 0 ? 0.3f * roger * beep.Sine(1320) : 0;
        return speaker.Band(Drive(6 * voice) + noise() * (0.06f + 0.7f * squelch) + beeping, 1400,
                            0.8f);
    });
}

}  // namespace vandrell::art::synth
