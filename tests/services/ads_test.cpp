/*
 * Checks the ad service in a world whose other scenes are empty. The banner is asked for once and
 * then followed through scene loads by reading the widgets the Ui shows. Videos are judged by the
 * results their callback collects, in order.
 */
#include <gmock/gmock.h>

#include "platform/outside/device.h"
#include "platform/ui/ui.h"
#include "scenes/promo/house_ads.h"
#include "scenes/screens/menu_services.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::unique_ptr<World> WorldWithAds() {
    SceneCatalog scenes{{"Introduction", AddAdManager}};
    for (const char* name : {"Menu", "Scene03", "CrimeFightingScene03", "CrimeFightingScene09"}) {
        // These scenes add nothing themselves, so a banner found there was not built by them.
        scenes.push_back({name, [](World&) {}});
    }
    auto world = MakeWorld(std::move(scenes), {});
    world->AddService<Ads>(std::make_unique<HouseAds>(*world));
    return world;
}

TEST(Banner, ExactlyOneShowsAndItIsOnTopOnlyInCrimeFighting) {
    TestGame game(WorldWithAds(), "Introduction");
    const Banner unnamed = game.Use<Ads>().ShowBanner("", BannerPosition::Top);
    for (const auto& [scene, top] : {std::pair{"Menu", false},
                                     {"CrimeFightingScene03", true},
                                     {"CrimeFightingScene09", true},
                                     {"Scene03", false},
                                     {"Menu", false}}) {
        game.TheWorld().LoadScene(scene);
        game.Step();
        // One entry per shown banner: a single one with y above 0 gives {true}, while none or two
        // fail whatever their place.
        std::vector<bool> onTop;
        for (const PlacedWidget& placed : game.Use<Ui>().Shown()) {
            if (placed.widget->Owner().name == "Banner") onTop.push_back(placed.rect.y > 0);
        }
        EXPECT_THAT(onTop, ElementsAre(top)) << scene;
        EXPECT_EQ(game.Use<Ui>().bannerMargins.top > 0, top) << scene;
        EXPECT_EQ(game.Use<Ui>().bannerMargins.bottom > 0, !top) << scene;
    }
}

TEST(Video, ReportsOnceHowItEnded) {
    TestGame game(WorldWithAds(), "Menu");
    Ads& ads = game.Use<Ads>();
    std::vector<VideoResult> results;
    const auto show = [&] { ads.ShowVideo({}, [&](VideoResult end) { results.push_back(end); }); };

    // It plays in real time, since the game is often paused behind it.
    game.TheWorld().SetTimeScale(0.01);
    show();
    game.Run(7);
    EXPECT_THAT(results, IsEmpty());
    // A video that is still playing blocks the next one.
    EXPECT_FALSE(ads.IsVideoReady({}));
    // The eighth second ends it; scaled time would have reached only 0.08 by now.
    game.Run(1);

    show();
    game.Click("SkipVideo");
    // Long enough for a skipped video to have run out, so a late second report would show up as an
    // extra element.
    game.Run(10);

    game.Use<Device>().online = false;
    show();
    game.Step();
    EXPECT_THAT(results,
                ElementsAre(VideoResult::Finished, VideoResult::Skipped, VideoResult::Failed));
    EXPECT_THAT(game.Use<Ui>().Shown(), IsEmpty());
}

}  // namespace
}  // namespace vandrell
