// The motorbike's own rules: its obstacles, what its end of a run stops, and tricks that a chase
// or a quick second press cuts short.
#include <set>

#include "vehicles/vehicle_game.h"

namespace vandrell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Starts at index `from`, a count of Messages() that a test noted earlier, so what was paid before
// that moment stays out. Amounts keep the order in which they were sent, one entry for one
// message, so a double payment shows up as an extra element.
std::vector<int> PaidSince(const VehicleGame& game, std::size_t from) {
    std::vector<int> paid;
    for (std::size_t i = from; i < game.Messages().size(); ++i) {
        const auto& sent = game.Messages()[i];
        if (sent.name == msg::GotCash.name) paid.push_back(std::get<int>(sent.argument));
    }
    return paid;
}

TEST(Bike, ANewObstacleStandsOneGapBeyondTheFarthestInEitherLane) {
    const struct {
        const char* scene;
        double nearest, farthest;  ///< The gap, by the level's rate.
    } cases[]{{"Scene22", 80, 85}, {"Scene30", 64, 69}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.scene);
        VehicleGame game(each.scene);
        // Travel runs towards negative z, so the distance has to be taken as an absolute value to
        // find the farthest obstacle ahead. The scene must hold an obstacle from the start, as the
        // result of max_element is dereferenced at once.
        const double bike = game.Player().Position().z;
        std::set<double> lanes;
        for (int i = 0; i < 8; ++i) {
            const std::vector<Ref<Object>> before = game.TheWorld().AllTagged(tag::Obstacle);
            const Ref<Object> beyond = *std::ranges::max_element(
                before, {}, [&](const auto& it) { return std::abs(it->Position().z - bike); });
            game.Press("MakeNewObstacle");
            const std::vector<Ref<Object>> after = game.TheWorld().AllTagged(tag::Obstacle);
            ASSERT_EQ(after.size(), before.size() + 1);
            const Vec3 made = after.back()->Position();
            // In Scene22, with the farthest at -300, the new one must lie between -380 and -385.
            // It is then the farthest itself, so the next press is measured from it.
            EXPECT_THAT(beyond->Position().z - made.z,
                        testing::AllOf(testing::Ge(each.nearest), testing::Le(each.farthest)));
            EXPECT_EQ(made.y, beyond->Position().y);
            EXPECT_EQ(std::abs(made.x), kTruckLane);
            lanes.insert(made.x);
        }
        // The set keeps distinct x values, so eight obstacles in a single lane would leave one
        // entry and fail.
        EXPECT_EQ(lanes.size(), 2u);

        game.LeaveOnly(nullptr);
        for (const Ref<Object>& obstacle : game.TheWorld().AllTagged(tag::Obstacle)) {
            obstacle->SetActive(false);
        }
        game.Press("MakeNewObstacle");
        EXPECT_THAT(game.TheWorld().AllTagged(tag::Obstacle), IsEmpty()) << "with none to follow";
    }
}

TEST(Bike, TheEndOfARunStopsBusesOnlyFromScene25On) {
    for (const auto& [scene, stopsBuses] : {std::pair{"Scene24", false}, {"Scene25", true}}) {
        SCOPED_TRACE(scene);
        VehicleGame game(scene);
        Object& bus = game.TheWorld().Create("Bus", {kWideLane, 0, -2000});
        bus.tag = tag::Buses;
        Object& suspect = game.AwaitSuspect();
        // Into an obstacle, which takes a lane of its own.
        Object& obstacle = game.TheWorld().Spawn(game.The<Bike>().ObstacleLeft,
                                                 {0, 0, game.Player().Position().z - 100});
        // The obstacle is spawned at x 0 and takes its lane afterwards, so a step has to pass
        // before its x is read for steering.
        game.Step();
        game.SteerTo(LaneAt(obstacle.Position().x));
        // Made solid after the lane change, so nothing met on the way across can end the run
        // before this obstacle does.
        game.MakeSolid();
        ASSERT_TRUE(game.RunUntilSent(msg::GameOver, 3));

        EXPECT_THAT(game.SentTo(suspect), testing::Contains("StopAll"));
        EXPECT_EQ(std::ranges::count(game.SentTo(bus), "StopAll"), stopsBuses ? 1 : 0);
        for (const Ref<Object>& car : game.TheWorld().AllTagged(tag::Cars)) {
            EXPECT_THAT(game.SentTo(*car), IsEmpty()) << "parked cars are left alone";
        }
    }
}

TEST(Bike, ATrickBroughtDownWhileStillRisingIsPaidAndFreesTheRider) {
    VehicleGame game("Scene22");
    ASSERT_TRUE(game.RunUntilSent(msg::BikeChaseStarted, 20));
    const Animator& rider = *game.The<Bike>().helianimation;
    const std::size_t from = game.Messages().size();

    game.Click("ClickedTrick01");
    ASSERT_TRUE(rider.IsPlaying("BikeWhellie"));
    game.Click("ClickedTrick01");
    ASSERT_TRUE(rider.IsPlaying("BikeWhellie2")) << "on its way down at once";
    EXPECT_THAT(game.Order({"BikeDoingWheely", "BikeDoneWheely"}, from),
                ElementsAre("BikeDoingWheely", "BikeDoneWheely"));

    // Waits out the full length of the rise, so anything still due at its end would have happened
    // before the checks below.
    game.Run(rider.Length("BikeWhellie") + 0.1);
    EXPECT_THAT(PaidSince(game, from), ElementsAre(15)) << "for the second it was counted";
    EXPECT_THAT(game.Order({"ShowTrickButton01", "ShowTrickButton02", "ShowTrickButton03"}, from),
                ElementsAre("ShowTrickButton01", "ShowTrickButton02", "ShowTrickButton03"));
    EXPECT_TRUE(rider.IsPlaying("BikeDrive")) << "not left holding the wheelie up";
    // The check is inside SteerTo, which expects the glide to end within 2 seconds. A trick that
    // still held the rider would block the steering.
    game.SteerTo(Lane::Left);
}

TEST(Bike, ATrickStillUpWhenAChaseStartsComesDownUnpaidAndIsForgotten) {
    VehicleGame game("Scene22");
    ASSERT_TRUE(game.RunUntilSent(msg::BikeChaseStarted, 20));
    game.Click("ClickedTrick02");
    Object& suspect = game.AwaitSuspect();
    game.Run(1);
    EXPECT_THAT(PaidSince(game, 0), IsEmpty());
    EXPECT_THAT(game.Order({"BikeDoneWheely"}), ElementsAre("BikeDoneWheely"));
    EXPECT_TRUE(game.The<Bike>().helianimation->IsPlaying("BikeNitro"));
    // Noted before the press, so what the HUD was sent earlier, for the first trick, does not
    // count.
    const std::size_t chase = game.Messages().size();
    game.Press("ClickedTrick02");
    EXPECT_THAT(game.SentTo(game.Named("CarNGUI"), chase), IsEmpty()) << "no trick in a chase";

    ASSERT_TRUE(game.Smash(suspect));
    game.Run(0.5);
    // Taken after the smash, whose own GotCash would otherwise stand in the list.
    const std::size_t from = game.Messages().size();
    game.Click("ClickedTrick02");
    game.Run(1.5);
    game.Click("ClickedTrick02");
    game.Run(1);
    // The trick is up for about 1.5 seconds and pays 30, which is two seconds at the 15 found for
    // one above. Time carried over from the trick that the chase cut short would raise it.
    EXPECT_THAT(PaidSince(game, from), ElementsAre(30)) << "its own two seconds alone";
}

}  // namespace
}  // namespace vandrell
