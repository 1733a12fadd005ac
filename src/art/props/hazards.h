#pragma once

#include <vector>

#include "art/vehicles/model.h"
#include "platform/render/particles.h"

// What stands in the player's way. Each builder adds looks below the object that it is given, whose
// origin is on the ground unless it says otherwise. Boxes are for colliders, in that object's
// frame.
namespace vandrell::art {

struct ObstacleModel {
    Ref<MeshRenderer> body;  ///< Takes the dents.
    Extent box;
};

inline constexpr int kLaneObstacles = 3;

/// Tyres, a barrier or drums; any number picks one of them. It fills one lane.
ObstacleModel BuildLaneObstacle(Object& obstacle, int kind);
/// The burnt-out shell of a car.
ObstacleModel BuildRoadsideObstacle(Object& obstacle);

struct GlassPaneModel {
    std::vector<Ref<ParticleEmitter>> shards;
    Extent box;
};

/// As wide as one lane.
GlassPaneModel BuildGlassPane(Object& pane);

enum class CraneSide { Left, Right };

/// A tower crane for an origin at (+10, 6.09) on the left or (-10, 6.09) on the right, over ground
/// at y = -0.95. Its load hangs in the nearer lane at the flying height of 8.58, and leaves the
/// other lane free. It rises and swings into place in its first moments. Gives the box of the load.
Extent BuildCrane(Object& crane, CraneSide side);

}  // namespace vandrell::art
