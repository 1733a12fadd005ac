#pragma once

#include "art/places/places.h"
#include "art/vehicles/cars.h"
#include "hud/damped_cameras.h"
#include "world/ai_car.h"

// A race track, and the cars and cameras that go with it.
namespace vandrell {

/// The main straight runs toward -z along x = 0, this far to either side. The start is at z = 0.
inline constexpr double kCircuitHalfWidth = 11;

/// The track, its ground and all around it. Returns the object that holds its waypoints.
Object& AddCircuit(World& world, art::Place place, art::Hour hour);
/// Where a car waits for the start; 0 is the pole position.
Vec3 GridSlot(int slot);

/// Gives an object that already has its model a body, a collider and an engine sound, and hands
/// its wheels to the chassis.
void FitChassis(Object& car, Chassis& chassis, const art::CarModel& model);
/// Makes such an object drive round the waypoints.
AICar_Script& FitDriver(Object& car, const art::CarModel& model, Object& waypoints);

/// A spring camera behind a car, with its zoom button and end screen.
SpringFollowCamera& AddSpringCamera(World& world, Object& car);

}  // namespace vandrell
