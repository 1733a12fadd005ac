#pragma once

#include "art/vehicles/cars.h"
#include "car/car.h"

namespace vandrell {

/// The police car, in the livery that the player has chosen. Armed, it has three guns.
Car& BuildPoliceCar(Object& object, bool armed);

using CarBuilder = art::CarModel (*)(Object& car, int model);

/// A car with all fourteen civilian bodies, of which it shows the chosen one by itself. Its
/// collider and exhausts are those of `expectedModel`.
Car& BuildCivilianCar(Object& object, int expectedModel, CarBuilder body = art::BuildCivilianCar);

/// The police car that follows the player in the run-away levels.
void BuildPursuer(Object& pursuer);

}  // namespace vandrell
