/*
 * Plays out chases, losses, tutorials, pickups and roadside crashes in short scripted runs. Each
 * test starts a CarGame from a chosen save, waits for an event or brings it about, and reads the
 * effects from the message record, the store and the run. Car::carsleft and Car::Cash are static,
 * so the counts expected of carsleft hold only if a new game starts it from zero.
 */
#include "car/car_game.h"
#include "platform/audio/mixer.h"
#include "scenes/levels/items.h"
#include "world/traffic_classes.h"

namespace vandrell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The farthest that any vertex has moved. Vertices are paired by index, so both meshes must list
// them in the same order and dented must have at least as many.
double DeepestDent(const Mesh& whole, const Mesh& dented) {
    float deepest = 0;
    for (std::size_t i = 0; i < whole.vertices.size(); ++i) {
        deepest = std::max(deepest,
                           glm::distance(whole.vertices[i].position, dented.vertices[i].position));
    }
    return deepest;
}

TEST(Pursuit, RammingTheSuspectPaysItsSpeedDentsItAndBringsTheNext) {
    CarGame game("Scene01");
    Object& suspect = game.AwaitSuspect();
    EXPECT_NEAR(game.Seconds(), 21, 2.1);
    game.Step(2);
    const double speed = game.Speed();
    // A chase adds 5 to the free car's top speed of 58.8.
    EXPECT_NEAR(speed, 58.8 + 5, 0.2);
    const MeshRenderer& bodywork = *suspect.Get<Cardamage2>()->traffic.vehicle[0];
    // Held from before the crash: the renderer must show another mesh afterwards, and the dent is
    // the difference between the two. Changing this one in place would leave nothing to measure.
    const MeshRef whole = bodywork.GetMesh();

    ASSERT_TRUE(game.Ram(suspect));
    const std::vector<int> paid = game.Arguments(msg::GotCash);
    ASSERT_EQ(paid.size(), 1u);
    // The pay is a whole number and may be 5% off: at a speed of 63.8, 61 to 66 will do.
    EXPECT_NEAR(paid[0], speed, 0.05 * speed);
    EXPECT_EQ(Car::carsleft, 1);
    EXPECT_GT(DeepestDent(*whole, *bodywork.GetMesh()), 0.25);

    const int smashedId = suspect.Id();
    game.Player().Get<Collider>()->touches = {};
    // A new id shows that the chase has moved on to another car.
    EXPECT_NE(game.AwaitSuspect().Id(), smashedId);
    EXPECT_FALSE(game.TheRun().smashed);
    EXPECT_THAT(game.Errors(), IsEmpty());
}

TEST(Pursuit, EachKindOfLossRunsTheTallyAndSavesTakingsAndBonus) {
    // Each entry loses the run in its own way, and the loop below expects the same tally and the
    // same savings from them all. Moving the suspect to 17 behind the car is what lets it escape.
    const std::map<std::string, std::function<void(CarGame&)>> losses{
        {"escape",
         [](CarGame& game) { game.AwaitSuspect().SetZ(game.Player().Position().z + 17); }},
        {"a car between chases",
         [](CarGame& game) { ASSERT_TRUE(game.Ram(game.Tagged(tag::Cars))); }},
        {"a bus", [](CarGame& game) { ASSERT_TRUE(game.Ram(game.Tagged(tag::Buses))); }},
    };
    const std::vector<std::string> tally{"GameOver",       "ShowGameOverBack", "ShowCarsDestroyed",
                                         "ShowCashEarned", "ShowTotalTime",    "ShowBonus",
                                         "rotate",         "ShowAds"};
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        CarGame game("Scene01", {{"MyCash", 250}});
        game.Run(3);
        game.Take(BuildCoin);
        Send(game.Player(), msg::CarDamaged);
        lose(game);
        ASSERT_TRUE(game.RunUntilSent(msg::ShowAds, 5));

        const int bonus = RoundToInt(game.TheRun().Trip());
        EXPECT_EQ(game.Order(tally), tally);
        EXPECT_THAT(game.Arguments(msg::ShowBonus), ElementsAre(bonus));
        // The stored cash, a coin's 5 and the rounded trip: a trip of 180.4 would make 250 + 5 +
        // 180 = 435.
        EXPECT_EQ(game.Stored().GetInt("MyCash"), 250 + 5 + bonus);
        EXPECT_EQ(game.Speed(), 0);
        EXPECT_THAT(game.Errors(), IsEmpty());
    }
}

TEST(Pursuit, ACrashEndsTheChaseAndItsLightsStayOff) {
    CarGame game("Scene01");
    game.AwaitSuspect();
    ASSERT_TRUE(game.Ram(game.Tagged(tag::Buses)));
    ASSERT_TRUE(game.RunUntilSent(msg::ShowAds, 5));
    const VehicleRig& rig = game.The<Car>().rig;
    // Looked at only when the tally is through, so a light switched on again after the crash is
    // caught too.
    EXPECT_FALSE(rig.bluelight->IsActive() || rig.redlight->IsActive());
}

TEST(Pursuit, AFirstRunHoldsForThreeTutorialsAndChasesOnlyAfterThem) {
    CarGame game("Scene01", {}, Tutorials::Unseen);
    // Checks that the open tutorial holds the game, then closes it. An open one slows the world to
    // a hundredth and pauses the sound; the handler must restore full speed at once, as no step is
    // run in between.
    const auto close = [&](const char* handler) {
        EXPECT_EQ(game.TheWorld().TimeScale(), 0.01);
        EXPECT_TRUE(game.Use<Mixer>().IsPaused());
        Deliver(game.Named("CarNGUI"), handler, {}, Form::Reporting);
        EXPECT_EQ(game.TheWorld().TimeScale(), 1);
    };
    close("HideTutorial01");
    ASSERT_TRUE(game.RunUntilSent(msg::ShowTutorial03));
    EXPECT_TRUE(game.Stored().Has("FirstTime"));
    EXPECT_EQ(game.Count(msg::Choosen), 0);
    close("HideTutorial03");
    // Closing the third tutorial chooses the suspect within the same call, so no step is needed
    // before the count goes from 0 to 1.
    EXPECT_EQ(game.Count(msg::Choosen), 1);

    Send(game.Player(), msg::MakeCoins);
    close("HideTutorial02");
    Send(game.Player(), msg::MakeCoins);
    // Only the first MakeCoins brings up this tutorial; the second leaves the count at 1.
    EXPECT_EQ(game.Count(msg::ShowTutorial02), 1);
}

TEST(Pickups, BoughtUpgradesSetThePaceAndThePayAndLanesAlternate) {
    CarGame game("Scene01", {{"CashHow05", 15}, {"CashVal02", 10}, {"YieldHow04", 20}});
    game.LeaveOnly(nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return game.TheWorld().FindTagged(tag::Coin); }));
    // The first coin comes at the 15 seconds stored as CashHow05.
    EXPECT_NEAR(game.Seconds(), 15, 0.05);
    EXPECT_NEAR(game.Player().Position().z - game.Tagged(tag::Coin).Position().z, 170, 1);
    game.Run(5.1);
    // Five coins at the 10 stored as CashVal02; without the upgrade a coin pays 5.
    EXPECT_THAT(game.Arguments(msg::GotCash), ElementsAre(10, 10, 10, 10, 10));
    // It is now about 20.1 seconds into the run, just past the 20 stored as YieldHow04, so the
    // pickup is out.
    EXPECT_EQ(game.Tagged(tag::PickUpYield).Position().x, 2.1);
}

TEST(Pickups, YieldClearsTheLaneAndStopsCoinsUntilItHasBlinkedOut) {
    CarGame game("Scene01");
    game.Take(BuildYieldPickup);
    Object& truck = game.Tagged(tag::Buses);
    game.Face(truck, 90);
    Send(game.Player(), msg::MakeCoins);
    game.Run(1);
    EXPECT_GT(truck.Position().x, 2);
    // The MakeCoins sent a second ago was ignored because yield is in force. The same message at
    // the end of the test does make a coin.
    EXPECT_FALSE(game.TheWorld().FindTagged(tag::Coin));

    game.Run(9.1);
    // About ten seconds after the pickup was taken, the sign has gone on and off equally often, so
    // it ends hidden.
    EXPECT_EQ(game.Count(msg::ShowYield), 7);
    EXPECT_EQ(game.Count(msg::HideYield), 7);
    Send(game.Player(), msg::MakeCoins);
    EXPECT_TRUE(game.TheWorld().FindTagged(tag::Coin));
}

TEST(Pickups, AnInvisibleCarPassesThroughTrafficButStillSmashesTheSuspect) {
    CarGame game("Scene01");
    Object& suspect = game.AwaitSuspect();
    Object& truck = game.Tagged(tag::Buses);
    game.Take(BuildInvisiblePickup);
    game.MakeSolid();
    game.Face(truck, 20);
    game.Run(0.5);
    // The truck was met on the way and did not end the run.
    EXPECT_FALSE(game.TheRun().smashed);

    suspect.SetActive(true);
    ASSERT_TRUE(game.Ram(suspect));
    EXPECT_EQ(game.Count(msg::HitCar), 1);
    game.Run(10);
    EXPECT_FALSE(game.TheRun().IsInvisible());
    // Once the effect has worn off, traffic must be solid again; a collider left as a trigger
    // would let the car drive through it.
    EXPECT_FALSE(game.Tagged(tag::Cars).Get<Collider>()->isTrigger);
}

TEST(Roadside, TheCarClipsAParkedCarOrBreaksAPaneAndDrivesOn) {
    CarGame game("Scene01");
    game.LeaveOnly(nullptr);
    game.MakeSolid();
    game.Run(9);
    // Wherever in a step the two meet.
    for (int i = 0; i < 10; ++i) {
        // The distance grows from 9 to 9.9 in steps of 0.1, which shifts the moment of contact
        // from one round to the next.
        game.TheWorld().Spawn(BuildParkedCar,
                              {-kKerb, 0, game.Player().Position().z - 9 - i * 0.1});
        game.Step(20);
        // Each clipped car counts as a smash, yet the speed stays at its top.
        EXPECT_EQ(Car::carsleft, i + 1);
        EXPECT_NEAR(game.Speed(), 58.8, 0.3);
    }
    EXPECT_THAT(game.Arguments(msg::AddCash), testing::Each(testing::Gt(20)));

    const int before = Car::Cash;
    game.Take(BuildGlassPane);
    // Compared with the cash just before, since the parked cars have already paid into it; the
    // pane itself is worth 75.
    EXPECT_EQ(Car::Cash, before + 75);
}

}  // namespace
}  // namespace vandrell
