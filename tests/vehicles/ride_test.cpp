// What the boat, the motorbike and the helicopter have in common: a suspect is smashed, gets away,
// or the level is won after the distance goal.
#include "core/levels.h"
#include "vehicles/vehicle_game.h"

namespace vandrell {
namespace {

using testing::ElementsAre;

struct Ride {
    const char* scene;  ///< Has heavy traffic, where the vehicle's levels have any.
    int* Cash;          ///< The vehicle class's balance during a level.
    int* carsleft;
    bool recycles;  ///< Moves traffic that it has passed on ahead.
};
const Ride kRides[]{{"Scene38", &Boat::Cash, &Boat::carsleft, true},
                    {"Scene25", &Bike::Cash, &Bike::carsleft, false},
                    {"Scene14", &Heli::Cash, &Heli::carsleft, true}};

class Rides : public testing::TestWithParam<Ride> {};

std::string SceneOf(const testing::TestParamInfo<Ride>& info) {
    return info.param.scene;
}

TEST_P(Rides, ASmashedSuspectIsPaidOnceAndTheNextChaseFollows) {
    const Ride& ride = GetParam();
    VehicleGame game(ride.scene, {{"MyCash", 100}});
    Object& suspect = game.AwaitSuspect();
    ASSERT_TRUE(game.Smash(suspect));
    game.Run(0.5);

    ASSERT_THAT(game.Arguments(msg::HitCar), testing::SizeIs(1));
    const int points = game.Arguments(msg::HitCar)[0];
    EXPECT_GT(points, 0);
    EXPECT_EQ(*ride.Cash, 100 + points);
    EXPECT_THAT(game.Arguments(msg::GotCash), ElementsAre(points));
    EXPECT_EQ(*ride.carsleft, 1);
    EXPECT_EQ(suspect.tag, tag::Smashed);
    EXPECT_FALSE(game.TheRun().chasing);
    EXPECT_FALSE(game.TheRun().smashed);

    EXPECT_TRUE(game.RunUntil(
        [&] { return game.TheRun().chasing && game.TheRun().CurCarChoosen.Get() != &suspect; },
        25));
    EXPECT_EQ(*ride.carsleft, 1);
}

TEST_P(Rides, OnlyTheSuspectGettingAwayLosesTheRun) {
    const Ride& ride = GetParam();
    VehicleGame game(ride.scene);
    Object& suspect = game.AwaitSuspect();
    const double behind = game.Player().Position().z + 16;

    // Other traffic that falls behind during the chase does no harm.
    std::vector<Ref<Object>> passed;
    for (const std::string_view kind : {tag::Cars, tag::Buses}) {
        for (const Ref<Object>& other : game.TheWorld().AllTagged(kind)) {
            if (other.Get() == &suspect) continue;
            other->SetZ(behind);
            passed.push_back(other);
            break;
        }
    }
    game.Run(0.5);
    EXPECT_FALSE(game.TheRun().smashed);
    EXPECT_TRUE(game.TheRun().chasing);
    if (ride.recycles) {
        ASSERT_EQ(passed.size(), 2u) << "one of each kind";
        for (const Ref<Object>& other : passed) {
            EXPECT_LT(other->Position().z, game.Player().Position().z - 30) << other->name;
        }
    }

    game.LetEscape(suspect);
    ASSERT_TRUE(game.RunUntilSent(msg::GameOver, 2.5));
    EXPECT_TRUE(game.TheRun().smashed);
    EXPECT_FALSE(game.TheRun().chasing);
    EXPECT_EQ(game.Count(msg::SetFinishedLevel), 0);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, Rides, testing::ValuesIn(kRides), SceneOf);

struct Win {
    const char* scene;
    bool replay;        ///< The level has been won before.
    const char* panel;  ///< What the win shows.
    const char* opens;  ///< The level that the first win lets the player choose.
};
const Win kWins[]{
    {"Scene38", false, "ShowUnlockedLevel", "Scene39"},
    {"Scene39", false, "ShowUnlockedState", "Scene40"},
    {"Scene39", true, "ShowNewStars", nullptr},
    {"Scene26", false, "ShowUnlockedLevel", "Scene27"},
    {"Scene27", false, "ShowUnlockedState", "Scene28"},
    {"Scene27", true, "ShowNewStars", nullptr},
    {"Scene14", false, "ShowUnlockedLevel", "Scene15"},
    {"Scene15", false, "ShowUnlockedState", "Scene16"},
    {"Scene15", true, "ShowNewStars", nullptr},
};

bool IsOpen(const Prefs& prefs, const Level& level) {
    return level.PlaceInState() == 1 ? IsStateOpen(prefs, level.TheState(), level.mode)
                                     : IsLevelSelectable(prefs, level);
}

class Wins : public testing::TestWithParam<Win> {};

TEST_P(Wins, PassingTheGoalWinsAtTheNextSmash) {
    const Win& win = GetParam();
    const Level level = *FindLevel(win.scene);
    Saved saved{{"MyCash", 100}};
    if (win.replay) saved.emplace_back(level.StarKey(), 3);
    VehicleGame game(win.scene, saved);
    if (win.opens) {
        EXPECT_FALSE(IsOpen(game.Stored(), *FindLevel(win.opens)));
    }

    Object& suspect = game.AwaitSuspect();
    // Out of the helicopter's range, so that only the smash below can end the chase.
    suspect.SetZ(game.Player().Position().z - 300);
    game.PassTheGoal();
    game.Run(3);
    EXPECT_EQ(game.Count(msg::SetFinishedLevel), 0) << "the goal is looked at after a smash";
    ASSERT_TRUE(game.Smash(suspect));
    ASSERT_TRUE(game.RunUntilSent(msg::SetFinishedLevel, 3));

    EXPECT_THAT(game.Order({"ShowUnlockedLevel", "ShowUnlockedState", "ShowNewStars"}),
                ElementsAre(win.panel));
    EXPECT_EQ(game.TheWorld().TimeScale(), kHeldTimeScale);
    EXPECT_EQ(game.Stored().GetInt(level.StarKey()), 1) << "one smash of many";
    EXPECT_EQ(game.Stored().GetInt("MyCash"), 100 + game.Arguments(msg::HitCar).at(0));
    if (win.opens) {
        EXPECT_TRUE(IsOpen(game.Stored(), *FindLevel(win.opens)));
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, Wins, testing::ValuesIn(kWins),
                         [](const testing::TestParamInfo<Win>& info) {
                             return std::string(info.param.scene) +
                                    (info.param.replay ? "Again" : "");
                         });

}  // namespace
}  // namespace vandrell
