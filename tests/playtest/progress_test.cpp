#include <gtest/gtest.h>

#include "car/car.h"
#include "core/tags.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "playtest/autopilot.h"
#include "playtest/campaign.h"
#include "scenes/catalog.h"

namespace vandrell::playtest {
namespace {

/// The whole game from its start-up screen, played by touches alone.
class LongProgress : public testing::Test {
protected:
    const Sprite& SpriteNamed(std::string_view name) {
        return *Ref(Ref(world.FindNamed(name))->Get<Sprite>());
    }

    Session session{MakeGame({})};
    World& world = session.TheWorld();
    Campaign campaign{session};
};

TEST_F(LongProgress, AWinShowsItsStarsAndOpensOnlyTheNextLevel) {
    ASSERT_TRUE(campaign.Play({Mode::Pursuit, 1}).won);
    campaign.Follow(RouteToPicker(Mode::Pursuit, States().front()));
    EXPECT_TRUE(SpriteNamed("Level1").sprite.ends_with("Star"));
    EXPECT_EQ(SpriteNamed("Level2").color.a, 1);
    EXPECT_LT(SpriteNamed("Level3").color.a, 1);
}

TEST_F(LongProgress, ABoughtCarAndABoughtUpgradeShowInALevel) {
    world.Use<Prefs>().SetInt("MyCash", 300'000);
    campaign.Follow({"showcustomiesbuttons", "loadcustomise", "GoRight", "Buytruck", "loadmenu",
                     "loadstore", "CoinsHowFun01", "CoinsHowFun02", "CoinsHowFun03",
                     "CoinsHowFun04", "CoinsHowFun05", "loadmenu"});
    campaign.Enter({Mode::Pursuit, 1});
    const Car& car = *Ref(world.Find<Car>());
    EXPECT_EQ(car.carbody->material.texture, car.MyMaterial[2]);

    Autopilot pilot(session);
    while (!world.FindTagged(tag::Coin) && pilot.Play(10) == Outcome::Playing) continue;
    EXPECT_NEAR(world.SecondsInScene(), 15, 0.5);  // A minute without the upgrade.
}

}  // namespace
}  // namespace vandrell::playtest
