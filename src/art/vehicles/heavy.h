#pragma once

#include "art/vehicles/model.h"

namespace vandrell::art {

inline constexpr int kTrucks = 4;  ///< Box van, tanker, timber lorry, tipper.
inline constexpr int kBuses = 3;   ///< School bus, city bus, coach.

/// A truck or a bus: one mesh, wheels included, about 3 wide and 10 long.
struct HeavyModel : VehicleModel {
    TextureRef smashedSkin;
};

HeavyModel BuildTruck(Object& truck, int variant);
HeavyModel BuildBus(Object& bus, int variant);

}  // namespace vandrell::art
