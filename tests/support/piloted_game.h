/*
 * Starts an offline session in one level, with the saved numbers stored before the scene is
 * prepared and opened, and lets an autopilot play it.
 */
#pragma once

#include "playtest/autopilot.h"
#include "scenes/catalog.h"
#include "support/test_game.h"

namespace vandrell {

/// A real level for the autopilot to play.
class Play : public playtest::Session {
public:
    // In frames, at 60 a second: 72,000.
    static constexpr int kTwentyMinutes = 20 * 60 * 60;

    Play(const std::string& scene, std::uint64_t seed, const Saved& saved = {})
        : Session(MakeGame({.seed = seed, .online = false})) {
        for (const auto& [key, value] : saved) TheWorld().Use<Prefs>().SetInt(key, value);
        PrepareToStartIn(TheWorld(), scene);
        TheWorld().OpenScene(scene);
    }

    playtest::Outcome ToTheEnd() { return playtest::Autopilot(*this).Play(kTwentyMinutes); }
};

}  // namespace vandrell
