#pragma once

#include "core/levels.h"
#include "platform/scene/world.h"

namespace vandrell {

/// The car's levels of all three modes.
void AddCarLevels(SceneCatalog& scenes);
void AddHeliLevels(SceneCatalog& scenes);
void AddBikeLevels(SceneCatalog& scenes);
void AddBoatLevels(SceneCatalog& scenes);

/// The traffic of one level. Three stars take exactly as many smashes as there are cars, so `cars`
/// is what a clean run in the free vehicle scores. Each suspect starts at the far end of the line,
/// so more traffic means fewer chases.
struct TrafficRow {
    int number;
    int cars;
    int others = 2;    ///< At least.
    int firstCar = 0;  ///< See Lineup.
};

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
