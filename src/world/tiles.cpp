#include "world/tiles.h"

#include "car/car.h"
#include "platform/scene/world.h"
#include "vehicles/bike.h"
#include "vehicles/boat.h"
#include "vehicles/heli.h"

namespace vandrell {
namespace {

template <class Vehicle>
void Leapfrog(Object& tile, const Ref<Vehicle>& player, double length) {
    if (player && player->Target().z - tile.Position().z < -length)
        tile.Move(kAxisZ * (-2 * length));
}

}  // namespace

void GroundReplacement::OnStart() {
    player_ = TheWorld().Find<Car>();
}

void GroundReplacement::OnFrame() {
    Leapfrog(Owner(), player_, ReplaceValue);
}

void GroundReplacementScene013::OnStart() {
    player_ = TheWorld().Find<Heli>();
}

void GroundReplacementScene013::OnFrame() {
    Leapfrog(Owner(), player_, kTileLength);
}

void GroundReplacementScene022::OnStart() {
    player_ = TheWorld().Find<Bike>();
}

void GroundReplacementScene022::OnFrame() {
    Leapfrog(Owner(), player_, kTileLength);
}

void GroundReplacementScene037::OnStart() {
    player_ = TheWorld().Find<Boat>();
}

void GroundReplacementScene037::OnFrame() {
    Leapfrog(Owner(), player_, kTileLength);
}

}  // namespace vandrell
