/*
 * Fills the scene catalog with pairs of a scene's name and the function that builds it; no scene
 * is built here.
 */
#include "scenes/screens/screens.h"

#include "core/screens.h"

namespace vandrell {

void AddScreens(SceneCatalog& scenes) {
    const auto add = [&](std::string_view name, std::function<void(World&)> build) {
        scenes.push_back({std::string(name), std::move(build)});
    };
    add(screen::Introduction, BuildIntroduction);
    add(screen::Menu, BuildMenu);
    add(screen::SellectPolice, BuildModeChooser);
    add(screen::Sellect, BuildStateMap);
    for (const Vehicle kind : {Vehicle::Car, Vehicle::Heli, Vehicle::Bike, Vehicle::Boat}) {
        // The kind is captured by value, because the stored function outlives this loop and its
        // variable.
        add(PickerScene(kind), [kind](World& world) { BuildLevelPicker(world, kind); });
    }
    add(screen::Store, BuildStore);
    add(screen::Customise, BuildCarGarage);
    add(screen::CustomiseBike, BuildBikeGarage);
    add(screen::CustomiseBoat, BuildBoatGarage);
    add(screen::CustomiseHeli, BuildHeliGarage);
}

}  // namespace vandrell
