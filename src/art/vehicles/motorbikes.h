#pragma once

#include "art/vehicles/model.h"
#include "platform/animation/animator.h"

namespace vandrell::art {

inline constexpr int kPoliceBikes = 5;

struct BikeModel : VehicleModel {
    Ref<Animator> animator;  ///< On the object given to the builder; nothing plays yet.
    Ref<Object> frame;       ///< Leans, rears and falls with the bike: hang flames and fire on it.
    Ref<Object> rider;       ///< Deactivate it to show the bike alone.
    Ref<MeshRenderer> guy;   ///< The rider's trunk and helmet; the suspect's take a skin.
};

/// The player's motorbike and its jointed rider, with a see-through twin and both light groups.
/// The models share the machine and differ by skin. Its clips are "BikeMount", "BikeDrive",
/// "BikeNitro", "BikeLeft", "BikeRight" and "BikeCrash", and up, held and down for each trick:
/// "BikeWhellie", "BikeWhellieUp", "BikeWhellie2"; "BikeTrick1", "BikeTrick1Up", "BikeTrick12";
/// "BikeTrick2", "BikeTrick2Up", "BikeTrick22".
BikeModel BuildPoliceBike(Object& bike, int model = 0);
/// The five models' skins, then the one that the bike wears while invisible.
std::vector<TextureRef> PoliceBikeSkins();

/// Its clips are "Bike2Drive", "Bike2Left", "Bike2Right" and "Bike2Crash".
BikeModel BuildSuspectBike(Object& bike);
/// 14 skins: four for the bike, a spare, and nine for the rider.
std::vector<TextureRef> SuspectBikeSkins();

}  // namespace vandrell::art
