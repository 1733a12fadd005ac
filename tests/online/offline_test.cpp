// What the online screens and cars do with no peer at all.
#include <gmock/gmock.h>

#include "core/messages.h"
#include "core/tags.h"
#include "online/fed_car.h"
#include "online/matchmaking.h"
#include "online/police_traffic.h"
#include "platform/physics/collider.h"
#include "scenes/catalog.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

// Runs the matchmaking screen, the police roadblocks and the fed rival car with networking off, in
// one process. Scene tests load a scene with chosen saved values; the traffic tests build a world
// holding only a player and one car. Each then sends messages or advances game time, and reads
// back labels, stored values, recorded messages or positions. Nothing moves between those calls,
// so the order of sends and steps is part of what is tested.
struct Alone : TestGame {
    explicit Alone(const std::string& scene, const Saved& saved = {})
        : TestGame(MakeGame({.online = false}), scene, saved) {}
    std::string Text(std::string_view label) { return Named(label).Get<Label>()->text; }
};

TEST(Matchmaking, DrawsMissingPrizesByThePlayersLevelAndKeepsTheRest) {
    // Slot1Prize is left out of the save so that it must be drawn, while the saved 150 must
    // survive. At level 3 the accepted range is 3 * 75 = 225 to 3 * 99 = 297.
    Alone game("Sellect2Photon", {{"PlayerLevel", 3}, {"Slot2Prize", 150}});
    EXPECT_THAT(game.Stored().GetInt("Slot1Prize"),
                testing::AllOf(testing::Ge(225), testing::Le(297)));
    EXPECT_EQ(game.Text("Slot02HardPrize"), "$150");
    EXPECT_EQ(game.Text("CarRatingLabel"), "600");
    // Doubling this level already overflows a 32-bit int, so the prize has to be capped without
    // wrapping on the way.
    EXPECT_EQ(Alone("Sellect2Photon", {{"PlayerLevel", 2000000000}}).Text("Slot03MedPrize"),
              "$1000");
}

TEST(Matchmaking, TheLastTipStaysItsTimeAndThenTheyBeginAgain) {
    Alone game("Sellect2Photon", {{"Tips", 7}});
    // The two runs straddle six seconds: the tip still stands at 5.9 s and has given way by 6.2 s.
    game.Run(5.9);
    EXPECT_EQ(game.Text("tips"), " Higher Cars Are Faster");
    game.Run(0.3);
    EXPECT_EQ(game.Text("tips"), " Avoid Red Arrows To Not Slow Down");
    EXPECT_EQ(game.Stored().GetInt("Tips"), 2);
}

TEST(Matchmaking, AnEntryRatesARoomAgainstThePlayersOwnCar) {
    Alone game("Sellect2Photon", {{"MyPatrol", 4}});
    RoomJoiner& entry = *game.The<SelectControl2NGUIPhoton>().roomButtons[0];
    Send(entry.Owner(), msg::SetDetails, "Ann");
    // The ratings sit on both sides of the limits, 749 against 750 and 849 against 850. INT_MAX
    // catches a comparison that overflows.
    const std::pair<int, const char*> cases[]{{700, "Join"},       {749, "Challenging"},
                                              {750, "Hard"},       {849, "Very Hard"},
                                              {850, "Impossible"}, {INT_MAX, "Impossible"}};
    // The name was sent only once, so each rating must replace the last one in the label, not be
    // appended to it.
    for (const auto& [rating, word] : cases) {
        Send(entry.Owner(), msg::SetCarRating, rating);
        EXPECT_EQ(entry.PlayerName->text, fmt::format("Ann - {}", rating));
        EXPECT_EQ(entry.DifficultyLabel->text, word);
    }
}

TEST(PoliceTraffic, ReportsBeingPassedAndScoresOnce) {
    TestGame game([](World& world) {
        Object& player = world.Create("Player", {20, 0, -14.9});
        player.tag = tag::Player;
        player.Add<Body>().kinematic = true;
        Object& car = world.Create("Roadblock");
        car.Add<AudioSource>();
        car.Add<Cardamage4>();
    });
    Object& car = game.Named("Roadblock");
    game.Step(2);
    EXPECT_EQ(game.Count(msg::GotAway), 0);
    // 335 degrees is 25 the other way: the yaw mirrors with the side of the road, which the test
    // reads from the car.
    EXPECT_NEAR(EulerAngles(car.Rotation()).y, car.Position().x > 0 ? 335 : 25, 0.01);
    game.Named("Player").SetZ(-15.1);
    game.Step(2);
    // One report for each of the two steps, so being passed is reported repeatedly, unlike the
    // score below.
    EXPECT_EQ(game.Count(msg::GotAway), 2);

    // The car has no Body here, so this finds the player's. A speed of 41.6 must score 42, which
    // truncation would make 41.
    game.The<Body>().velocity.z = -41.6;
    Send(car, msg::Smashed);
    Send(car, msg::Smashed);
    EXPECT_THAT(game.Arguments(msg::HitCar), testing::ElementsAre(42));
}

TEST(PoliceTraffic, AWreckKnockedAsTheRunEndsComesToRestByTheRoad) {
    TestGame game([](World& world) {
        Object& player = world.Create("Player", {0, 0, 40});
        player.tag = tag::Player;
        player.Add<Body>().kinematic = true;
        Object& car = world.Create("Roadblock");
        car.Add<AudioSource>();
        car.Add<Body>();
        car.Add<Collider>();
        car.Add<Cardamage4>().GotChoosen = true;
    });
    Object& car = game.Named("Roadblock");
    game.Step();
    // The player drives into it, and that crash ends the run in the same frame.
    car.Get<Cardamage4>()->OnTrigger(game.Named("Player"));
    Send(car, msg::StopAll);
    game.Run(3);
    // Either side will do, but the tolerance leaves no room for a car still drifting.
    EXPECT_NEAR(std::abs(car.Position().x), 7, 1e-9);
    EXPECT_THAT(game.Errors(), testing::IsEmpty());
}

TEST(FedCar, FollowsItsFeedOnItsLaneUntilTheFinish) {
    Alone game("WorkshopRival");
    Object& car = game.Named("Rival");
    game.Run(10);
    EXPECT_LT(glm::distance(car.Position(), Vec3(7.137651, 0, -225)), 1.5);
    EXPECT_GT(car.Up().y, 0.99);
    ASSERT_TRUE(game.RunUntil([&] { return !game.The<CarEnemyMultiPlayer>().IsEnabled(); }, 30));
    // The car covers about 22 units a second on the way, so one that rolled on after the finish
    // would leave the band of 5.
    game.Run(1);
    EXPECT_NEAR(car.Position().z, -800, 5);
}

TEST(FedCar, TakesAModelByItsNumberAndIgnoresInvalidTexts) {
    Alone game("WorkshopRival");
    // With the feed off, only the messages sent below reach the car.
    game.Named("Feed").SetActive(false);
    auto& rival = game.The<CarEnemyMultiPlayer>();
    Send(rival.Owner(), msg::MyCars, "3.9");
    Send(rival.Owner(), msg::drivervalue, "-50.5, 0");
    for (const char* text : {"", "x", "nan", "1e99"}) Send(rival.Owner(), msg::MyCars, text);
    for (const char* text : {"7", "7,", "a,b", "1,inf", "1,5,2"})
        Send(rival.Owner(), msg::drivervalue, text);
    game.Step();
    // Four bad models and five bad positions make nine, so "3.9" and "-50.5, 0" passed without a
    // warning.
    EXPECT_EQ(game.Logged(log::Level::Warning).size(), 9u);
    EXPECT_NEAR(rival.Owner().Position().z, -50.5, 0.01);
    EXPECT_EQ(rival.chassis.engine.maxTorque, 3300);
    EXPECT_EQ(rival.chassis.engine.maxRPM, 6600);

    // A number this large still selects a model, replacing the earlier torque of 3300.
    Send(rival.Owner(), msg::MyCars, "40");
    EXPECT_EQ(rival.chassis.engine.maxTorque, 6000);
    EXPECT_EQ(rival.skinned[0]->material.texture, rival.MyMaterial[3]);
}

}  // namespace
}  // namespace vandrell
