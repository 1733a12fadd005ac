#include <climits>

#include "art/sound/sounds.h"
#include "core/messages.h"
#include "frontend/front_end.h"
#include "frontend/start_up.h"
#include "frontend/turntables.h"
#include "platform/net/network.h"
#include "platform/outside/game_services.h"

namespace vandrell {
namespace {

TEST(StartUp, OpensTheMenuAfterTwoSeconds) {
    for (const char* scene : {"Introduction", "WorkshopIntroduction"}) {
        FrontEnd game(scene);
        game.Run(1.9);
        EXPECT_EQ(game.Scene(), scene);
        EXPECT_THAT(game.Use<Mixer>().Playing(), testing::IsEmpty());
        game.Run(0.5);
        EXPECT_EQ(game.Scene(), "Menu");
        EXPECT_TRUE(game.Stored().GetBool("HaveMusic") && game.Stored().GetBool("UseShadows"));
    }
}

TEST(StartUp, TheKeeperFollowsTheScenes) {
    FrontEnd game("Introduction");
    for (const auto& [scene, track] :
         {std::pair{"Menu", 0}, {"SellectPolice", 6}, {"Sellect", 0}, {"Scene01", 6}}) {
        game.Open(scene);
        EXPECT_EQ(MusicDontDestroyOnLoad::curmusic, track) << scene;
    }
}

TEST(Menu, TheMusicButtonRulesEveryScreen) {
    const std::string tune = art::Sound(art::Sfx::MenuTune)->name;
    FrontEnd game("Menu");
    SceneCatalog screens;
    AddScreens(screens);
    for (const bool on : {false, true}) {
        game.Open("Menu");
        game.Click("Tracks");
        EXPECT_EQ(game.Hears(tune), on);
        EXPECT_EQ(game.Text("MusicText"), on ? "Music\nOff" : "Music\nOn");
        for (const Scene& screen : screens) {
            if (screen.name == "Introduction") continue;
            game.Open(screen.name);
            EXPECT_EQ(std::ranges::count(game.Use<Mixer>().Playing(), tune), on) << screen.name;
        }
    }
}

TEST(Menu, AClickIsHeardOnTheNextScreen) {
    FrontEnd game("Menu");
    game.Click("loadstore");
    EXPECT_EQ(game.Scene(), "Store");
    EXPECT_TRUE(game.Hears(art::Sound(art::Sfx::Click)->name));
}

TEST(Menu, OptionsAreStoredAndDialogsClose) {
    FrontEnd game("Menu");
    game.Click("OpenShadowsPanel");
    game.Click("SetToArcadeStyle");
    game.Click("SetShadowsNo");
    EXPECT_FALSE(game.Shows("UseShadowsPanel"));
    EXPECT_EQ(game.Stored().GetInt("Arcade"), 1);
    EXPECT_EQ(game.Stored().GetInt("UseShadows", 1), 0);

    game.Open("Menu");
    EXPECT_TRUE(game.Named("NoFrame").IsActiveItself());
    game.TapOn("Scores");
    EXPECT_TRUE(game.Shows("PopScorePanel"));
    game.Tap(game.Named("PopScorePanel").FindChild("Close")->Get<Widget>()->ScreenRect().Center());
    EXPECT_FALSE(game.Shows("PopScorePanel"));

    game.Click("showcustomiesbuttons");
    EXPECT_FALSE(game.Offers("loadselect"));
    game.Click("loadmenu");
    EXPECT_TRUE(game.Offers("loadselect"));
}

TEST(Menu, FollowingPaysOnceAndNeverWrapsTheBalance) {
    FrontEnd game("Menu");
    for (const char* follow :
         {"RemoveTwitterButton", "RemoveFaceBookButton", "RemoveYouTubeButton"}) {
        game.Stored().SetInt("MyCash", 1000);
        game.Click(follow);
        const int paid = game.Cash() - 1000;
        EXPECT_TRUE(paid >= 50 && paid < 100) << paid;
        EXPECT_EQ(game.Text("messagelabel"), "Got $" + std::to_string(paid) + " Free Coins!");
        game.Open("Menu");
        EXPECT_FALSE(game.Offers(follow));
    }
    FrontEnd rich("Menu", {{"MyCash", INT_MAX - 1}});
    rich.Click("RemoveTwitterButton");
    EXPECT_EQ(rich.Cash(), INT_MAX);
}

TEST(Menu, OfflineItSaysSoAndHidesWhatNeedsTheNet) {
    FrontEnd game("Menu", {}, {.online = false});
    EXPECT_TRUE(game.Shows("internetmessage"));
    for (const char* handler : {"FreeCoins", "LeaderBoard", "Achievement", "FriendRequest"}) {
        EXPECT_FALSE(game.Offers(handler)) << handler;
    }
}

TEST(Menu, OnlyASuccessfulSignInIsAnnounced) {
    FrontEnd game("Menu");
    GameServices& services = game.Use<GameServices>();
    services.playerAlias = "Ace";
    const auto report = [&](int result) {
        Deliver(game.Named("Controller"), "playerAuthenticated", result, Form::Reporting);
    };
    services.ConnectionResult.Raise(false);
    report(0);
    EXPECT_FALSE(game.Shows("internetmessage"));
    EXPECT_EQ(game.Use<Network>().PlayerName(), "Player");

    services.ConnectionResult.Raise(true);
    EXPECT_EQ(game.Text("messagelabel"), "Logged in to Google Play Services");
    report(1);
    EXPECT_EQ(game.Text("messagelabel"), "Logged in to GameCenter");
    EXPECT_EQ(game.Use<Network>().PlayerName(), "Ace");
}

TEST(Showroom, ATurntableTurnsFlashesAndIsResetByBrowsing) {
    FrontEnd game("Customise");
    const auto& lights = game.The<MenuTruckRotate>().lights;
    const Vec3 start = game.Named("truck").Forward();
    EXPECT_TRUE(lights.bluelight->IsActive() && !lights.redlight->IsActive());
    game.Run(1);
    EXPECT_TRUE(lights.redlight->IsActive() && !lights.bluelight->IsActive());
    EXPECT_NEAR(AngleBetween(start, game.Named("truck").Forward()), 15, 0.1);
    game.Click("GoRight");
    EXPECT_NEAR(AngleBetween(start, game.Named("truck").Forward()), 0, 0.5);
}

TEST(Workshop, DecorationsSettleSwipesAreRelayedAndTheAlertLeaves) {
    FrontEnd game("WorkshopMenu");
    const double placed = game.Named("SinkingCar").Position().y;
    game.Run(6.5);
    for (int look = 0; look < 10; ++look, game.Run(0.3)) {
        EXPECT_NEAR(game.Named("SinkingCar").Position().y, placed - 1.1, 0.11);
    }
    EXPECT_DOUBLE_EQ(game.Named("RisingCoin").Position().y, 0.7);
    EXPECT_EQ(game.Named("Backdrop").local.scale, Vec3(5.5, 1, 2.9));

    game.Stroke({0, 40}, 5);
    EXPECT_EQ(game.Text("Status"), "Swiped Up with finger 0");
    game.Stroke({40, 40}, 5);
    EXPECT_EQ(game.Text("Status"), "Swiped Diagonal with finger 0");
    EXPECT_EQ(game.Count(msg::GoUp), 1);

    game.TheWorld().SetTimeScale(0.5);
    game.Click("AlertClicked");
    game.Run(1.1);
    EXPECT_EQ(game.Scene(), "Menu");
    EXPECT_EQ(game.TheWorld().TimeScale(), 1);
    EXPECT_THAT(game.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace vandrell
