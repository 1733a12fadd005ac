/*
 * Tests what is special to crime fighting and to running away: hits and switching of weapons in
 * the one, the pursuer's distance and place on the screen in the other. Fire chooses a weapon and
 * pulls the trigger through messages, Hits reads the outcome from the message record, and
 * SeesThePursuer looks through the main camera.
 */
#include "car/car_game.h"
#include "platform/render/camera.h"
#include "scenes/levels/items.h"

namespace vandrell {
namespace {

using testing::ElementsAre;

void Fire(CarGame& game, int weapon) {
    Send(game.Player(), msg::SetWeapon, weapon);
    Send(game.Player(), msg::StartShooting);
}

// Adds up both kinds of hit, so that a test need not know which of them a weapon makes.
int Hits(const CarGame& game) {
    return game.Count(msg::MakeSparks) + game.Count(msg::MakeExplosion);
}

TEST(Guns, ShootingDownABystanderTakesItsHitsAtAnyRangeAndLosesTheRun) {
    const struct {
        std::string_view target;
        int weapon, hits;
    } cases[]{{tag::Cars, 1, 4},
              {tag::Cars, 2, 4},
              {tag::Cars, 3, 1},
              {tag::Buses, 1, 5},
              {tag::Buses, 3, 2}};
    for (const auto& each : cases) {
        for (const double range : {12, 57, 400}) {
            SCOPED_TRACE(fmt::format("{}, weapon {}, at {}", each.target, each.weapon, range));
            CarGame game("CrimeFightingScene01", {{"MyTruck", 10}});
            game.Run(7);
            Object& target = game.Tagged(each.target);
            game.Face(target, range);
            Fire(game, each.weapon);
            // The time allowed is 1.3 seconds for the first hit and 0.92 for each one after it:
            // four hits get 4.06 seconds, a single one 1.3.
            ASSERT_TRUE(game.RunUntil(
                [&] {
                    // Put back in every step, so the range stays as chosen although the player
                    // drives on.
                    target.SetZ(game.Player().Position().z - range);
                    return game.Count(msg::EndCrimeFighting) > 0;
                },
                (each.hits - 1) * 0.92 + 1.3));
            EXPECT_EQ(Hits(game), each.hits);
            EXPECT_TRUE(game.RunUntilSent(msg::GameOver, 1));
        }
    }
}

TEST(Guns, ShootingDownTheSuspectCountsAsASmash) {
    CarGame game("CrimeFightingScene01");
    game.Face(game.AwaitSuspect(), 80);
    Fire(game, 3);
    ASSERT_TRUE(game.RunUntilSent(msg::NextCar, 1));
    EXPECT_EQ(Car::carsleft, 1);
    // Shooting the suspect ends the chase but not the run.
    EXPECT_FALSE(game.TheRun().chasing || game.TheRun().smashed);
}

TEST(Guns, ReleasingFireStopsTheGunThatWasStarted) {
    CarGame game("CrimeFightingScene01");
    game.LeaveOnly(nullptr);
    Fire(game, 2);
    game.Run(1);
    // The weapon changes while gun 2 is still firing. StopShooting must reach the gun that was
    // started; going by the weapon now set, it would leave gun 2 running.
    Send(game.Player(), msg::SetWeapon, 3);
    Send(game.Player(), msg::StopShooting);
    game.Step();
    const std::size_t fired = game.TheWorld().AllTagged(tag::Bullet).size();
    EXPECT_EQ(fired, 4u);
    game.Run(2);
    // Had the gun gone on, there would be more bullets two seconds later.
    EXPECT_EQ(game.TheWorld().AllTagged(tag::Bullet).size(), fired);

    Send(game.Player(), msg::StartShooting);
    game.Step();
    // A single entry also shows that the burst with weapon 2 started no rocket.
    EXPECT_THAT(game.Arguments(msg::StartShootingRocket), ElementsAre(testing::DoubleEq(0.3)));
}

bool SeesThePursuer(CarGame& game) {
    const Vec3 lightBar = game.Named("Pursuer").Position() + kAxisY * 1.6;
    const auto point = MainCamera(game.TheWorld())->ViewPointOf(lightBar, 16.0 / 9);
    // A point that cannot be projected comes back empty and counts as unseen; otherwise it must
    // lie within the unit square of the view.
    return point && Rect{0, 0, 1, 1}.Contains(*point);
}

TEST(RunAway, ArrowsMoveThePursuerWhichIsSeenAtTheStartAndWhenItClosesIn) {
    CarGame game("PatrolScene01");
    game.LeaveOnly(nullptr);
    EXPECT_TRUE(SeesThePursuer(game));
    game.Run(10);
    game.Take(BuildSpeedArrow);
    // The arrow adds 5 to the top speed of 58.8.
    EXPECT_NEAR(game.Speed(), 58.8 + 5, 0.3);
    for (int i = 0; i < 2; ++i) game.Take(BuildSlowArrow);
    game.Run(8);
    EXPECT_TRUE(SeesThePursuer(game));

    for (int i = 0; i < 2; ++i) game.Take(BuildSlowArrow);
    // The list ends 12, 5, -2, -2: it falls by 7 at a time and then stays at -2.
    EXPECT_THAT(game.Arguments(msg::DistanceTimer), ElementsAre(12, 19, 8.5, 12, 5, -2, -2));
    game.MakeSolid();
    game.Run(8);
    EXPECT_TRUE(SeesThePursuer(game));
    // Even with the pursuer at its closest, the run goes on.
    EXPECT_FALSE(game.TheRun().smashed);
}

TEST(RunAway, AfterACrashThePursuerSwingsPastAndBlocksTheRoad) {
    CarGame game("PatrolScene07", {{"MyPatrol", 2}});
    game.Run(10);
    ASSERT_TRUE(game.Ram(game.Tagged(tag::Cars)));
    ASSERT_TRUE(game.RunUntilSent(msg::ShowAds, 5));
    const Vec3 offset = game.Named("Pursuer").Position() - game.Player().Position();
    EXPECT_GT(offset.x, 3.9);
    // The car faces negative z, so the pursuer has come to rest ahead of it.
    EXPECT_LT(offset.z, -4.9);
    EXPECT_TRUE(SeesThePursuer(game));
}

}  // namespace
}  // namespace vandrell
