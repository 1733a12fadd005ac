/*
 * Builds a crane, a coin and an explosion in a small test world and checks where their parts are
 * or how long they last. The crane test takes both sides in turn and measures the hanging load
 * against the flown lane and the free one.
 */
#include <gtest/gtest.h>

#include "art/effects/effects.h"
#include "art/props/hazards.h"
#include "art/props/pickups.h"
#include "core/lanes.h"
#include "support/test_game.h"

namespace vandrell::art {
namespace {

TEST(Props, ACraneBlocksItsOwnLaneAtFlyingHeightAndLeavesTheOtherFree) {
    constexpr double kFlyingHeight = 8.58, kCabinHalfWidth = 1.3;
    TestGame game([](World&) {});
    for (const auto& [side, lane] :
         {std::pair(CraneSide::Left, Lane::Left), {CraneSide::Right, Lane::Right}}) {
        Object& crane = game.TheWorld().Create("Crane", {LaneX(lane, 10), 6.09, 0});
        const Extent load = BuildCrane(crane, side);
        // Per axis, the gap between the point flown and the surface of the load: the distance to
        // the load's centre less half its size. Below zero the point is inside on that axis, so
        // -0.5 asks for half a unit of overlap.
        const auto beyond = [&](Lane flown) {
            return glm::abs(Vec3(LaneX(flown), kFlyingHeight, 0) - crane.Position() - load.center) -
                   load.size / 2.0;
        };
        EXPECT_LT(beyond(lane).x, -0.5);
        EXPECT_LT(beyond(lane).y, -0.5);
        EXPECT_GT(beyond(Other(lane)).x, kCabinHalfWidth);

        game.Run(1);
        EXPECT_LT(glm::distance(crane.FindChild("CraneJib")->Position(), crane.Position()), 0.01)
            << "it is in place before the fastest helicopter arrives";
    }
}

TEST(Props, ACoinStaysUprightAsItSpinsAboutItsOwnZ) {
    TestGame game([](World& world) { BuildCoin(world.Create("Coin")); });
    EXPECT_NEAR(game.Named("Coin").Forward().y, 1, 1e-9);
}

TEST(Effects, AnExplosionGoesOffByItselfAndIsOverInItsTime) {
    TestGame game([](World& world) { AddEffect(world.Create("Blast"), Effect::Explosion); });
    const auto layers = game.Named("Blast").GetInTree<ParticleEmitter>();
    ASSERT_FALSE(layers.empty());
    // Nothing here starts the effect, so particles at this point show that it goes off by itself.
    for (const auto& layer : layers) EXPECT_FALSE(layer->Particles().empty());
    game.Run(kExplosionSeconds);
    for (const auto& layer : layers) EXPECT_TRUE(layer->Particles().empty());
}

}  // namespace
}  // namespace vandrell::art
