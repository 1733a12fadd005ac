/*
 * Turns the raw recipes into finished 16-bit clips, each levelled to a peak of its own. On the
 * first request Sound finds the recipe by its number, runs it and passes the samples through
 * Master; later requests get the same shared clip. RadioChatter also builds its clips once, but
 * all together and on threads of their own.
 */
#include "art/sound/sounds.h"

#include <array>
#include <future>
#include <numeric>

#include "art/sound/recipes.h"

namespace vandrell::art {
namespace {

struct Recipe {
    const char* name;
    synth::Samples (*make)();
    float peak;  ///< Its place in the mix, 0 to 1.
};

// In the order of Sfx.
constexpr std::array<Recipe, kSfxCount> kRecipes{{
    {"MenuTune", synth::MenuTune, 0.55f},
    {"ChaseTune", synth::ChaseTune, 0.42f},
    {"Ambience", synth::Ambience, 0.06f},
    {"CarEngine", synth::CarEngine, 0.2f},
    {"BikeEngine", synth::BikeEngine, 0.18f},
    {"BoatEngine", synth::BoatEngine, 0.22f},
    {"BoatEngineChasing", synth::BoatEngineChasing, 0.25f},
    {"Rotor", synth::Rotor, 0.36f},
    {"Siren", synth::Siren, 0.09f},
    {"Burning", synth::Burning, 0.3f},
    {"GunLoop", synth::GunLoop, 0.3f},
    {"Boost", synth::Boost, 0.4f},
    {"Skid", synth::Skid, 0.14f},
    {"Spray", synth::Spray, 0.22f},
    {"EngineStart", synth::EngineStart, 0.35f},
    {"RevUp", synth::RevUp, 0.28f},
    {"RevDown", synth::RevDown, 0.25f},
    {"Whoosh", synth::Whoosh, 0.35f},
    {"SlowDown", synth::SlowDown, 0.35f},
    {"CrashBig", synth::CrashBig, 0.9f},
    {"CrashSmall", synth::CrashSmall, 0.55f},
    {"Explosion", synth::Explosion, 0.8f},
    {"Glass", synth::Glass, 0.6f},
    {"Splash", synth::Splash, 0.7f},
    {"GunShot", synth::GunShot, 0.45f},
    {"RocketLaunch", synth::RocketLaunch, 0.55f},
    {"WeaponChange", synth::WeaponChange, 0.45f},
    {"Coin", synth::Coin, 0.35f},
    {"PickUp", synth::PickUp, 0.45f},
    {"Points", synth::Points, 0.22f},
    {"Purchase", synth::Purchase, 0.5f},
    {"Stars", synth::Stars, 0.5f},
    {"EndSting", synth::EndSting, 0.55f},
    {"TallyTick", synth::TallyTick, 0.35f},
    {"Click", synth::Click, 0.4f},
    {"WrongClick", synth::WrongClick, 0.35f},
    {"CameraZoom", synth::CameraZoom, 0.35f},
    {"Doorbell", synth::Doorbell, 0.4f},
}};

constexpr int kRadioCalls = 9;
constexpr float kRadioPeak = 0.45f;

/// Centres it on zero and brings it to its peak. A one-shot also begins and ends in silence.
SoundRef Master(std::string name, synth::Samples samples, float peak, bool oneShot) {
    const auto count = static_cast<float>(samples.size());
    const float mean = std::accumulate(samples.begin(), samples.end(), 0.f) / count;
    float loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] -= mean;
        // Hold counts in samples here: it rises over 20, falls over the last 800 and is exactly
        // zero on the first and last. The offset has to go first, or the fades would bend it into
        // a thump. The peak is measured after both, so the scale fits what is written. Loops skip
        // this, as it would leave a gap on every round.
        if (oneShot) samples[i] *= synth::Hold(i, 20, count - 1, 800);
        loudest = std::max(loudest, std::abs(samples[i]));
    }
    SoundClip clip{std::move(name), std::vector<std::int16_t>(samples.size())};
    const float scale = kFullScale * peak / loudest;
    std::ranges::transform(samples, clip.samples.begin(), [scale](float sample) {
        return static_cast<std::int16_t>(sample * scale);
    });
    return std::make_shared<SoundClip>(std::move(clip));
}

}  // namespace

SoundRef Sound(Sfx which) {
    static std::array<SoundRef, kSfxCount> made;
    const int index = static_cast<int>(which);
    if (!made[index]) {
        const Recipe& recipe = kRecipes[index];
        // What stands before kFirstOneShot in Sfx counts as a loop. A new loop added further down
        // would be faded at both ends.
        made[index] = Master(recipe.name, recipe.make(), recipe.peak, which >= kFirstOneShot);
    }
    return made[index];
}

const std::vector<SoundRef>& RadioChatter() {
    static const std::vector<SoundRef> calls = [] {
        // Side by side: one after another they would be the largest part of a level's load.
        std::array<std::future<SoundRef>, kRadioCalls> making;
        for (int i = 0; i < kRadioCalls; ++i) {
            // `i` is captured by value, as the loop moves on while the thread runs.
            making[i] = std::async(std::launch::async, [i] {
                return Master("Radio" + std::to_string(i), synth::RadioCall(i), kRadioPeak, true);
            });
        }
        std::vector<SoundRef> made;
        // get waits for each call in turn, so the list keeps the order of the seeds, whichever is
        // finished first.
        for (auto& call : making) made.push_back(call.get());
        return made;
    }();
    return calls;
}

}  // namespace vandrell::art
