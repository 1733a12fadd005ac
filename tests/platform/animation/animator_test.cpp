/*
 * Plays short clips on a one-armed puppet, runs the game for set times, and checks the arm's local
 * pose and which clip still counts as playing. The steps build on each other: the fade starts from
 * the pose in which the first clip ended.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace vandrell {
namespace {

void BuildPuppet(World& world) {
    Object& puppet = world.Create("puppet");
    puppet.AddChild("arm", {0, 1, 0});
    const AnimationClip raise{"raise", 1, {{"arm", {{0}, {1, {90, 0, 0}, {0, 2, 0}}}}}};
    const AnimationClip idle{"idle", 1, {}};
    puppet.Add<Animator>().clips = {std::make_shared<AnimationClip>(raise),
                                    std::make_shared<AnimationClip>(idle)};
}

TEST(Animator, AClipPlaysAtItsSpeedHoldsItsLastPoseAndFadesIntoTheNext) {
    TestGame game(BuildPuppet);
    Animator& animator = game.The<Animator>();
    const Pose& arm = game.Named("arm").local;
    // At speed 2, 0.25 s reach clip time 0.5, halfway between the keys: 45 degrees, and the arm's
    // own height of 1 plus half of 2.
    animator.SetSpeed("raise", 2);
    animator.Play("raise");
    game.Run(0.25);
    EXPECT_NEAR(arm.position.y, 2, 1e-6);
    EXPECT_NEAR(EulerAngles(arm.rotation).x, 45, 1e-3);
    game.Run(1);
    EXPECT_FALSE(animator.IsPlaying("raise"));
    EXPECT_NEAR(arm.position.y, 3, 1e-6);

    // Idle lasts 1 s, so without looping it would have ended before the last check.
    animator.wrap = Wrap::Loop;
    animator.CrossFade("idle", 0.5);
    // Idle has no track for the arm and so draws it back to its own height: halfway through the
    // fade, y is midway between 3 and 1.
    game.Run(0.25);
    EXPECT_NEAR(arm.position.y, 2, 1e-6);
    game.Run(3);
    EXPECT_NEAR(arm.position.y, 1, 1e-6);
    EXPECT_TRUE(animator.IsPlaying("idle"));
}

}  // namespace
}  // namespace vandrell
