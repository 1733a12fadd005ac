// The helicopter, the motorbike and the boat, in their real levels.
#include <gmock/gmock.h>

#include "core/progress.h"
#include "hud/car_ngui.h"
#include "scenes/levels/items.h"
#include "support/level_game.h"
#include "support/piloted_game.h"
#include "vehicles/heli.h"

namespace vandrell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One row describes a vehicle by a level of it and the save key that picks its model. Models count
// from 0, so `models - 1` is the last one, to which topSpeed belongs.
struct Fleet {
    const char* scene;
    const char* key;
    int models;
    double topSpeed;  ///< Of the last model.
    bool yields;
};
// LongFleet picks its row by index, so the number of rows has to agree with the range at the end
// of the file.
constexpr Fleet kFleets[]{{"Scene13", "MyHeli", kHeliModels, 160, true},
                          {"Scene22", "MyBike", kBikeModels, 90, false},
                          {"Scene37", "MyBoat", kBoatModels, 90, true}};

TEST(Vehicles, PickupsAreTakenAtTopSpeed) {
    for (const Fleet& fleet : kFleets) {
        SCOPED_TRACE(fleet.scene);
        LevelGame game(fleet.scene, {{fleet.key, fleet.models - 1}});
        ASSERT_TRUE(game.RunUntil([&] { return game.Speed() >= fleet.topSpeed; }, 10));
        // Pickups alternate between the lanes, beginning with the player's.
        for (const char* make : {"MakeCoins", "MakeCoins", "MakeInvisible", "MakeCoins"}) {
            // With lanes alternating from the player's, the first coins and the invisibility lie
            // in its path, and the second and the last coins in the other lane. A yield, made
            // fifth, is in its path again.
            game.Press(make);
        }
        if (fleet.yields) game.Press("MakeYield");
        game.Run(3.5);
        // One row of five coins at 5 each. Coins from the other lane would lengthen the list, and
        // one missed at speed would shorten it.
        EXPECT_THAT(game.Arguments(msg::GotCash), ElementsAre(5, 5, 5, 5, 5));
        EXPECT_EQ(game.Count(msg::ShowInvisible), 1);
        EXPECT_EQ(game.Count(msg::ShowYield), fleet.yields ? 1 : 0);
    }
}

TEST(Vehicles, EachKindOfLossRunsTheTallyAndSavesTheCash) {
    for (const Fleet& fleet : kFleets) {
        for (const bool crash : {true, false}) {
            SCOPED_TRACE(testing::Message() << fleet.scene << (crash ? " crash" : " escape"));
            LevelGame game(fleet.scene, {{"MyCash", 250}});
            // Cash earned during the run, on top of the 250 saved: the tally must leave 280 in the
            // store.
            Send(game.Player(), msg::AddCash, 30);
            if (crash) {
                game.MakeSolid();
            } else {
                // An escape needs a chase. This message marks its start, and after one more step
                // Camera2 hangs from the suspect, which is how the test finds it without knowing
                // the vehicle class.
                ASSERT_TRUE(game.RunUntilSent(msg::AdjustSmoothTime));
                game.Step();
                Object& suspect = *game.Named("Camera2").Parent();
                // Positive z is behind, so the suspect now trails the player by 16.
                suspect.SetZ(game.Player().Position().z + 16);
            }
            // A crash has to wait until something solid comes along, hence 20 seconds, while an
            // escape must be noticed in little more than 2.
            ASSERT_TRUE(game.RunUntilSent(msg::GameOver, crash ? 20 : 2.1));
            ASSERT_TRUE(game.RunUntilSent(msg::ShowAds, 4));
            const std::vector<std::string> tally{
                "GameOver",       "ShowGameOverBack", "ShowCarsDestroyed",
                "ShowCashEarned", "ShowTotalTime",    "ShowBonus",
                "rotate",         "ShowAds"};
            // The list serves both as the filter and as the expected result, so other messages may
            // come between these, but their order must hold.
            EXPECT_EQ(game.Order(tally), tally);
            EXPECT_EQ(game.Stored().GetInt("MyCash"), 280);
            EXPECT_THAT(game.Errors(), IsEmpty());
        }
    }
}

// Whoever breaks a pane is paid its $75: the HUD counts it, and leaving by the pause alert saves
// it.
TEST(Vehicles, APanePaysTheVehicleThatBreaksIt) {
    for (const char* scene : {"Scene01", "Scene13", "Scene22", "Scene37"}) {
        SCOPED_TRACE(scene);
        LevelGame game(scene, {{"MyCash", 250}});
        // Where the level's pickups would lie: the helicopter's fly at its height.
        game.TheWorld().Spawn(BuildGlassPane, game.Player().Position() - kAxisZ * 1.0);
        game.Step(2);
        EXPECT_THAT(game.Arguments(msg::GotCash), ElementsAre(75));
        // The HUD is read before the alert is answered, so it has to add the 75 to the 250 during
        // play and not at the save.
        EXPECT_EQ(game.The<CarNGUI>().Cash->text, "325");
        Deliver(game.Player(), "AlertClicked", std::string("OK"), Form::Reporting);
        EXPECT_EQ(game.Stored().GetInt("MyCash"), 325);
        EXPECT_THAT(game.Errors(), IsEmpty());
    }
}

TEST(Boat, SinksWhenTheRunIsLost) {
    LevelGame game("Scene37");
    game.MakeSolid();
    ASSERT_TRUE(game.RunUntilSent(msg::GameOver, 20));
    // Read as soon as GameOver is sent, so the boat must already have gone down by then.
    EXPECT_LT(game.Player().Position().y, -5);
}

TEST(Heli, ACraneInTheOtherLaneIsHarmlessAndOneInItsOwnBringsItDown) {
    LevelGame game("Scene13");
    Heli& heli = game.The<Heli>();
    // Stops the helicopter's own repeating calls, so that nothing they do comes between it and the
    // two cranes.
    heli.CancelRepeats();
    game.MakeSolid();
    game.TheWorld().Spawn(heli.CraneLeft, {10, 6.091173, heli.Target().z - 100});
    // The helicopter has to pass the first crane in this time, 100 units in 2 seconds, or the
    // check below would prove nothing.
    game.Run(2);
    EXPECT_FALSE(heli.TheRun().smashed);
    // The position is read afresh, because the helicopter has moved on since the first crane was
    // placed.
    game.TheWorld().Spawn(heli.CraneRight, {-10, 6.091173, heli.Target().z - 100});
    ASSERT_TRUE(game.RunUntilSent(msg::ShowAds, 6));
    EXPECT_NEAR(heli.Target().y, 0, 1.5) << "it lies on the road";
}

TEST(Heli, EveryModelShootsDownANearSuspectInEachStateAndTheNextOneToo) {
    for (const char* scene : {"Scene13", "Scene16", "Scene19"}) {
        for (int model = 0; model < kHeliModels; ++model) {
            SCOPED_TRACE(testing::Message() << scene << " model " << model);
            LevelGame game(scene, {{"MyHeli", model}});
            Heli& heli = game.The<Heli>();
            for (int chase = 0; chase < 2; ++chase) {
                // The suspect is in range before the guns first look, and never out of it.
                const Subscription placing = game.TheWorld().MessageSent.Subscribe(
                    [&](Object& to, std::string_view name, const Argument&) {
                        // Runs while the message is being sent, before the guns can measure. At
                        // 170 the suspect is inside both ranges listed in heli_guns_test.cpp, 180
                        // and 250.
                        if (name == msg::Choosen.name) game.Face(to, 170);
                    });
                ASSERT_TRUE(game.RunUntilSent(msg::Choosen, 16));
                ASSERT_TRUE(game.RunUntilSent(msg::HitCar, 3));
                EXPECT_FALSE(heli.TheRun().chasing);
            }
        }
    }
}

TEST(Bike, EachTrickPaysByTouchesForTheSecondsItWasHeld) {
    for (const char* trick : {"ClickedTrick01", "ClickedTrick02", "ClickedTrick03"}) {
        SCOPED_TRACE(trick);
        Play play("Scene22", 1, {{"FirstTime", 1}});
        World& world = play.TheWorld();
        Object& bike = *world.FindTagged(tag::Player);
        // With nothing to touch, the bike can neither crash nor pick up coins, whose GotCash would
        // mix with the pay for the trick.
        bike.Get<Collider>()->touches = {};
        while (bike.Position().z > -1) play.Step();

        play.Click(trick);
        // A tap on the left half, which would change lanes if no trick were up.
        play.Tap({100, 360});
        play.Step(150);
        EXPECT_EQ(LaneAt(bike.Position().x), Lane::Right) << "no steering during a trick";
        play.Click(trick);
        play.Step(60);
        std::vector<int> paid;
        for (const playtest::SentMessage& sent : play.TakeMessages()) {
            if (sent.name == msg::GotCash.name) paid.push_back(std::get<int>(sent.argument));
        }
        // One payment of 45, three seconds at the 15 that bike_test.cpp finds for one, and the
        // same for all three tricks.
        EXPECT_THAT(paid, ElementsAre(45));
    }
}

class LongFleet : public testing::TestWithParam<int> {};

TEST_P(LongFleet, EveryModelWinsALevel) {
    const Fleet& fleet = kFleets[GetParam()];
    for (int model = 0; model < fleet.models; ++model) {
        EXPECT_EQ(Play(fleet.scene, 1, {{fleet.key, model}}).ToTheEnd(), playtest::Outcome::Won)
            << fleet.key << " " << model;
    }
}

// Range leaves out its end, so this gives rows 0, 1 and 2 of kFleets. The prefix LongRuns lets a
// test filter pick or skip these whole-level runs.
INSTANTIATE_TEST_SUITE_P(LongRuns, LongFleet, testing::Range(0, 3));

}  // namespace
}  // namespace vandrell
