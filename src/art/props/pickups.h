#pragma once

#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"

// What floats over the road to be taken or followed. Each builder adds looks below the object that
// it is given, centred on it.
namespace vandrell::art {

/// Also turns the object so that its own z, about which a coin spins, points up.
void BuildCoin(Object& coin);
/// These two spin about y.
void BuildYieldPickup(Object& pickup);
void BuildInvisiblePickup(Object& pickup);
/// Red chevrons that point back at the player, and blue ones that point ahead.
void BuildSlowArrow(Object& arrow);
void BuildSpeedArrow(Object& arrow);

struct SuspectMarker {
    Ref<MeshRenderer> arrow;  ///< On a child of its own, with its point at that child's origin.
    Ref<LensFlare> flash;     ///< On another child.
};

/// Both are put at `roof`, and are shown; the arrow is meant to bob 2 to 4 units above that.
SuspectMarker AddSuspectMarker(Object& vehicle, const Vec3& roof);

}  // namespace vandrell::art
