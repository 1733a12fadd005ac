#pragma once

#include "core/levels.h"
#include "platform/scene/world.h"

namespace vandrell {

/// Adds the screens from start-up to the loading of a level.
void AddScreens(SceneCatalog& scenes);

void BuildIntroduction(World& world);
void BuildMenu(World& world);
void BuildModeChooser(World& world);
void BuildStateMap(World& world);
void BuildLevelPicker(World& world, Vehicle kind);
void BuildStore(World& world);
void BuildCarGarage(World& world);
void BuildBikeGarage(World& world);
void BuildBoatGarage(World& world);
void BuildHeliGarage(World& world);

}  // namespace vandrell
