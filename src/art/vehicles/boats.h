#pragma once

#include "art/vehicles/model.h"

namespace vandrell::art {

inline constexpr int kPoliceBoats = 5;
inline constexpr int kTrafficBoats = 3;  ///< Speedboat, cabin cruiser, angler's boat.
inline constexpr int kWorkBoats = 2;     ///< Tug, trawler.
inline constexpr int kBarges = 2;        ///< Containers, gravel.

/// The material's colour tints only part of a boat, so any tint leaves it whole and visible.
struct BoatModel : VehicleModel {
    Vec3 bow{0};    ///< Where the hull parts the water.
    Vec3 stern{0};  ///< Where the wake begins.
};

/// The player's boat, with a see-through twin and both light groups. The models share the hull
/// and differ by skin; the tint is left to the caller.
BoatModel BuildPoliceBoat(Object& boat, int model = 0);
std::vector<TextureRef> PoliceBoatSkins();

BoatModel BuildTrafficBoat(Object& boat, int shape);
BoatModel BuildWorkBoat(Object& boat, int variant);
BoatModel BuildBarge(Object& boat, int variant);
/// Clean, then smashed; for traffic boats, work boats and barges alike.
std::vector<TextureRef> VesselSkins();

}  // namespace vandrell::art
