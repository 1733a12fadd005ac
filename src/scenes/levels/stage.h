#pragma once

#include <array>

#include "art/sound/sounds.h"
#include "core/levels.h"
#include "hud/chase_cameras.h"
#include "platform/scene/world.h"

// What every level stands on and is seen through, whatever its vehicle.
namespace vandrell {

/// Sun, sky and two ground tiles with a solid surface at `start.y`, laid out for a player who
/// starts at `start.z`. The caller gives each tile the behaviour that follows its vehicle.
std::array<Ref<Object>, 2> AddLandscape(World& world, const Level& level, const Vec3& start);

struct CameraStand {
    double height = 4.6;
    double pitch = 6;  ///< Degrees down.
    double fieldOfView = 52;
    /// A chase camera always settles 11 units behind what it follows. To stand farther back it
    /// follows a point this far behind the vehicle.
    double setBack = 0;
};

/// An object with a camera that looks down the road, and a sound source.
Object& AddCameraObject(World& world, const CameraStand& stand);
/// Makes a chase camera follow a vehicle.
void Follow(ChaseRig& rig, Object& vehicle, const CameraStand& stand);
/// The camera of the car and boat levels. Online it is told of its vehicle later.
Object& AddChaseCamera(World& world, const CameraStand& stand, Object* vehicle);

/// A source with a looping clip, not yet playing.
AudioSource& AddLoop(Object& object, art::Sfx sound);

}  // namespace vandrell
