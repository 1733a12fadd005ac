/*
 * Gathers the scenes of every part of the game into one catalogue, builds the world from it, and
 * fills in front-end choices when play starts elsewhere.
 */
#include "scenes/catalog.h"

#include <algorithm>

#include "core/keys.h"
#include "core/screens.h"
#include "frontend/mode_chooser.h"
#include "frontend/state_map.h"
#include "platform/prefs/prefs.h"
#include "scenes/levels/levels.h"
#include "scenes/online/online_scenes.h"
#include "scenes/promo/house_ads.h"
#include "scenes/screens/screens.h"
#include "scenes/workshop/menu_workshop.h"
#include "scenes/workshop/workshop.h"

namespace vandrell {

SceneCatalog GameScenes() {
    SceneCatalog scenes;
    AddScreens(scenes);
    AddMenuWorkshops(scenes);
    AddCarLevels(scenes);
    AddHeliLevels(scenes);
    AddBikeLevels(scenes);
    AddBoatLevels(scenes);
    AddOnlineScenes(scenes);
    AddWorkshopScenes(scenes);
    return scenes;
}

std::unique_ptr<World> MakeGame(const EngineOptions& options) {
    auto world = MakeWorld(GameScenes(), options);
    // The ads service refers to the world that owns it, so it can only be added once the world
    // exists.
    world->AddService<Ads>(std::make_unique<HouseAds>(*world));
    return world;
}

void PrepareToStartIn(World& world, std::string_view scene) {
    // These two scenes need no choices made for them.
    if (scene == screen::Introduction || scene == screen::Menu) return;
    Prefs& prefs = world.Use<Prefs>();
    for (const std::string_view setting : {key::HaveMusic, key::UseShadows}) {
        // Only a setting that was never stored is switched on, so a player's earlier choice to
        // turn it off survives.
        if (!prefs.Has(setting)) prefs.SetBool(setting, true);
    }

    const std::optional<Level> level = FindLevel(scene);
    SellectPolice::ChooseMode(level ? level->mode : Mode::Pursuit);
    // A level picker shows the first state that it serves.
    const auto served = std::ranges::find(
        States(), scene, [](const State& each) { return PickerScene(each.vehicle); });
    // A level's own state comes first, then the first state whose picker is this scene. Any other
    // scene falls back to the first state of all, so the list must not be empty.
    const State& first = served != States().end() ? *served : States().front();
    SellectControlNGUI::CurrentState = (level ? level->TheState() : first).name;
}

}  // namespace vandrell
