/*
 * Records what the mixer puts out while the game runs, and judges it by the peak of its last tenth
 * of a second. The fixture gives each test a fresh world with one source and a one-second tone,
 * and sends the sound to memory.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_game.h"

namespace vandrell {
namespace {

SoundRef OneSecondTone() {
    SoundClip tone{"tone", std::vector<std::int16_t>(kSampleRate)};
    for (int i = 0; i < kSampleRate; ++i) {
        tone.samples[i] = RoundToInt(0.8 * kFullScale * std::sin(2 * kPi * 440 * i / kSampleRate));
    }
    return std::make_shared<SoundClip>(std::move(tone));
}

class MixerTest : public testing::Test {
protected:
    /// The left channel's peak in the last tenth of a second of that much sound.
    float PeakAfter(double seconds) {
        std::vector<float> samples;
        game.Use<Mixer>().Record(&samples);
        game.Run(seconds);
        // The vector is a local, so the mixer must not keep its address past this call.
        game.Use<Mixer>().Record(nullptr);
        float peak = 0;
        // Left and right samples alternate: kSampleRate / 5 floats are a tenth of a second of both
        // channels, and a step of 2 stays on the left. The recording must be at least that long.
        for (std::size_t i = samples.size() - kSampleRate / 5; i < samples.size(); i += 2) {
            peak = std::max(peak, std::abs(samples.at(i)));
        }
        return peak;
    }

    static void Build(World& world) { world.Create("a").Add<AudioSource>().clip = OneSecondTone(); }
    // Must stay above source, whose initializer looks in this game.
    TestGame game{MakeWorld({{"Test", Build}}, {.sound = SoundOutput::Memory}), "Test"};
    AudioSource& source = game.The<AudioSource>();
};

TEST_F(MixerTest, PitchShortensAClipAndThePauseHoldsIt) {
    source.pitch = 2;
    source.Play();
    EXPECT_GT(PeakAfter(0.3), 0.3);
    game.Use<Mixer>().SetPaused(true);
    EXPECT_LT(PeakAfter(1), 0.001);
    EXPECT_TRUE(source.IsPlaying());
    // At pitch 2 the tone lasts 0.5 s, of which 0.3 s were heard before the pause. It ends 0.2 s
    // into these 0.4 s, so the last tenth is silent.
    game.Use<Mixer>().SetPaused(false);
    EXPECT_LT(PeakAfter(0.4), 0.001);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerTest, ALoopFollowsTheVolumeAndEndsWithItsObject) {
    source.loop = true;
    source.Play();
    // Longer than the clip, so the tenth that is measured lies in the second round.
    const float loud = PeakAfter(1.5);
    source.volume = 0.5;
    EXPECT_NEAR(PeakAfter(1.5), loud / 2, 0.02);
    source.Owner().Destroy();
    EXPECT_LT(PeakAfter(0.3), 0.001);
}

TEST_F(MixerTest, APileOfOneShotsDoesNotClip) {
    // Eight tones of 0.8 could add up to 6.4 times full scale, yet the output must stay at about
    // 1. One-shots do not make the source itself count as playing.
    for (int i = 0; i < 8; ++i) source.PlayOnce(source.clip);
    const float peak = PeakAfter(0.3);
    EXPECT_GT(peak, 0.7);
    EXPECT_LE(peak, 1.001);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace vandrell
