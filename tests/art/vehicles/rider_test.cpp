/*
 * Plays animation clips on a bike and checks the poses of rider and machine. The fixture builds a
 * police bike for each test, and Play steps the game until the animator stops, calling the test's
 * check after each step. Checks either judge the pose at once or gather a value to be judged when
 * the clip is over.
 */
#include <gtest/gtest.h>

#include "art/vehicles/bikes/rig.h"
#include "art/vehicles/motorbikes.h"
#include "support/test_game.h"

namespace vandrell::art {
namespace {

class Rider : public testing::Test {
protected:
    /// Plays a clip to its end, and checks after each frame.
    void Play(const BikeModel& bike, const char* clip, const std::function<void()>& check) {
        SCOPED_TRACE(clip);
        bike.animator->Play(clip);
        // Without this, a clip that never started would skip the loop and pass with nothing
        // checked.
        ASSERT_TRUE(bike.animator->IsPlaying());
        // HasFailure looks at the whole test so far: once a check has failed, later calls start
        // their clip but step no frames.
        while (bike.animator->IsPlaying() && !HasFailure()) {
            game_.Step();
            check();
        }
    }
    // The hand is the far end of the forearm, kArmBone along the bone's own z axis.
    Vec3 LeftHand() { return game_.Named("ForearmL").WorldPose().ToWorld({0, 0, kArmBone}); }

    TestGame game_{[](World&) {}};
    // Must stay below game_: members are initialised in the order declared, and the bike is built
    // in that game's world.
    BikeModel police_ = BuildPoliceBike(game_.TheWorld().Create("Bike"));
};

TEST_F(Rider, EveryClipMovesOnlyJointsThatExist) {
    for (const BikeModel& bike : {police_, BuildSuspectBike(game_.TheWorld().Create("Suspect"))}) {
        for (const AnimationRef& clip : bike.animator->clips) {
            for (const auto& track : clip->tracks) {
                EXPECT_TRUE(bike.animator->Owner().FindChild(track.joint))
                    << clip->name << " " << track.joint;
            }
        }
    }
}

TEST_F(Rider, KeepsHoldOfTheHandlebarsAndTheBackWheelOnTheRoad) {
    for (const char* clip :
         {"BikeDrive", "BikeNitro", "BikeLeft", "BikeRight", "BikeWhellie", "BikeWhellieUp",
          "BikeWhellie2", "BikeTrick2", "BikeTrick2Up", "BikeTrick22"}) {
        Play(police_, clip, [&] {
            // The grip is given in the frame's own space, so the target tilts and turns with the
            // frame.
            EXPECT_LT(glm::distance(LeftHand(), police_.frame->WorldPose().ToWorld(kLeftGrip)),
                      0.12);
            EXPECT_NEAR(game_.Named("RearWheel").Position().y, kBikeWheelRadius, 0.08);
        });
    }
}

TEST_F(Rider, IsBackInTheSaddleAfterMountingAndAfterEachTrick) {
    // Read before any clip has played and used for all four, so a shift left behind by one clip is
    // not taken for the new saddle.
    const Vec3 saddle = police_.rider->Position();
    for (const char* clip : {"BikeMount", "BikeWhellie2", "BikeTrick12", "BikeTrick22"}) {
        double farthest = 0;
        Play(police_, clip, [&] {
            farthest = std::max(farthest, glm::distance(police_.rider->Position(), saddle));
        });
        // A clip that never lifted the rider would otherwise pass the check of the return.
        EXPECT_GT(farthest, 0.4) << clip;
        EXPECT_LT(glm::distance(police_.rider->Position(), saddle), 1e-6) << clip;
    }
}

TEST_F(Rider, EndsACrashLyingOnTheRoadAheadOfTheBike) {
    Play(police_, "BikeCrash", [&] { EXPECT_GT(police_.rider->Position().y, 0.1); });
    EXPECT_LT(police_.rider->Position().y, 0.35);
    // The road runs towards negative z, so this is ahead of the bike.
    EXPECT_LT(police_.rider->Position().z, -2);
    EXPECT_LT(police_.frame->Up().y, 0.3);
}

}  // namespace
}  // namespace vandrell::art
