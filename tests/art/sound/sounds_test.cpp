/*
 * Checks the game's effects and radio calls as raw samples: loud enough to hear, below full scale,
 * and without a jump where they start, end or wrap round. ExpectClean measures; the test tells it
 * which sounds loop, namely those before kFirstOneShot.
 */
#include "art/sound/sounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vandrell::art {
namespace {

void ExpectClean(const SoundClip& clip, bool loop) {
    SCOPED_TRACE(clip.name);
    std::vector<float> samples;
    for (const std::int16_t sample : clip.samples) samples.push_back(sample / kFullScale);
    double energy = 0, stepEnergy = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // A failure leaves only this function, so the test goes on to the next sound.
        ASSERT_LT(std::abs(samples[i]), 1);
        energy += samples[i] * samples[i];
        stepEnergy += std::pow(samples[i] - samples[i - 1], 2);
    }
    EXPECT_GT(std::sqrt(energy / samples.size()), 0.01) << "all but silent";

    // A seam is a click when it is a much larger step than the sound's own.
    const double usualStep = std::sqrt(stepEnergy / samples.size());
    // In a loop the last sample is followed by the first, so that step is the seam.
    if (loop) {
        EXPECT_LT(std::abs(samples.front() - samples.back()), 3 * usualStep);
    } else {
        // A one-shot has silence on both sides, so both ends must lie near zero.
        EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 1e-3);
    }
}

TEST(Sounds, EachIsHeardAndNeitherClipsNorClicks) {
    for (int i = 0; i < kSfxCount; ++i) ExpectClean(*Sound(Sfx{i}), Sfx{i} < kFirstOneShot);
    for (const SoundRef& call : RadioChatter()) {
        ExpectClean(*call, false);
        EXPECT_LT(call->Seconds(), 4) << "it would run into the chase";
    }
}

}  // namespace
}  // namespace vandrell::art
