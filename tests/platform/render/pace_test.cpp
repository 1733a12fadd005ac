/*
 * Checks behaviour that shows only over a run of frames. The governor is fed made-up frame times
 * and must trade smooth edges for speed without wavering; the particle tests move an object a
 * little per frame and then look at where the particles lie.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/governor.h"
#include "platform/render/particles.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

TEST(Governor, GivesUpSmoothEdgesOnlyWhileFramesAreDear) {
    Governor governor;
    // The time fed in depends on the quality the governor has just chosen, so its own decisions
    // shape what it sees next. Returns how often the quality changed.
    const auto run = [&](int frames, double smoothMs, double plainMs) {
        int changes = 0;
        for (int i = 0; i < frames; ++i) {
            const Quality before = governor.Current();
            governor.Note(before.smoothEdges ? smoothMs : plainMs);
            changes += governor.Current() != before;
        }
        return changes;
    };
    governor.Brace();
    EXPECT_EQ(governor.Current(), kBestQuality) << "only single pictures so far";
    governor.Note(900);
    EXPECT_EQ(run(600, 12, 7), 0) << "a scene load is no reason";
    EXPECT_EQ(run(60, 20, 11), 1);
    EXPECT_FALSE(governor.Current().smoothEdges);
    EXPECT_LT(run(3600, 16, 7), 10) << "it does not flicker between two rungs";
    run(7200, 9, 5);
    EXPECT_EQ(governor.Current(), kBestQuality);
    // Before any frame was noted Brace changed nothing; after the runs above it gives up smooth
    // edges at once.
    governor.Brace();
    EXPECT_FALSE(governor.Current().smoothEdges);
}

TEST(Particles, ATrailIsEvenAtSpeedAndEndsWhenItsEmitterStops) {
    TestGame game([](World& world) {
        auto& trail = world.Create("Rocket").Add<ParticleEmitter>();
        trail.look = {.perUnit = 1, .life = {1, 1}};
        trail.emitting = true;
    });
    for (int frame = 0; frame < 10; ++frame) {
        game.Named("Rocket").Move({0, 0, -6.5});
        game.Step();
    }
    const auto& particles = game.The<ParticleEmitter>().Particles();
    ASSERT_GT(particles.size(), 50u);
    // The emitter moves 6.5 units a frame but leaves one particle per unit, so the spare half unit
    // must carry over to the next frame for the gaps to stay 1.
    for (std::size_t i = 1; i < particles.size(); ++i) {
        EXPECT_NEAR(particles[i - 1].position.z - particles[i].position.z, 1, 1e-3);
    }
    game.Run(1.1);
    EXPECT_TRUE(particles.empty());
}

TEST(Particles, ABurstKeepsUpWithTheCameraAndStopsWithIt) {
    TestGame game([](World& world) {
        world.Create("Camera").Add<Camera>();
        world.Create("Smash").Add<ParticleEmitter>().look = {.life = {5, 5}, .keepUp = 1};
    });
    game.Step();
    game.The<ParticleEmitter>().Emit();
    game.Step();
    for (int frame = 0; frame < 30; ++frame) {
        game.Named("Camera").Move({0, 0, -1});
        game.Step();
    }
    // The camera now stands still, and the particle must rest at -30; its life of 5 seconds
    // outlasts the test.
    game.Run(1);
    EXPECT_NEAR(game.The<ParticleEmitter>().Particles().at(0).position.z, -30, 0.01);
}

}  // namespace
}  // namespace vandrell
