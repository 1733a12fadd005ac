/*
 * Checks in complete levels that knocked vehicles slide sideways and come to rest at a fixed
 * distance from the middle of the road. One test lets the player run into heavy traffic by itself;
 * the other causes the knock by ramming, gunfire or another car, then waits and measures x.
 */
#include <gmock/gmock.h>

#include "support/level_game.h"

namespace vandrell {
namespace {

// Resting distance from x = 0, on either side; the tests compare to 1e-9, so a wreck must stop
// exactly there.
constexpr double kCarEdge = 7, kHeavyEdge = 11;

TEST(Wrecks, ABusThatThePlayerRunsIntoComesToRestAtTheRoadsEdge) {
    LevelGame game("Scene01", {}, Tutorials::Unseen);
    game.MakeSolid();
    game.Click("HideTutorial01");

    // Nobody steers, so the player drives into whatever heavy traffic shares its lane.
    Ref<Object> wreck;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Sideways velocity is taken as the sign of a knock. If several vehicles have it, the
            // last one found is kept.
            for (const Ref<Object>& heavy : game.TheWorld().AllTagged(tag::Buses)) {
                if (heavy->Get<Body>()->velocity.x != 0) wreck = heavy;
            }
            return static_cast<bool>(wreck);
        },
        10));
    ASSERT_TRUE(game.RunUntil([&] { return game.Seconds() >= 10; }, 10));
    ASSERT_TRUE(wreck);
    EXPECT_NEAR(std::abs(wreck->Position().x), kHeavyEdge, 1e-9);
}

enum class Knock { Ram, Bullets, Rockets, CarRunsIn };

TEST(Wrecks, WhateverKnockedItAWreckSlidesToTheRoadsEdgeAndStaysThere) {
    const struct {
        const char* scene;
        std::string_view tag;
        Knock knock;
        double edge;
    } cases[] = {
        {"Scene01", tag::Buses, Knock::Ram, kHeavyEdge},
        {"Scene01", tag::Cars, Knock::Ram, kCarEdge},
        {"CrimeFightingScene01", tag::Buses, Knock::Bullets, kHeavyEdge},
        {"CrimeFightingScene01", tag::Buses, Knock::Rockets, kHeavyEdge},
        // The run goes on past this one.
        {"Scene01", tag::Buses, Knock::CarRunsIn, kHeavyEdge},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", each.scene, each.tag, static_cast<int>(each.knock)));
        LevelGame game(each.scene, {{"MyTruck", 10}});
        Object& target = game.Tagged(each.tag);
        constexpr double kRange = 30;
        if (each.knock == Knock::Ram) {
            ASSERT_TRUE(game.Ram(target));
        } else if (each.knock == Knock::CarRunsIn) {
            Object& car = game.Tagged(tag::Cars);
            game.Face(target, 2 * kRange);
            car.SetActive(true);
            car.SetPosition(target.Position() + Vec3(0, 0, 3.9));
            // The tag Buses covers trucks too, so either request counts.
            ASSERT_TRUE(game.RunUntil(
                [&] { return game.Count(msg::MakeNewBus) + game.Count(msg::MakeNewTruck) > 0; },
                1));
        } else {
            game.Face(target, kRange);
            Send(game.Player(), msg::SetWeapon, each.knock == Knock::Bullets ? 1 : 3);
            Send(game.Player(), msg::StartShooting);
            ASSERT_TRUE(game.RunUntil(
                [&] {
                    // Puts the target back 30 units ahead at each check, or the two would meet
                    // before the shots have done their work.
                    target.SetZ(game.Player().Position().z - kRange);
                    return game.Count(msg::EndCrimeFighting) > 0;
                },
                6));
        }
        game.Run(3);
        // The target is a plain reference, so the wreck must still exist after these 3 s.
        EXPECT_NEAR(std::abs(target.Position().x), each.edge, 1e-9);
        EXPECT_THAT(game.Errors(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace vandrell
