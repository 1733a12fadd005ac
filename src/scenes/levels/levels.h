#pragma once

#include "core/levels.h"
#include "platform/scene/world.h"

namespace vandrell {

/// The car's levels of all three modes.
void AddCarLevels(SceneCatalog& scenes);
void AddHeliLevels(SceneCatalog& scenes);
void AddBikeLevels(SceneCatalog& scenes);
void AddBoatLevels(SceneCatalog& scenes);

/// Adds a scene for each row of a table whose rows have the `number` of their level.
template <class Row, std::size_t N>
void AddLevels(SceneCatalog& scenes, Mode mode, const Row (&rows)[N],
               void (*build)(World&, const Level&, const Row&)) {
    for (const Row& row : rows) {
        const Level level{mode, row.number};
        scenes.push_back({level.SceneName(), [=](World& world) { build(world, level, row); }});
    }
}

}  // namespace vandrell
