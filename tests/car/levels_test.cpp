// Whole levels, played by the autopilot.
#include <set>

#include "art/places/places.h"
#include "car/car_game.h"
#include "support/piloted_game.h"

namespace vandrell {
namespace {

using playtest::Outcome;

// The parameter is the scene to play; each test makes its own Play from it.
class LongCarLevel : public testing::TestWithParam<const char*> {};

TEST_P(LongCarLevel, IsWonFromAnEmptySaveWithNoTrafficAppearingInView) {
    Play play(GetParam(), 1);
    World& world = play.TheWorld();
    // Starts at the limit, so only a placement nearer than that can lower it and fail the check at
    // the end.
    double nearest = art::kViewDistance;
    const Subscription watching =
        world.MessageSent.Subscribe([&](Object&, std::string_view name, const Argument& z) {
            if (name != msg::SetMyNewPos.name) return;
            const double player = world.FindTagged(tag::Player)->Position().z;
            // The car drives towards negative z, so this is the distance ahead: a player at -100
            // and a new place at -400 give 300.
            nearest = std::min(nearest, player - std::get<double>(z));
        });
    ASSERT_EQ(play.ToTheEnd(), Outcome::Won);
    EXPECT_GE(nearest, art::kViewDistance);
    EXPECT_TRUE(world.Use<Prefs>().Has(FindLevel(GetParam())->StarKey()));
    for (const log::Line& line : play.TakeLog())
        EXPECT_LT(line.level, log::Level::Warning) << line.text;
}

INSTANTIATE_TEST_SUITE_P(LongRuns, LongCarLevel,
                         testing::Values("Scene01", "Scene07", "Scene10", "PatrolScene03",
                                         "CrimeFightingScene01"));

TEST(LongAutopilot, ShootsSuspectsDownWithEachWeapon) {
    Play play("CrimeFightingScene02", 1, {{"Weapon02", 50}, {"Weapon03", 50}});
    ASSERT_EQ(play.ToTheEnd(), Outcome::Won);
    // The messages are gone through in the order sent, and the end of a chase is credited to the
    // weapon last set. Before the first SetWeapon that is weapon 1.
    int weapon = 1;
    std::set<int> killers;
    for (const playtest::SentMessage& sent : play.TakeMessages()) {
        if (sent.name == msg::SetWeapon.name) weapon = std::get<int>(sent.argument);
        if (sent.name == msg::EndChaseCrimeFighting.name) killers.insert(weapon);
    }
    // A set is sorted and holds each weapon once, so the order of the kills does not matter.
    EXPECT_THAT(killers, testing::ElementsAre(1, 2, 3));
}

TEST(CarLevels, DoingNothingLosesInEachMode) {
    for (const char* scene : {"Scene01", "PatrolScene01", "CrimeFightingScene01"}) {
        CarGame game(scene);
        game.MakeSolid();
        // No control is touched, so the run has to be lost by itself within this time.
        EXPECT_TRUE(game.RunUntilSent(msg::GameOver, 40)) << scene;
    }
}

}  // namespace
}  // namespace vandrell
