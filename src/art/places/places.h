#pragma once

#include "platform/scene/world.h"

// The fifteen states as scenery. A level calls AddSurroundings once and DressTile for each of its
// two ground tiles. Nothing here has a collider.
namespace vandrell::art {

/// In the order of the level catalogue.
enum class Place {
    Florida,
    California,
    Texas,
    Colorado,
    Nevada,
    Ohio,
    Missouri,
    Virginia,
    Oregon,
    Montana,
    NewYork,
    Arkansas,
    Louisiana,
    SouthCarolina,
    Hawaii,
};
inline constexpr int kPlaceCount = 15;

/// A state's first, second and third level.
enum class Hour { Day, Sunset, Dusk };

inline constexpr double kTileLength = 1411;
/// A tile's scenery begins this far behind its origin and runs kTileLength toward -z. So when the
/// tile jumps, its far end is this far behind the player, and the other tile reaches out of sight.
inline constexpr double kTileLead = 400;
/// The fog is complete within this distance: a chase camera's far clip.
inline constexpr double kViewDistance = 600;
/// Nothing but the road or the water lies nearer to x = 0 than this, up to kHeadroom; in the
/// states that are flown over, up to kFlyingHeadroom.
inline constexpr float kClearHalfWidth = 8;
inline constexpr float kHeadroom = 10;
inline constexpr float kFlyingHeadroom = 17;

/// Where the far view is needed: a level's camera only ever looks down the road.
enum class Outlook { Ahead, AllRound };

/// Adds the sun, the sky and the far view.
void AddSurroundings(World& world, Place place, Hour hour, Outlook outlook = Outlook::Ahead);
/// Adds the road (or the waterway) and all that stands beside it, as one child of `tile` with its
/// surface at that child's y = 0. `index` is 0 for the tile whose origin is at the player's start
/// and 1 for the one kTileLength ahead of it; together they make one endless loop.
Object& DressTile(Object& tile, Place place, Hour hour, int index);

}  // namespace vandrell::art
