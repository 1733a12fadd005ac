/*
 * Walks the screens between the menu and a level: the mode chooser, the map of states and the
 * level pickers. Two choices travel between them as static state, the mode set through
 * SellectPolice and the state's name in SellectControlNGUI::CurrentState, while stars in the save
 * decide what is open. FrontEnd resets both choices when it is built, so a test has to set them
 * after that. Timed steps such as messages, tips and the start of a level are checked by running
 * the game just short of or just past the moment.
 */
#include <climits>

#include "art/sound/sounds.h"
#include "frontend/front_end.h"

namespace vandrell {
namespace {

TEST(ModeChooser, AClosedChoiceIsRefusedForFiveSeconds) {
    FrontEnd game("SellectPolice");
    auto& chooser = game.The<SellectPolice>();
    chooser.CanPlayPatrol = chooser.CanPlayOnline = false;
    game.Click("NotChasing");
    game.Run(4);
    game.Click("OnlineChasing");
    // The second refusal came about 4 seconds after the first, so the message is still up at 8.8
    // only if that click started the five seconds anew.
    game.Run(4.8);
    EXPECT_EQ(game.Scene(), "SellectPolice");
    EXPECT_TRUE(game.Shows("Message"));
    EXPECT_EQ(game.Text("Message"), "You must own one of the new none police cars!");
    game.Run(0.3);
    EXPECT_FALSE(game.Shows("Message"));
}

TEST(ModeChooser, OnlyACivilianCarOpensTheClosedChoices) {
    // Car010 is the last police car on the garage's shelf, and Car011 and Car024 are the first and
    // last civilian ones.
    for (const auto& [car, opens] :
         {std::pair{"Car010", false}, {"Car011", true}, {"Car024", true}}) {
        // A bare scene with one chooser is enough here, as the test only reads the two flags it
        // sets from the save.
        TestGame game(
            [](World& world) {
                Object& screen = world.Create("Screen");
                screen.Add<AudioSource>();
                screen.Add<SellectPolice>().Message = world.Create("Message").Add<Label>();
            },
            {{car, 1}});
        EXPECT_EQ(game.The<SellectPolice>().CanPlayPatrol, opens) << car;
        EXPECT_EQ(game.The<SellectPolice>().CanPlayOnline, opens) << car;
    }
}

TEST(ModeChooser, TheOnlineChoiceLeavesTheModeAsItWas) {
    FrontEnd game("Menu");
    game.OpenMap(Mode::Pursuit);
    game.Open("SellectPolice");
    game.Click("OnlineChasing");
    EXPECT_EQ(game.Scene(), "Sellect2Photon");
    // Still the value that OpenMap set for the pursuit; the online choice must not overwrite it.
    EXPECT_TRUE(SellectPolice::WeAreChasing);
}

TEST(StateMap, AThirdLevelOpensTheNextStateInItsOwnModeOnly) {
    FrontEnd game("Menu", {{"FloridaLevel3Stars", 1}});
    game.OpenMap(Mode::Pursuit);
    EXPECT_TRUE(game.Shows("IndiFlorida"));
    game.Click("StarArkansasFun");
    EXPECT_EQ(game.Text("DifficultyGUI"), "Midium");
    EXPECT_EQ(game.Text("LockedGUI"), "Yes");
    EXPECT_FALSE(game.Offers("loadselect"));
    game.Click("StarCaliforniaFun");
    EXPECT_EQ(game.Picture("StarCalifornia"), "StarHiRes");
    EXPECT_FALSE(game.Shows("IndiFlorida"));
    EXPECT_TRUE(game.Offers("loadselect"));

    // Not even in the moment before the remembered state is chosen again.
    game.Open("SellectPolice");
    // The same state has a separate star key in this mode, so the win in the pursuit does not
    // count.
    game.Click("NotChasing");
    EXPECT_FALSE(game.Offers("loadselect"));
    game.Run(0.6);
    EXPECT_TRUE(game.Shows("IndiCalifornia"));
    EXPECT_EQ(game.Picture("StarCalifornia"), "StarLockedHiRes");
    EXPECT_EQ(game.Picture("Badge"), "RunAway");
}

TEST(StateMap, AModeHidesStatesWithoutLevelsAndShowsFloridaButKeepsSuchAChoice) {
    for (const auto& [mode, offered] : {std::pair{Mode::RunAway, 4}, {Mode::CrimeFighting, 3}}) {
        FrontEnd game("Menu");
        // The states that have levels come first in the list, so the index equal to their number
        // is the first state without any.
        const std::string remembered(States()[offered].name);
        SellectControlNGUI::CurrentState = remembered;
        game.OpenMap(mode);
        EXPECT_EQ(game.Text("StateGUI"), "Florida");
        EXPECT_TRUE(game.Shows("IndiFlorida"));
        for (int i = 0; const State& state : States()) {
            EXPECT_EQ(game.Offers(SellectControlNGUI::HandlerOf(state)), i++ < offered);
        }
        EXPECT_EQ(SellectControlNGUI::CurrentState, remembered);

        // Continuing takes Florida's levels, and the choice still outlives the visit.
        game.Click("loadselect");
        EXPECT_EQ(game.Scene(), "SellectCar");
        game.Click("loadlevel1");
        // A chosen level does not open at once; 2.1 seconds are enough for it to load.
        game.Run(2.1);
        EXPECT_EQ(game.Scene(), (Level{mode, 1}).SceneName());
        EXPECT_EQ(SellectControlNGUI::CurrentState, remembered);
        EXPECT_THAT(game.Errors(), testing::IsEmpty());
    }
}

TEST(StateMap, AStateChosenForTheChaseIsChosenAgainAfterAVisitToAModeWithoutIt) {
    FrontEnd game("Menu");
    game.OpenMap(Mode::Pursuit);
    game.Click("StarNevadaFun");
    game.Click("loadmenu");
    game.OpenMap(Mode::CrimeFighting);
    EXPECT_EQ(game.Text("StateGUI"), "Florida");
    game.Click("loadmenu");
    game.OpenMap(Mode::Pursuit);
    EXPECT_EQ(game.Text("StateGUI"), "Nevada");
    EXPECT_TRUE(game.Shows("IndiNevada"));
    EXPECT_FALSE(game.Shows("IndiFlorida"));
}

TEST(StateMap, OnlyTheChosenStarBlinks) {
    FrontEnd game("Menu");
    game.OpenMap(Mode::Pursuit);
    game.Click("StarTexasFun");
    // A reference, so that the conditions below see the sprite's alpha change from frame to frame.
    const float& alpha = game.Named("StarTexas").Get<Sprite>()->color.a;
    for (int blink = 0; blink < 2; ++blink) {
        ASSERT_TRUE(game.RunUntil([&] { return alpha <= 0; }, 1.1));
        // The comparison is exact: after fading out, alpha must land on 0.5 itself, not merely
        // pass near it.
        ASSERT_TRUE(game.RunUntil([&] { return alpha == 0.5f; }, 0.6));
    }
    EXPECT_EQ(game.Named("StarFlorida").Get<Sprite>()->color.a, 1);
}

TEST(LongLevelPicker, EachWinOpensTheWayToTheNextLevel) {
    for (const Mode mode : {Mode::Pursuit, Mode::CrimeFighting, Mode::RunAway}) {
        FrontEnd game("Menu");
        // One game plays the whole mode, so the stars pile up and each level depends on the win
        // before it. In the pursuit, level 4 is button 1 of the second state.
        for (Level level{mode, 1}; level.number <= LevelCount(mode); ++level.number) {
            game.OpenPicker(mode, level.TheState().name);
            EXPECT_EQ(game.Scene(), PickerScene(level.TheState().vehicle));
            game.Click("loadlevel" + std::to_string(level.PlaceInState()));
            game.Run(2.1);
            // Stops at the first level that fails to open, since the ones after it would fail for
            // the same reason.
            ASSERT_EQ(game.Scene(), level.SceneName());
            game.Stored().SetInt(level.StarKey(), 1);
            // The routes used by OpenPicker start from the menu.
            game.Open("Menu");
        }
        EXPECT_THAT(game.Errors(), testing::IsEmpty());
    }
}

TEST(LevelPicker, ShowsRecordsAndRefusesALockedLevel) {
    // Level 1 has no star, so level 2 is locked in spite of its own record, while that record
    // opens level 3. The 99 stars have no picture and show the plain one.
    FrontEnd game("Menu", {{"FloridaLevel2Stars", 2}, {"FloridaLevel3Stars", 99}});
    game.OpenPicker(Mode::Pursuit, "Florida");
    EXPECT_EQ(game.Picture("Level1"), "Level1");
    EXPECT_EQ(game.Picture("Level2"), "Level2-2Star");
    EXPECT_EQ(game.Picture("Level3"), "Level3");
    EXPECT_EQ(game.Text("Level03KM"), "Chase for 200km");

    game.Click("loadlevel2");
    EXPECT_TRUE(game.Hears(art::Sound(art::Sfx::WrongClick)->name));
    EXPECT_FALSE(game.Shows("TutorialCar"));
    game.Click("loadlevel3");
    EXPECT_TRUE(game.Shows("TutorialCar"));
    game.Click("loadmenu");
    // Longer than a level takes to start, so the level 3 chosen before leaving must have been
    // dropped.
    game.Run(3);
    EXPECT_EQ(game.Scene(), "Menu");
}

TEST(LevelPicker, TipsGoOnFromTheStoredOneWhateverItIs) {
    constexpr const char* kFirst = "Tips: Switch lane in the right time";
    constexpr const char* kSecond = "Tips: When chasing keep your eyes on the suspect";
    constexpr const char* kThird = "Tips: Collect Pickups to help arresting the suspects";
    constexpr const char* kLast = "Tips: Complete Colorada's third level at 650/kms";
    // The tip changes 6 seconds after opening. The stored number counts from zero: 1 shows the
    // second tip, and 18 the last, after which the first follows. Numbers outside the range, and
    // 0, act like 1.
    for (const auto& [stored, atOnce, later] : {std::tuple{1, kSecond, kThird},
                                                {18, kLast, kFirst},
                                                {0, kSecond, kThird},
                                                {INT_MIN, kSecond, kThird},
                                                {INT_MAX, kSecond, kThird}}) {
        FrontEnd game("SellectCar", {{"Tips", stored}});
        game.Run(5.9);
        EXPECT_EQ(game.Text("tips"), atOnce) << stored;
        game.Run(0.2);
        EXPECT_EQ(game.Text("tips"), later) << stored;
    }
}

TEST(LevelPicker, TheBoatsShowOneTipAVisit) {
    FrontEnd game("Menu", {{"TipsBoat", 14}});
    SellectPolice::ChooseMode(Mode::Pursuit);
    SellectControlNGUI::CurrentState = "Hawaii";
    game.Open("SellectBoat");
    // Past the 6 seconds after which the car picker would change its tip.
    game.Run(7);
    EXPECT_EQ(game.Text("tips"), "Tips: Go left and right to avoid the boats");
    EXPECT_EQ(game.Stored().GetInt("TipsBoat"), 15);
    game.Open("SellectBoat");
    EXPECT_EQ(game.Text("tips"), "Tips: When chasing keep your eyes on the suspect");
}

TEST(LevelPicker, NeverBuildsALevelThatTheModeLacks) {
    FrontEnd game("Menu");
    SellectControlNGUI::CurrentState = "Hawaii";  // It has no run-away levels.
    // Opened directly, because the map offers no way to Hawaii in this mode. Florida's first
    // run-away level is built instead, and the remembered state stays.
    game.Open("SellectBoat");
    game.Click("loadlevel1");
    game.Run(2.1);
    EXPECT_EQ(game.Scene(), "PatrolScene01");
    EXPECT_THAT(game.Errors(), testing::IsEmpty());
    EXPECT_EQ(SellectControlNGUI::CurrentState, "Hawaii");
}

}  // namespace
}  // namespace vandrell
