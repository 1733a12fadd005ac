/*
 * Brings levels to their end by a win, a crash or both, and checks the stars, cash and panels that
 * follow. Each case starts its own CarGame from a chosen save, sets up the run with messages to
 * the player or by ramming traffic, waits for a closing message, then reads the store and the
 * message record.
 */
#include "car/car_game.h"
#include "scenes/levels/items.h"

namespace vandrell {
namespace {

using testing::ElementsAre;

TEST(LevelEnd, OnlyTheExactCountOfSmashesEarnsThreeStars) {
    for (const auto& [extra, stars] : {std::pair{-1, 1}, {0, 3}, {1, 2}}) {
        CarGame game("Scene03");
        // The goal is taken from the world, as the number of cars the level starts with. One short
        // of it earns one star, one over earns two.
        const int smashes = static_cast<int>(game.TheWorld().AllTagged(tag::Cars).size()) + extra;
        for (int i = 0; i < smashes; ++i) Send(game.Player(), msg::CarDamaged);
        game.Win();
        EXPECT_EQ(game.Stored().GetInt("FloridaLevel3Stars"), stars) << smashes << " smashes";
    }
}

TEST(LevelEnd, RunningAwayIsRatedByThirtyPoliceCarsPassed) {
    for (const auto& [passed, stars] : {std::pair{28, 1}, {29, 2}, {30, 3}, {31, 2}}) {
        CarGame game("PatrolScene01");
        const Ref<Object> police = game.Tagged(tag::Cars);
        game.LeaveOnly(nullptr);
        game.Run(1.1);
        // The rating goes by messages, not by different cars, so one car can be reported again and
        // again.
        for (int i = 0; i < passed; ++i) Send(game.Player(), msg::GotAway, police);
        game.Win();
        // This mode has a key of its own, apart from the FloridaLevel1Stars of Scene01.
        EXPECT_EQ(game.Stored().GetInt("FloridaLevel1StarsPatrolScene"), stars) << passed;
    }
}

TEST(LevelEnd, TheWinPanelDependsOnTheLevelAndOnEarlierWins) {
    // The last two cases share a save: its star makes Scene09 a repeated win, while the crime
    // fighting level of the same number still counts as won for the first time.
    const struct {
        const char* scene;
        Saved saved;
        const char* panel;
    } cases[]{
        {"Scene08", {}, "ShowUnlockedLevel"},
        {"Scene12", {}, "ShowUnlockedState"},
        {"Scene09", {{"TexasLevel3Stars", 1}}, "ShowNewStars"},
        {"CrimeFightingScene09", {{"TexasLevel3Stars", 1}}, "ShowUnlockedState"},
    };
    for (const auto& each : cases) {
        CarGame game(each.scene, each.saved);
        game.Win();
        // All three names are asked for, so a second panel would fail as well.
        EXPECT_THAT(game.Order({"ShowUnlockedLevel", "ShowUnlockedState", "ShowNewStars"}),
                    ElementsAre(each.panel));
        EXPECT_EQ(game.TheWorld().TimeScale(), 0.01);
    }
}

TEST(LevelEnd, EndingAWonRunTwicePaysTheBonusOnce) {
    CarGame game("Scene01", {{"MyCash", 100}});
    Send(game.Player(), msg::CarDamaged);
    game.Take(BuildCoin);
    game.Win();
    // The win itself saves the takings, 100 plus 5 for the coin. The bonus, which is the trip
    // rounded to a whole number, waits for the end of the run.
    EXPECT_EQ(game.Stored().GetInt("MyCash"), 105);
    game.Press("EndGameAfterWinning");
    game.Run(0.2);
    // This press comes while the first is still being carried out, and must not add the trip
    // again.
    game.Press("EndGameAfterWinning");
    game.Run(6);
    EXPECT_EQ(game.Count(msg::ShowBonus), 1);
    EXPECT_EQ(game.Stored().GetInt("MyCash"), 105 + RoundToInt(game.TheRun().Trip()));
}

// A second game on the same save spends in its store, then wins a level, while this run goes on.
TEST(LevelEnd, EachSaveAddsOnlyTheNewTakingsToWhatIsStoredByThen) {
    CarGame game("Scene01", {{"MyCash", 5000}});
    game.Stored().SetInt("MyCash", 4000);
    Send(game.Player(), msg::CarDamaged);
    game.Take(BuildCoin);
    game.Win();
    // The coin's 5 goes on top of the 4000 stored now. Writing back a balance based on the 5000 at
    // the start would undo the spending.
    EXPECT_EQ(game.Stored().GetInt("MyCash"), 4005);
    game.Stored().SetInt("MyCash", 4805);
    game.Press("EndGameAfterWinning");
    game.Run(6);
    // The 5 was saved with the win, so only the bonus is added here.
    EXPECT_EQ(game.Stored().GetInt("MyCash"), 4805 + RoundToInt(game.TheRun().Trip()));
}

TEST(LevelEnd, AWinThatFallsDueAfterACrashIsRecordedButHoldsNothingUp) {
    CarGame game("Scene01");
    game.Run(2);
    // The goal comes before the crash, so the win falls due when the car is already wrecked: the
    // star is stored but no panel opens.
    game.PassTheGoal();
    ASSERT_TRUE(game.Ram(game.Tagged(tag::Buses)));
    ASSERT_TRUE(game.RunUntilSent(msg::ShowAds, 4));
    EXPECT_EQ(game.Stored().GetInt("FloridaLevel1Stars"), 1);
    EXPECT_EQ(game.Count(msg::ShowUnlockedLevel), 0);
}

TEST(LevelEnd, ACrashBehindTheWinPanelRunsItsTallyAtFullSpeed) {
    CarGame game("Scene01");
    Object& suspect = game.AwaitSuspect();
    game.Win();
    // The car drives towards negative z, so this puts the suspect 17 behind it and lets it escape.
    suspect.SetZ(game.Player().Position().z + 17);
    // Left at the win panel's time scale of 0.01, the tally could not finish within this wait.
    EXPECT_TRUE(game.RunUntilSent(msg::ShowAds, 6));
}

TEST(LevelEnd, ATutorialThatFallsDueAfterACrashIsKeptForAnotherRun) {
    CarGame game("Scene01", {}, Tutorials::Unseen);
    Deliver(game.Named("CarNGUI"), "HideTutorial01", {}, Form::Reporting);
    game.Run(2);
    ASSERT_TRUE(game.Ram(game.Tagged(tag::Buses)));
    game.Run(25);
    EXPECT_EQ(game.Count(msg::ShowTutorial03), 0);
    EXPECT_EQ(game.TheWorld().TimeScale(), 1);
    // An undisturbed run has stored this key once the third tutorial is shown. Without it the next
    // run still counts as the first.
    EXPECT_FALSE(game.Stored().Has("FirstTime"));
}

}  // namespace
}  // namespace vandrell
