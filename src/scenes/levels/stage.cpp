/*
 * Lays out the ground, the surroundings and the camera of a level, and offers a helper for looping
 * sounds. The road runs towards negative z: the second tile lies that way, the camera is turned
 * half round to look along it, and a point behind a vehicle has a larger z. A chase camera can be
 * given its vehicle at once or later, through Follow.
 */
#include "scenes/levels/stage.h"

#include "art/places/places.h"
#include "core/layers.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "world/tiles.h"

namespace vandrell {
namespace {

static_assert(art::kTileLength == kTileLength, "A tile must jump by what its scenery covers.");

constexpr double kGroundWidth = 200, kGroundDepth = 10;
constexpr double kTileOverlap = 10;  // so that no wheel finds the seam

}  // namespace

std::array<Ref<Object>, 2> AddLandscape(World& world, const Level& level, const Vec3& start) {
    // Levels count from 1, so 1 is taken off before dividing: level 1 and level kLevelsPerState
    // both give place 0, the next one place 1.
    const auto place = static_cast<art::Place>((level.number - 1) / kLevelsPerState);
    const auto hour = static_cast<art::Hour>(level.PlaceInState() - 1);
    art::AddSurroundings(world, place, hour);

    std::array<Ref<Object>, 2> tiles;
    for (int i = 0; i < std::ssize(tiles); ++i) {
        Object& tile = world.Create("Ground", {0, start.y, start.z - i * art::kTileLength});
        tile.layer = layer::Ground;
        art::DressTile(tile, place, hour, i);
        auto& surface = tile.Add<Collider>();
        // Sunk by half its depth, so that the top is level with the tile. The extra length is
        // shared by both ends, 5 each, so neighbours overlap by 10.
        surface.center = {0, -kGroundDepth / 2, art::kTileLead - art::kTileLength / 2};
        surface.size = {kGroundWidth, kGroundDepth, art::kTileLength + kTileOverlap};
        tiles[i] = tile;
    }
    return tiles;
}

Object& AddCameraObject(World& world, const CameraStand& stand) {
    Object& object = world.Create("Camera", {0, stand.height, 0});
    object.SetRotation(Euler(stand.pitch, 180, 0));
    auto& camera = object.Add<Camera>();
    camera.fieldOfView = stand.fieldOfView;
    camera.farClip = art::kViewDistance;
    object.Add<AudioSource>();
    return object;
}

void Follow(ChaseRig& rig, Object& vehicle, const CameraStand& stand) {
    // The anchor is a child and moves with the vehicle. A setBack of 4 would put the camera 11 + 4
    // = 15 units behind it.
    rig.target =
        stand.setBack > 0 ? vehicle.AddChild("CameraAnchor", kAxisZ * stand.setBack) : vehicle;
    rig.camerasound = art::Sound(art::Sfx::CameraZoom);
}

Object& AddChaseCamera(World& world, const CameraStand& stand, Object* vehicle) {
    Object& camera = AddCameraObject(world, stand);
    auto& control = camera.Add<CameraControl>();
    control.SpeedSound = art::Sound(art::Sfx::Whoosh);
    control.SlowSound = art::Sound(art::Sfx::SlowDown);
    control.rig.camerasound = art::Sound(art::Sfx::CameraZoom);
    if (!vehicle) return camera;
    Follow(control.rig, *vehicle, stand);
    // Starts the camera in place behind its target, instead of at z = 0 where it was created.
    camera.SetZ(control.rig.target->Position().z + control.rig.ZPosAdjust);
    return camera;
}

AudioSource& AddLoop(Object& object, art::Sfx sound) {
    auto& source = object.Add<AudioSource>();
    source.clip = art::Sound(sound);
    source.loop = true;
    return source;
}

}  // namespace vandrell
