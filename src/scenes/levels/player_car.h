#pragma once

#include "art/vehicles/cars.h"
#include "car/car.h"

namespace vandrell {

/// The police car, in the livery that the player has chosen. Armed, it has three guns.
Car& BuildPoliceCar(Object& object, bool armed);

using CarBuilder = art::CarModel (*)(Object& car, int model);

// These two have a place for each of their bodies, and pick one by themselves. Only the one that
// they will pick is built: all of them would take a fifth of a second and 25 MB.

Car& BuildCivilianCar(Object& object, int chosen, CarBuilder body = art::BuildCivilianCar);

/// The police car that follows the player in the run-away levels.
void BuildPursuer(Object& pursuer, int shown);

}  // namespace vandrell
