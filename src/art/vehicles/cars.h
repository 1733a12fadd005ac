#pragma once

#include <array>

#include "art/vehicles/model.h"

namespace vandrell::art {

inline constexpr int kPoliceLiveries = 11;  ///< The free one, then the ten for sale.
inline constexpr int kCivilianCars = 14;
inline constexpr int kPursuers = 12;
inline constexpr int kTrafficShapes = 8;
inline constexpr int kPoliceTrafficKinds = 4;
inline constexpr int kTrafficColours = 12;

struct CarModel : VehicleModel {
    /// Front left, front right, back left, back right. Each is an unturned child of the car that
    /// spins about its own x; a falling angle rolls it forward.
    std::array<Ref<Object>, 4> wheels;
    std::array<Ref<MeshRenderer>, 4> wheelRenderers;
    double wheelRadius = 0.5;
    /// Left, middle and right: places on the bonnet and the roof where a gun can stand.
    std::array<Vec3, 3> gunMounts{};
};

/// The player's police car, with a see-through twin and both light groups. The liveries go on its
/// body and on its wheels.
CarModel BuildPoliceCar(Object& car, int livery = 0);
/// The eleven liveries, then the skin that the car wears while invisible.
std::vector<TextureRef> PoliceSkins();
/// The same for a car that keeps one livery, which stands in for them all and saves ten megabytes.
std::vector<TextureRef> PoliceSkins(int worn);

/// A car for the player to run away in, with a see-through twin.
CarModel BuildCivilianCar(Object& car, int model);

/// The same car in police colours, for the online chase. Its lights flash by themselves.
CarModel BuildInterceptor(Object& car, int model);

/// A police car that chases the player. Its lights flash by themselves.
CarModel BuildPursuer(Object& car, int model);

/// An everyday car that takes TrafficSkins(). It also serves as a parked car.
CarModel BuildTrafficCar(Object& car, int shape, int colour = 0);
/// 26 skins: twelve colours, a spare, their twelve smashed twins, and a smashed one of no colour.
std::vector<TextureRef> TrafficSkins();

/// A patrol car among the traffic, which takes PoliceTrafficSkins(). Its lights flash by
/// themselves.
CarModel BuildPoliceTrafficCar(Object& car, int kind);
/// Liveries, in the order of TrafficSkins().
std::vector<TextureRef> PoliceTrafficSkins();

}  // namespace vandrell::art
