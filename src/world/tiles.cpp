/*
 * Keeps the ground under the player's vehicle by moving tiles forward. Each behaviour looks up its
 * kind of vehicle once at the start and passes its target z to Leapfrog every frame.
 */
#include "world/tiles.h"

#include "car/car.h"
#include "platform/scene/world.h"
#include "vehicles/bike.h"
#include "vehicles/boat.h"
#include "vehicles/heli.h"

namespace vandrell {

void Leapfrog(Object& tile, double vehicleZ, double length) {
    // Vehicles drive toward -z. With a length of 1411, a tile at 0 stays while the vehicle is at
    // -1411 and jumps to -2822 once it is beyond that.
    if (vehicleZ - tile.Position().z < -length) tile.Move(kAxisZ * (-2 * length));
}

void GroundReplacement::OnStart() {
    player_ = TheWorld().Find<Car>();
}

void GroundReplacement::OnFrame() {
    if (player_) Leapfrog(Owner(), player_->Target().z, ReplaceValue);
}

void GroundReplacementScene013::OnStart() {
    player_ = TheWorld().Find<Heli>();
}

void GroundReplacementScene013::OnFrame() {
    if (player_) Leapfrog(Owner(), player_->Target().z, kTileLength);
}

void GroundReplacementScene022::OnStart() {
    player_ = TheWorld().Find<Bike>();
}

void GroundReplacementScene022::OnFrame() {
    if (player_) Leapfrog(Owner(), player_->Target().z, kTileLength);
}

void GroundReplacementScene037::OnStart() {
    player_ = TheWorld().Find<Boat>();
}

void GroundReplacementScene037::OnFrame() {
    if (player_) Leapfrog(Owner(), player_->Target().z, kTileLength);
}

}  // namespace vandrell
