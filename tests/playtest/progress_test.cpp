#include <gtest/gtest.h>

#include "car/car.h"
#include "core/tags.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "playtest/autopilot.h"
#include "scenes/catalog.h"

namespace vandrell::playtest {
namespace {

/// The whole game from its start-up screen, played by touches alone.
class LongProgress : public testing::Test {
protected:
    LongProgress() {
        world.OpenScene("Introduction");
        WaitFor("loadselect");
    }

    void WaitFor(std::string_view handler) {
        for (int frames = 0; frames < 900 && !session.CanClick(handler); ++frames) session.Step();
    }
    void Press(std::string_view handler) {
        WaitFor(handler);
        session.Click(handler);
    }
    void OpenFlorida() {
        for (const char* handler : {"loadselect", "Chasing", "StarFloridaFun", "loadselect"}) {
            Press(handler);
        }
    }
    void Enter(int level) {
        OpenFlorida();
        Press("loadlevel" + std::to_string(level));
        session.Step(125);
        ASSERT_EQ(world.SceneName(), "Scene0" + std::to_string(level));
    }
    void Win(int level) {
        Enter(level);
        for (int tries = 1; Autopilot(session).Play(60 * 600) != Outcome::Won; ++tries) {
            ASSERT_LT(tries, 5);
            Press("RestartClicked");
        }
        Press("EndGameAfterWinning");
        Press("MenuClicked");
        ASSERT_EQ(world.SceneName(), "Menu");
    }
    const Sprite& SpriteNamed(std::string_view name) {
        return *Ref(Ref(world.FindNamed(name))->Get<Sprite>());
    }

    Session session{MakeGame({})};
    World& world = session.TheWorld();
};

TEST_F(LongProgress, WinsOpenTheNextLevelAndThenTheNextState) {
    ASSERT_NO_FATAL_FAILURE(Win(1));
    OpenFlorida();
    EXPECT_TRUE(SpriteNamed("Level1").sprite.ends_with("Star"));
    EXPECT_EQ(SpriteNamed("Level2").color.a, 1);
    EXPECT_LT(SpriteNamed("Level3").color.a, 1);
    Press("loadmenu");

    ASSERT_NO_FATAL_FAILURE(Win(2));
    ASSERT_NO_FATAL_FAILURE(Win(3));
    for (const char* handler : {"loadselect", "Chasing", "StarCaliforniaFun", "loadselect"}) {
        Press(handler);
    }
    Press("loadlevel1");
    session.Step(125);
    EXPECT_EQ(world.SceneName(), "Scene04");
}

TEST_F(LongProgress, ABoughtCarAndABoughtUpgradeShowInALevel) {
    world.Use<Prefs>().SetInt("MyCash", 300'000);
    for (const char* handler : {"showcustomiesbuttons", "loadcustomise", "GoRight", "Buytruck",
                                "loadmenu", "loadstore", "CoinsHowFun01", "CoinsHowFun02",
                                "CoinsHowFun03", "CoinsHowFun04", "CoinsHowFun05", "loadmenu"}) {
        Press(handler);
    }
    Enter(1);
    const Car& car = *Ref(world.Find<Car>());
    EXPECT_EQ(car.carbody->material.texture, car.MyMaterial[2]);

    Autopilot pilot(session);
    while (!world.FindTagged(tag::Coin) && pilot.Play(10) == Outcome::Playing) continue;
    EXPECT_NEAR(world.SecondsInScene(), 15, 0.5);  // A minute without the upgrade.
}

}  // namespace
}  // namespace vandrell::playtest
