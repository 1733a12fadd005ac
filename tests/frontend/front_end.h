#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/mode_chooser.h"
#include "frontend/state_map.h"
#include "platform/base/assets.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "playtest/campaign.h"
#include "scenes/promo/house_ads.h"
#include "scenes/screens/screens.h"
#include "scenes/workshop/menu_workshop.h"
#include "support/test_game.h"

namespace vandrell {

/// The real screens in a newly started game. Its levels are empty scenes, which load at once.
class FrontEnd : public TestGame {
public:
    explicit FrontEnd(const std::string& scene, const Saved& saved = {},
                      const EngineOptions& options = {})
        : TestGame(MakeFrontEnd(options), scene, saved) {
        Step();
    }

    const std::string& Scene() { return TheWorld().SceneName(); }
    void Open(std::string_view scene) {
        TheWorld().OpenScene(scene);
        Step();
    }
    bool Shows(std::string_view name) { return Named(name).IsActive(); }
    bool Offers(std::string_view handler) { return Use<Ui>().FindButton(handler); }
    const std::string& Text(std::string_view name) { return Ref(Named(name).Get<Label>())->text; }
    /// The picture on a sprite; the test fails if there is no such file.
    const std::string& Picture(std::string_view name) {
        const std::string& sprite = Ref(Named(name).Get<Sprite>())->sprite;
        EXPECT_TRUE(ReadFile(AssetPath("sprites/" + sprite + ".svg"))) << sprite;
        return sprite;
    }
    int Cash() { return Stored().GetInt("MyCash"); }
    bool Hears(const std::string& clip) { return std::ranges::count(Use<Mixer>().Playing(), clip); }

    /// From the menu to the map of a mode, once it has come to rest.
    void OpenMap(Mode mode) {
        for (const std::string& handler : playtest::RouteToMap(mode)) Click(handler);
        Run(0.6);
    }
    /// From the menu to a state's levels.
    void OpenPicker(Mode mode, std::string_view state) {
        for (const auto& handler : playtest::RouteToPicker(mode, *FindState(state))) Click(handler);
        Step();
    }
    /// One stroke across the middle of the screen, in `events` equal movements.
    void Stroke(Vec2 movement, int events = 1) {
        Vec2 at{640, 400};
        Use<Input>().PressFinger(0, at);
        Step();
        for (int i = 0; i < events; ++i) {
            Use<Input>().MoveFinger(0, at += movement);
            Step();
        }
        Use<Input>().LiftFinger(0);
        Step();
    }

private:
    static std::unique_ptr<World> MakeFrontEnd(const EngineOptions& options) {
        SellectPolice::ChooseMode(Mode::RunAway);
        SellectControlNGUI::CurrentState.clear();
        SceneCatalog scenes{{"Sellect2Photon", [](World&) {}}};
        AddScreens(scenes);
        AddMenuWorkshops(scenes);
        for (const Level& level : playtest::CampaignLevels()) {
            scenes.push_back({level.SceneName(), [](World&) {}});
        }
        auto world = MakeWorld(std::move(scenes), options);
        world->AddService<Ads>(std::make_unique<HouseAds>(*world));
        return world;
    }
};

}  // namespace vandrell
