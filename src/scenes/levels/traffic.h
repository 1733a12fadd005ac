#pragma once

#include <vector>

#include "art/vehicles/cars.h"
#include "art/vehicles/heavy.h"
#include "core/levels.h"
#include "world/traffic.h"

// Everything that shares the road with the player. Each Build function is a Template.
namespace vandrell {

/// One of that many shapes. The shape decides the collider, and so the run.
int DrawShape(const Object& object, int shapes);
/// Light enough that ramming it hardly slows the player, and held upright until it is knocked.
Body& AddTrafficBody(Object& object);
/// The dent and the crash sounds, with a source to play them.
void FitDamage(Object& object, Damage& damage, const Ref<MeshRenderer>& bodywork);
/// The arrow, the red flash and the inset camera.
void FitMarker(Object& object, SuspectMarker& marker, const art::Extent& box);
/// All of the above, the tag and the collider, for an object that already has its model.
void FitTraffic(Object& object, Traffic& traffic, const art::VehicleModel& model,
                std::vector<TextureRef> skins);

// These give the object a model of a drawn shape too.
void FitCar(Object& object, Traffic& traffic);
void FitTruck(Object& object, Traffic& traffic);
void FitBus(Object& object, Traffic& traffic);

// The car levels' traffic.
void BuildRoadCar(Object& car);
void BuildRoadTruck(Object& truck);
void BuildRoadBus(Object& bus);
void BuildPoliceTraffic(Object& car);
/// An everyday car that the rules treat as a bus: where only police cars count, it fills the road.
void BuildBystanderCar(Object& car);

/// The traffic that a level starts with. It is all there will ever be, since each vehicle is moved
/// ahead once it has been passed.
struct Lineup {
    int cars = 0;
    /// At least this many others. More are added until the line reaches out of sight.
    int others = 0;
    Template car;
    std::vector<Template> other;  ///< Used in turn.
    Route route = kCarRoute;
    double chainStart = 220;  ///< The z of the farthest, from which later ones are chained.
    /// How many others are met before the first car. A pursuit needs an early one for its suspect.
    int firstCar = 0;
};

/// Spreads the cars evenly among the others. Gives the z at which the player starts.
double LineUp(World& world, const Level& level, const Lineup& lineup);

}  // namespace vandrell
